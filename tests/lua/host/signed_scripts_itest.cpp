// With the build setting "require_signed_scripts", every path that loads a Lua script takes the
// signed form only: each path against each form of a script, signed by keys made at test time.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <exception>
#include <functional>
#include <memory>

#include "engine/log.h"
#include "engine/text_asset.h"
#include "lua/components/LuaBehaviour.h"
#include "lua/host/LuaEngine.h"
#include "lua/host/LuaMainStart.h"
#include "lua/host/RsaKeyBlob.h"
#include "lua/host/lua_engine_fixture.h"
#include "lua/views/LuaCell.h"
#include "resources/ProtoUtils.h"
#include "support/boot_outcomes.h"
#include "support/bundle_files.h"
#include "support/lua_eval.h"
#include "support/openssl_keys.h"

namespace Runtime {
namespace {

using testsupport::LuaEval;

constexpr const char* kRoot = "Assets/Scripts/LuaScripts/";
// What every script does when it runs; long enough that its decrypt-only form passes 128 bytes.
const std::string kScript = "_G.ran = true -- " + std::string(120, '.');

// The fixture's helpers are public: the tables below call them.
class SignedScripts : public testsupport::LuaHostTest {
 public:
  SignedScripts() : key_(testsupport::MakeRsaKeyPair(dir_.path())) {
    const auto blob = BlobFromRsaKey(*PublicKeyFromPem(testsupport::ReadFile(key_.publicPem))).ToBase64();
    testsupport::WriteFile(resources_ / "build-settings.json", std::string(R"({"script_key": ")") + kKey +
                                                                   R"(", "script_iv": ")" + kIv +
                                                                   R"(", "script_public_key": ")" + blob +
                                                                   R"(", "require_signed_scripts": true})");
  }

  using LuaHostTest::Protect;
  using LuaHostTest::WriteScript;

  std::string Sign(const std::string& payload) const {
    return testsupport::OpensslSign(key_, payload, dir_.path()) + payload;
  }
  // "ran" when the script ran, "did not run" when it was not run.
  std::string Ran() {
    return LuaEval<bool>(LuaEngine::LuaEnv(), "return _G.ran == true").value_or(false) ? "ran"
                                                                                       : "did not run";
  }
  // Ran() after `require(name)`, or the error it raised.
  std::string Require(const std::string& name) {
    const auto error = LuaEval<std::string>(LuaEngine::LuaEnv(), "local ok, got = pcall(require, '" + name +
                                                                     "') return ok and '' or tostring(got)");
    return error.value_or("").empty() ? Ran() : *error;
  }
  // Starts the boot routine as the app object does.
  void Boot() {
    engine::GameObject::Create("AppMain")->AddComponent<engine::Component>()->StartCoroutine(
        LuaEngine::Initilize());
  }
  // Boots in bundle mode with `items` in the shipped script bundle, until the bundle is loaded.
  void BootWithBundle(const std::vector<testsupport::BundleItem>& items) {
    SetLoadMode(ResLoadMode::AssetBundle);
    testsupport::WriteFile(shipped_ / "lua_scripts.unity3d",
                           testsupport::MakeBundle("lua_scripts.unity3d", items));
    Boot();
    EXPECT_TRUE(SettleUntil([] { return static_cast<bool>(LuaEngine::luaBundle()); }));
  }
  // How the boot's entry script ended: the game's failure text, or Ran().
  std::string MainOutcome() {
    SettleUntil([&] { return engine().world().Find("LuaMain") || outcomes_.outcomes().size() > 1; });
    for (const auto& outcome : outcomes_.outcomes())
      if (outcome.kind == BootOutcome::Kind::GameFailed) return outcome.detail;
    return Ran();
  }
  // A script among the local-mode files, under the script root.
  void WriteRootScript(const std::string& name, const std::string& stored) {
    LuaEngine::InitLuaEnv();
    WriteScript(kRoot, name, stored);
  }

 private:
  testsupport::RsaKeyPair key_;
  testsupport::BootOutcomeRecord outcomes_;
};

testsupport::BundleItem ScriptItem(const std::string& name, const std::string& stored) {
  return {std::string(kRoot) + name + ".lua.bytes", engine::AssetKind::Text, stored};
}

// What `load` gives, or the text of what it throws.
std::string OrFailure(const std::function<std::string()>& load) {
  try {
    return load();
  } catch (const std::exception& e) {
    return e.what();
  }
}

std::string RunBehaviour(SignedScripts& t, const std::string& stored) {
  LuaEngine::InitLuaEnv();
  auto object = engine::GameObject::Create("Scripted");
  object->SetActive(false);
  auto behaviour = object->AddComponent<LuaBehaviour>();
  behaviour->luaScript = "_G.ran = 'the text, not the asset'";
  auto asset = std::make_shared<engine::TextAsset>("script.lua", std::make_shared<const std::string>(stored));
  behaviour->luaScriptAsset = asset.get();
  OrFailure([&] {
    object->SetActive(true);
    return std::string();
  });
  return behaviour->creationError().value_or(t.Ran());
}

// A loading path given a script's stored bytes: SignedScripts::Ran() after it, or why it failed.
struct LoadingPath {
  const char* name;
  std::string (*load)(SignedScripts&, const std::string&);
};

const LoadingPath kPaths[] = {
    {"RequireLocal",
     [](SignedScripts& t, const std::string& stored) {
       t.WriteRootScript("module", stored);
       return t.Require("module");
     }},
    {"RequireFromBundle",
     [](SignedScripts& t, const std::string& stored) {
       t.BootWithBundle({ScriptItem("module", stored)});
       return t.Require("module");
     }},
    {"MainLocal",
     [](SignedScripts& t, const std::string& stored) {
       t.WriteRootScript("main", stored);
       t.Boot();
       return t.MainOutcome();
     }},
    {"MainFromBundle",
     [](SignedScripts& t, const std::string& stored) {
       t.BootWithBundle({ScriptItem("main", stored)});
       return t.MainOutcome();
     }},
    {"LoadLuaFileString",
     [](SignedScripts& t, const std::string& stored) {
       t.BootWithBundle({ScriptItem("file", stored)});
       return OrFailure([&] {
         const auto text = LuaEngine::LoadLuaFileString("file", false);
         if (text) testsupport::LuaExec(LuaEngine::LuaEnv(), *text);
         return t.Ran();
       });
     }},
    {"RunLua",
     [](SignedScripts& t, const std::string& stored) {
       t.WriteRootScript("file", stored);
       return OrFailure([&] {
         LuaEngine::RunLua("file");
         return t.Ran();
       });
     }},
    {"LuaBehaviourScriptAsset", RunBehaviour},
    {"ViewCellScript",
     [](SignedScripts& t, const std::string& stored) {
       LuaEngine::InitLuaEnv();
       engine::LogCapture log;
       engine::TextAsset asset("cell.lua", std::make_shared<const std::string>(stored));
       // The script is no cell class: it runs, and the cell's set-up stops after it.
       LuaCell cell;
       cell.Initialize(&asset, {}, nullptr, "cell");
       const auto errors = log.Texts(engine::LogLevel::Error);
       return t.Ran() == "ran" || errors.empty() ? t.Ran() : errors.front();
     }},
    // A schema is no script, but it decides what the game reads from its server: checked alike.
    {"ProtoSchemaLocal",
     [](SignedScripts&, const std::string& stored) {
       testsupport::WriteFile(std::filesystem::current_path() / "Assets/Proto/table.proto", stored);
       return OrFailure([&] {
         return std::string(ProtoUtils::LoadProtoFile("table.proto") == kScript ? "ran"
                                                                                : "read something else");
       });
     }},
};

// A form of kScript as stored, and the error that refuses it (none: it runs).
struct StoredForm {
  const char* name;
  std::string (*make)(const SignedScripts&);
  const char* refusal;
};

// `data` with one bit of byte `at` (from the end when negative) flipped.
std::string Flipped(std::string data, long at) {
  auto& byte = data[static_cast<std::size_t>(at < 0 ? static_cast<long>(data.size()) + at : at)];
  byte = static_cast<char>(byte ^ 0x01);
  return data;
}

const StoredForm kForms[] = {
    {"SignedDecryptOnly", [](const SignedScripts& t) { return t.Sign(SignedScripts::Protect(kScript)); },
     nullptr},
    {"SignedPlain", [](const SignedScripts& t) { return t.Sign(kScript); }, nullptr},
    {"DecryptOnlyUnsigned", [](const SignedScripts&) { return SignedScripts::Protect(kScript); },
     "data has invalid signature!"},
    {"PlainUnsigned", [](const SignedScripts&) { return kScript; }, "data has invalid signature!"},
    {"ShortUnsigned", [](const SignedScripts&) { return std::string("_G.ran = true"); },
     "data length less than 128!"},
    {"Empty", [](const SignedScripts&) { return std::string(); }, "data length less than 128!"},
    {"SignatureBitFlipped",
     [](const SignedScripts& t) { return Flipped(t.Sign(SignedScripts::Protect(kScript)), 5); },
     "data has invalid signature!"},
    {"PayloadBitFlipped", [](const SignedScripts& t) { return Flipped(t.Sign(kScript), -1); },
     "data has invalid signature!"},
};

class EveryLoadingPath : public SignedScripts,
                         public ::testing::WithParamInterface<std::tuple<std::size_t, std::size_t>> {};

TEST_P(EveryLoadingPath, TakesTheSignedFormOnly) {
  const auto& path = kPaths[std::get<0>(GetParam())];
  const auto& form = kForms[std::get<1>(GetParam())];
  const auto outcome = path.load(*this, form.make(*this));
  if (!form.refusal)
    EXPECT_EQ(outcome, "ran");
  else
    EXPECT_NE(outcome.find(form.refusal), std::string::npos) << outcome;
}

INSTANTIATE_TEST_SUITE_P(SignedScripts, EveryLoadingPath,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(kPaths)),
                                            ::testing::Range<std::size_t>(0, std::size(kForms))),
                         [](const auto& info) {
                           return std::string(kPaths[std::get<0>(info.param)].name) + "_" +
                                  kForms[std::get<1>(info.param)].name;
                         });

TEST_F(SignedScripts, RequireLooksNowhereElseForAModule) {
  LuaEngine::InitLuaEnv();
  testsupport::WriteFile(dir_ / "work" / "stray.lua", kScript);
  const auto error = Require("stray");
  EXPECT_NE(error.find("no script 'stray' in the host's search paths, the only place searched"),
            std::string::npos)
      << error;
  EXPECT_EQ(error.find("stray.lua"), std::string::npos) << "no file searcher was asked: " << error;
  EXPECT_EQ(Ran(), "did not run");
}

// Settings that cannot be read cannot say that scripts may go unchecked: no script runs.
TEST_F(SignedScripts, BrokenSettingsRunNoScript) {
  testsupport::WriteFile(resources_ / "build-settings.json", R"({"require_signed_scripts": "yes"})");
  WriteRootScript("main", kScript);
  Boot();
  EXPECT_EQ(MainOutcome(), "build-settings.json: \"require_signed_scripts\" must be true or false");
}

}  // namespace
}  // namespace Runtime
