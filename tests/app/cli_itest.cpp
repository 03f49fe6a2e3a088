// The content-author commands as a user runs them: output on standard output, errors on standard
// error with a non-zero exit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/nginx.h"
#include "support/openssl_keys.h"
#include "support/temp_dir.h"

namespace {

// What a finished command leaves behind: its exit code and the full text of both output streams.
struct Run {
  int exitCode;
  std::string out;
  std::string err;
};

// `prefix` goes before the executable, to run it under another command.
Run Cardshell(const std::string& args, const testsupport::TempDir& dir, const std::string& input = "",
              const std::string& prefix = "") {
  // popen hands back only standard output, so the error text goes through a file. Input comes from
  // a file too: the command finds an end of input at once when a test gives none, and a large
  // input cannot block against unread output.
  auto err = dir / "err.txt";
  auto in = dir / "in.txt";
  testsupport::WriteFile(in, input);
  // The shell splits this line, so a test puts its own quotes round arguments with spaces, and a
  // prefix has to end with a space.
  std::string command =
      prefix + std::string(CARDSHELL_EXE) + " " + args + " <" + in.string() + " 2>" + err.string();
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[512];
  while (auto n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  // pclose waits for the command to end, so the error file is complete when the next line reads
  // it.
  int status = pclose(pipe);
  return {WEXITSTATUS(status), out, testsupport::ReadFile(err)};
}

// The catalogue is compiled by the gettext tool msgfmt, so the reader is held to the real file
// format. The entry with the empty msgid holds the headers, which the dump must list apart from
// the translations.
TEST(MoDump, PrintsHeadersAndTranslationsOfARealCatalogue) {
  testsupport::TempDir dir;
  testsupport::WriteFile(
      dir / "t.po",
      "msgid \"\"\nmsgstr \"Language: th\\nContent-Type: text/plain; charset=UTF-8\\n\"\n\n"
      "msgid \"确定\"\nmsgstr \"ตกลง\"\n");
  ASSERT_EQ(testsupport::RunCommand({"msgfmt", "-o", (dir / "t.mo").string(), (dir / "t.po").string()}), 0);
  auto run = Cardshell("mo dump " + (dir / "t.mo").string(), dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto dump = nlohmann::json::parse(run.out);
  EXPECT_EQ(dump["translations"]["确定"], "ตกลง");
  EXPECT_TRUE(dump["headers"].contains("Language"));

  // A refused file must leave standard output empty, so that a caller piping the JSON onwards
  // never gets part of a document.
  testsupport::WriteFile(dir / "not.mo", "plain text, no catalogue");
  auto bad = Cardshell("mo dump " + (dir / "not.mo").string(), dir);
  EXPECT_NE(bad.exitCode, 0);
  EXPECT_TRUE(bad.out.empty());
  EXPECT_FALSE(bad.err.empty());
}

TEST(Hand, EvaluatesAndEstimatesAndNamesAMalformedCard) {
  testsupport::TempDir dir;
  // Three kings and two twos make a full house. The hand is separated by a space and the board by
  // commas, so both separators are covered. Only the first word of the answer is compared.
  auto eval = Cardshell("hand eval --hand 'Kh Ks' --board 'Kd,2c,2h'", dir);
  EXPECT_EQ(eval.exitCode, 0) << eval.err;
  EXPECT_EQ(eval.out.substr(0, eval.out.find(' ')), "NN_TYPE_NN_HULU");

  auto strength = Cardshell("hand strength --hand 'Ah As' --board '2c 7d 9h'", dir);
  EXPECT_EQ(strength.exitCode, 0) << strength.err;
  EXPECT_GT(std::stod(strength.out), 50.0);

  // The three lines show the forms a batch line can take: a hand alone, a hand with a board after
  // the bar, and a board given as hexadecimal card codes. Each must give one line of output.
  auto batch = Cardshell("hand strength --batch", dir, "Ah As\nAh As | 2c 7d 9h\n7c 2d | 0x0e 0x1e 0x2e\n");
  EXPECT_EQ(batch.exitCode, 0) << batch.err;
  EXPECT_EQ(std::count(batch.out.begin(), batch.out.end(), '\n'), 3) << batch.out;

  auto bad = Cardshell("hand eval --hand 'Kh Zz' --board 'Kd 2c 2h'", dir);
  EXPECT_NE(bad.exitCode, 0);
  EXPECT_NE(bad.err.find("Zz"), std::string::npos) << bad.err;
}

TEST(Hand, RefusesDuplicatesWrongCountsAndMoreThanADeck) {
  testsupport::TempDir dir;
  // One card repeated 3000 times is both a duplicate and far more than a deck. The expected
  // message is the one about the deck, so the count must be refused before duplicates are looked
  // for.
  std::string thousands;
  for (int i = 0; i < 3000; ++i) thousands += "0x4e ";
  const struct {
    std::string args;
    const char* message;
  } cases[] = {{"hand eval --hand 'Kh Kh' --board 'Kd 2c 2h'", "card Kh is given twice"},
               {"hand strength --hand 'Ah'", "the hand needs 2 cards, got 1"},
               {"hand strength --hand 'Ah Kh' --board '2c'", "the board needs none or 3 to 5 cards, got 1"},
               {"hand strength --hand 'Ah Kh' --board '2c 3c 4c' --unseen '5c 2c'", "card 2c is given twice"},
               {"hand strength --hand 'Ah Kh' --board '2c 3c 4c' --unseen '" + thousands + "'",
                "more cards than the deck's 52"}};
  // The arguments are cut to 80 characters in the failure texts because the last case is about
  // 15,000 characters long.
  for (const auto& c : cases) {
    auto run = Cardshell(c.args, dir);
    EXPECT_NE(run.exitCode, 0) << c.args.substr(0, 80);
    EXPECT_TRUE(run.out.empty()) << c.args.substr(0, 80) << ": " << run.out;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args.substr(0, 80) << ": " << run.err;
  }
}

TEST(Hand, AMalformedCardIsQuotedShortAndEscaped) {
  testsupport::TempDir dir;
  // The explicit length 2 keeps the zero byte, at which a plain literal would end. With 10 << 20 =
  // 10,485,760 letters after it, the token has the 10,485,762 bytes that the error reports. It has
  // to go through standard input, as a command line argument cannot hold a zero byte.
  const std::string token = std::string("Z\0", 2) + std::string(10 << 20, 'K');
  auto run = Cardshell("hand strength --batch", dir, "Ah Kh\nAh " + token + "\n");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(run.out, "94\n") << "the line before is still answered";
  // The quote stops after 32 bytes of the token: the Z, the zero byte written as \x00, and 30 of
  // the letters.
  EXPECT_EQ(run.err, "line 2: malformed card \"Z\\x00" + std::string(30, 'K') + "\"... (10485762 bytes)\n");
}

// Tests run as root, whom file modes do not stop: without its capabilities root is held to them.
constexpr const char* kWithoutCapabilities = "setpriv --inh-caps=-all --bounding-set=-all ";

// Makes one path for each way of not being a readable file, and expects every command to name the
// path and the particular reason. The commands share these expectations, so a new command that
// reads a file can be added to the list below.
TEST(FileCommands, NameWhyAPathIsNotAReadableFile) {
  testsupport::TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  // Opening a pipe for reading waits until someone writes to it, and nobody does here, so a
  // command that opened it before checking its kind would hang the test.
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink(dir / "gone", dir / "link");
  testsupport::WriteFile(dir / "locked", "not for this user");
  std::filesystem::permissions(dir / "locked", std::filesystem::perms::none);
  // Tries the lock with cat first, under the same prefix the command will get. If cat can read the
  // file, the system does not enforce the mode and the "locked" case would prove nothing.
  const bool lockHolds = std::system((kWithoutCapabilities + std::string("cat ") + (dir / "locked").string() +
                                      " >/dev/null 2>&1")
                                         .c_str()) != 0;
  // The reasons keep the colon or space that joins them to the path, before or after it. Only the
  // locked file needs a prefix; the other cases run the command directly.
  const struct {
    const char* name;
    const char* reason;
    const char* prefix = "";
  } cases[] = {{"none", "no such file: "},
               {"folder", " is a directory, not a file"},
               {"pipe", " is a FIFO, not a regular file"},
               {"link", "dangling symbolic link: "},
               {"locked", ": Permission denied", kWithoutCapabilities}};
  for (const char* command : {"crc", "mo dump", "script keyblob"}) {
    for (const auto& c : cases) {
      // Reported as a failure rather than passed over in silence, so a machine that cannot test
      // this case is noticed.
      if (*c.prefix && !lockHolds) {
        ADD_FAILURE() << "file modes do not hold even without capabilities; the unreadable case is untested";
        continue;
      }
      const auto path = (dir / c.name).string();
      auto run = Cardshell(std::string(command) + " " + path, dir, "", c.prefix);
      EXPECT_NE(run.exitCode, 0) << command << " " << c.name;
      EXPECT_TRUE(run.out.empty()) << command << " " << c.name << ": " << run.out;
      // rfind from position 0 matches only at the start, so this asks that the error begin with
      // the full command name, such as "mo dump: ".
      EXPECT_EQ(run.err.rfind(std::string(command) + ": ", 0), 0u) << run.err;
      EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
      EXPECT_NE(run.err.find(c.reason), std::string::npos) << command << " " << c.name << ": " << run.err;
    }
  }
}

// A build-settings file with the script cipher and, when given, the signature key.
std::string ScriptSettings(const testsupport::TempDir& dir, const std::string& publicKey = "") {
  auto path = dir / "build-settings.json";
  nlohmann::json settings = {{"script_key", "0123456789abcdef0123456789abcdef"},
                             {"script_iv", "fedcba9876543210"}};
  // Left out when empty, so the same helper also gives the settings without a signature key that
  // "script verify" has to refuse.
  if (!publicKey.empty()) settings["script_public_key"] = publicKey;
  testsupport::WriteFile(path, settings.dump());
  return path.string();
}

// Takes a script with text outside ASCII through protect and decode and compares the bytes. The
// protected file must begin with the two marker bytes and must not contain the script in clear.
TEST(Script, ProtectThenDecodeGivesTheTextBack) {
  testsupport::TempDir dir;
  const std::string script = "-- 中文\nprint('protected')\n";
  testsupport::WriteFile(dir / "main.lua", script);
  const auto settings = ScriptSettings(dir);
  auto protect = Cardshell("script protect " + (dir / "main.lua").string() + " -o " +
                               (dir / "main.bytes").string() + " --settings " + settings,
                           dir);
  ASSERT_EQ(protect.exitCode, 0) << protect.err;
  const auto file = testsupport::ReadFile(dir / "main.bytes");
  EXPECT_EQ(file.substr(0, 2), "\x12\xA2");
  EXPECT_EQ(file.find(script), std::string::npos);

  auto decode = Cardshell("script decode " + (dir / "main.bytes").string() + " --settings " + settings, dir);
  EXPECT_EQ(decode.exitCode, 0) << decode.err;
  EXPECT_EQ(decode.out, script);
  // This file has no marker in front, so decode must print it unchanged even though a cipher key
  // is configured.
  auto plain = Cardshell("script decode " + (dir / "main.lua").string() + " --settings " + settings, dir);
  EXPECT_EQ(plain.out, script) << "a plain script passes through";
}

// Follows a script through the whole chain: protect, then sign the protected bytes, then verify
// and decode with settings that hold the key blob. The order matters, since the signature covers
// the protected form and not the clear text.
TEST(Script, SignThenVerifyWithTheKeyBlobOfTheKey) {
  testsupport::TempDir dir;
  const auto key = testsupport::MakeRsaKeyPair(dir.path());
  auto keyblob = Cardshell("script keyblob " + key.publicPem.string(), dir);
  ASSERT_EQ(keyblob.exitCode, 0) << keyblob.err;
  // The blob is printed with a line end, which must be cut off before the blob goes into the
  // settings as a value. The check makes sure that the character cut off is that line end.
  ASSERT_EQ(keyblob.out.back(), '\n');
  const auto settings = ScriptSettings(dir, keyblob.out.substr(0, keyblob.out.size() - 1));

  const std::string script = "return 'signed and protected'";
  testsupport::WriteFile(dir / "main.lua", script);
  const auto in = [&](const char* name) { return (dir / name).string(); };
  ASSERT_EQ(
      Cardshell("script protect " + in("main.lua") + " -o " + in("main.p") + " --settings " + settings, dir)
          .exitCode,
      0);
  auto sign = Cardshell(
      "script sign " + in("main.p") + " --key " + key.privatePem.string() + " -o " + in("main.s"), dir);
  ASSERT_EQ(sign.exitCode, 0) << sign.err;
  // A signed file is the signature followed by the unchanged payload. A 1024-bit RSA signature
  // takes 1024 / 8 = 128 bytes, hence the offset here and the length cut out for openssl below.
  EXPECT_EQ(testsupport::ReadFile(dir / "main.s").substr(128), testsupport::ReadFile(dir / "main.p"));
  // The standard tool agrees with the signature.
  testsupport::WriteFile(dir / "sig.bin", testsupport::ReadFile(dir / "main.s").substr(0, 128));
  EXPECT_EQ(testsupport::RunCommand({"openssl", "dgst", "-sha1", "-verify", key.publicPem.string(),
                                     "-signature", in("sig.bin"), in("main.p")}),
            0);

  auto verify = Cardshell("script verify " + in("main.s") + " --settings " + settings, dir);
  EXPECT_EQ(verify.exitCode, 0) << verify.err;
  EXPECT_EQ(verify.out, in("main.s") + ": valid signature, " +
                            std::to_string(testsupport::ReadFile(dir / "main.p").size()) +
                            "-byte payload in the decrypt-only form\n");
  auto decode = Cardshell("script decode --signed " + in("main.s") + " --settings " + settings, dir);
  EXPECT_EQ(decode.out, script) << decode.err;

  // Flips a single bit near the end, which lies in the payload and not in the 128 signature bytes.
  // Both commands must then fail, and decode must not print the text it could still have
  // decrypted.
  auto damaged = testsupport::ReadFile(dir / "main.s");
  damaged[damaged.size() - 3] ^= 0x04;
  testsupport::WriteFile(dir / "damaged.s", damaged);
  for (const char* command : {"script verify ", "script decode --signed "}) {
    auto run = Cardshell(command + in("damaged.s") + " --settings " + settings, dir);
    EXPECT_EQ(run.exitCode, 1) << command;
    EXPECT_TRUE(run.out.empty()) << command << run.out;
    // The error starts with the command without its options. Searching from position 7 skips the
    // space after "script", so "script decode --signed " is cut to "script decode".
    EXPECT_EQ(run.err, std::string(command).substr(0, std::string(command).find(' ', 7)) + ": " +
                           in("damaged.s") + ": data has invalid signature!\n");
  }
}

TEST(Script, NamesBadSettingsKeysAndFiles) {
  testsupport::TempDir dir;
  const auto key = testsupport::MakeRsaKeyPair(dir.path());
  // Keys of this size are valid RSA keys but not usable here; the name keeps its files apart from
  // those of the first pair.
  const auto big = testsupport::MakeRsaKeyPair(dir.path(), "big", 2048);
  testsupport::WriteFile(dir / "main.lua", "print(1)");
  // What follows the two marker bytes counts as 3 bytes of ciphertext, less than one 16-byte
  // block, so decoding has to fail while protecting has to report a file that is protected
  // already.
  testsupport::WriteFile(dir / "protected.lua", "\x12\xA2QUJD");
  testsupport::WriteFile(dir / "none.json", "{}");
  // The key has 17 characters, one more than the shortest allowed length, while the IV is well
  // formed, so the key alone is at fault.
  testsupport::WriteFile(dir / "short.json",
                         R"({"script_key": "0123456789abcdef0", "script_iv": "0123456789abcdef"})");
  const auto in = [&](const char* name) { return (dir / name).string(); };
  const auto settings = ScriptSettings(dir);
  const struct {
    std::string args;
    std::string message;
  } cases[] = {
      {"script protect " + in("main.lua") + " -o " + in("out") + " --settings " + in("none.json"),
       "script protect: " + in("none.json") + " has no \"script_key\" and \"script_iv\""},
      {"script protect " + in("main.lua") + " -o " + in("out") + " --settings " + in("short.json"),
       "script protect: " + in("short.json") +
           ": build-settings.json: \"script_key\" must be 16, 24 or 32 characters, not 17"},
      {"script protect " + in("protected.lua") + " -o " + in("out") + " --settings " + settings,
       "script protect: " + in("protected.lua") + " is protected already"},
      {"script verify " + in("main.lua") + " --settings " + settings,
       "script verify: " + settings + " has no \"script_public_key\""},
      {"script decode " + in("protected.lua") + " --settings " + settings,
       "script decode: " + in("protected.lua") +
           ": the ciphertext is 3 bytes, not a whole number of 16-byte blocks"},
      {"script decode " + in("main.lua") + " --settings " + in("main.lua"),
       "script decode: " + in("main.lua") + ": build-settings.json: not valid JSON"},
      {"script sign " + in("main.lua") + " --key " + key.publicPem.string() + " -o " + in("out"),
       "script sign: " + key.publicPem.string() + " holds no unencrypted PEM private key"},
      {"script sign " + in("main.lua") + " --key " + big.privatePem.string() + " -o " + in("out"),
       "script sign: " + big.privatePem.string() +
           " is a 2048-bit RSA key: the signature key must be 1024-bit RSA"},
      {"script keyblob " + big.publicPem.string(),
       "script keyblob: " + big.publicPem.string() +
           " is a 2048-bit RSA key: the signature key must be 1024-bit RSA"},
      {"script keyblob " + key.privatePem.string(),
       "script keyblob: " + key.privatePem.string() + " holds no PEM public key"},
  };
  // Only the beginning of the error is compared, so further text may follow. In the key cases the
  // public and private files are swapped on purpose: sign gets the public one and keyblob the
  // private one.
  for (const auto& c : cases) {
    auto run = Cardshell(c.args, dir);
    EXPECT_EQ(run.exitCode, 1) << c.args;
    EXPECT_TRUE(run.out.empty()) << c.args << ": " << run.out;
    EXPECT_TRUE(run.err.starts_with(c.message)) << c.args << ":\n" << run.err;
  }
  // The refused protect and sign calls all name this output, so one check at the end covers them.
  EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}

}  // namespace

namespace {

TEST(Lua, RunsAFileWithItsArgumentsModulesAndTheBuiltInModules) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir / "helper.lua", "return {greet = function(who) return 'hello ' .. who end}");
  // What follows the script's name belongs to the script, even when it looks like an option. The
  // helper module is found beside the script, and the JSON, protobuf, engine and Runtime modules
  // need no files in the folder.
  testsupport::WriteFile(dir / "main.lua", R"(
    local first, second = ...
    print(require("helper").greet(first), second, arg[1] == first)
    print(require("cjson").encode({n = #arg}))
    assert(require("protoc"):load('syntax = "proto3"; message M { string who = 1; }'))
    print(require("pb").decode("M", require("pb").encode("M", {who = "pb"})).who)
    print(type(engine.GameObject), type(Runtime.CryptUtil))
    print(Runtime.LuaEngine.LUA_SIGNATURE, Runtime.LuaEngine.LUA_DECRYPT_ONLY, Runtime.LuaEngine.fullLuaDir)
  )");
  auto run = Cardshell("lua " + (dir / "main.lua").string() + " world --not-an-option", dir);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "hello "
            "world\t--not-an-option\ttrue\n{\"n\":2}\npb\ntable\ttable\nLUA_SIGNATURE\tLUA_DECRYPT_"
            "ONLY\tAssets/Scripts/LuaScripts/\n");
}

// A run ends when its routines have ended, not when the file has been read through. In the third
// script the file finishes first and the worker still gets its two frames. The fourth shows the
// order within a frame: a routine resumed by a plain yield runs before one waiting for the end of
// that same frame.
TEST(Lua, RoutinesSpanFramesUntilTheyEndOrTheAppQuits) {
  testsupport::TempDir dir;
  struct Case {
    const char* script;
    const char* out;
  } cases[] = {
      {"local first = engine.Time.frameCount for i = 1, 3 do print('step ' .. i) coroutine.yield() end "
       "print(engine.Time.frameCount - first .. ' frames later') coroutine.yield(0.01) print('done')",
       "step 1\nstep 2\nstep 3\n3 frames later\ndone\n"},
      {"local n = 0 while true do n = n + 1 if n == 3 then print('quit at ' .. n) os.exit() end "
       "coroutine.yield() end",
       "quit at 3\n"},
      {"local runner = engine.GameObject.new('Worker'):AddComponent(Runtime.LuaCoroutineRunner) "
       "local first = engine.Time.frameCount "
       "runner:StartCoroutine(function() coroutine.yield() coroutine.yield() "
       "print('worker after ' .. engine.Time.frameCount - first .. ' frames') end) print('file done')",
       "file done\nworker after 2 frames\n"},
      {"local runner = engine.GameObject.new('Worker'):AddComponent(Runtime.LuaCoroutineRunner) "
       "runner:StartCoroutine(function() coroutine.yield() print('update') end) "
       "coroutine.yield(engine.WaitForEndOfFrame.new()) print('end of frame ' .. engine.Time.frameCount)",
       "update\nend of frame 1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    testsupport::WriteFile(dir / "routine.lua", c.script);
    // The second script loops until it calls os.exit, so the time limit keeps a quit that does not
    // work from holding up the tests.
    auto run = Cardshell("lua --fps 0 --timeout 20 " + (dir / "routine.lua").string(), dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
  }
}

TEST(Lua, AnErrorPrintsItsTracebackAndFails) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir / "fails.lua",
                         "local function deep() error('refused') end\nprint('before')\n"
                         "coroutine.yield()\ndeep()\nprint('after')");
  // This one does not compile, so the failure comes before any of it runs.
  testsupport::WriteFile(dir / "broken.lua", "x = (");
  auto run = Cardshell("lua " + (dir / "fails.lua").string(), dir);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "before\n");
  EXPECT_NE(run.err.find("fails.lua:1: refused\nstack traceback:"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("fails.lua:4: in main chunk"), std::string::npos) << run.err;
  run = Cardshell("lua " + (dir / "broken.lua").string(), dir);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("broken.lua:1: unexpected symbol near <eof>"), std::string::npos) << run.err;
}

}  // namespace

namespace {

// With a fixed step the clock depends only on the frame count, so exact times can be expected.
// Frames 1 and 2 add 0.25 each, and frame 3 adds the captured 0.5, giving 1.0. Setting the capture
// to 0 brings back the step, and waiting one second then takes 1 / 0.25 = 4 frames, to frame 7 at
// 2.0.
TEST(Lua, AStepMakesEveryFrameThatLongUnlessTheScriptCapturesAnother) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir / "step.lua", R"(
    local T = engine.Time
    local function show()
      print(string.format("%d %.3f %.3f %.3f", T.frameCount, T.deltaTime, T.time, T.realtimeSinceStartup))
    end
    coroutine.yield() show()
    coroutine.yield() show()
    T.captureDeltaTime = 0.5
    coroutine.yield() show()
    T.captureDeltaTime = 0
    coroutine.yield(1) show()
  )");
  auto run = Cardshell("lua --step 0.25 " + (dir / "step.lua").string(), dir);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "1 0.250 0.250 0.250\n2 0.250 0.500 0.500\n3 0.500 1.000 1.000\n7 0.250 2.000 2.000\n");
  // A frame rate and a fixed step both decide the length of a frame, so giving the two together is
  // refused.
  run = Cardshell("lua --step 0.25 --fps 30 " + (dir / "step.lua").string(), dir);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("--fps excludes --step"), std::string::npos) << run.err;
}

TEST(Lua, TheLogGoesToItsFileAndTheAppDirectoryGivesTheConfiguration) {
  testsupport::TempDir dir;
  // The app directory supplies two things the script reads back: the configuration's name from
  // resources, and a file under shipped, which is where streamingAssetsPath points.
  testsupport::WriteFile(dir / "app/resources/appconfig.json",
                         R"({"select": 0, "configs": [{"name": "studio", "is_open_upgrade": false}]})");
  testsupport::WriteFile(dir / "app/shipped/note.txt", "shipped");
  testsupport::WriteFile(dir / "logs.lua", R"(
    print(Runtime.AppConfiguration.Current.Name)
    print(io.open(engine.Application.streamingAssetsPath .. "/note.txt"):read("a"))
    local button = engine.GameObject.Create("B"):AddComponent("engine.Button")
    button.onClick:AddListener(function() error("listener broke") end)
    button:Click()
  )");
  auto log = dir / "cardshell.log";
  auto run = Cardshell(
      "lua --app " + (dir / "app").string() + " --log " + log.string() + " " + (dir / "logs.lua").string(),
      dir);
  // An error inside a button listener is logged and the run goes on to succeed, unlike an error in
  // the script itself, which ends it with exit code 1. With a log file given, nothing of it may
  // reach standard error.
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "studio\nshipped\n");
  EXPECT_EQ(run.err, "");
  EXPECT_NE(testsupport::ReadFile(log).find("listener broke\nstack traceback:"), std::string::npos);
}

}  // namespace

namespace {

// The subcommands a --help lists, by name.
std::vector<std::string> ListedSubcommands(const std::string& help) {
  std::vector<std::string> names;
  // The heading with its two line ends is 14 characters long, which is the offset used below. A
  // help text without it belongs to a command with no subcommands and gives an empty list.
  auto at = help.find("\nSubcommands:\n");
  if (at == std::string::npos) return names;
  std::istringstream lines(help.substr(at + 14));
  std::string line;
  // The list ends at the first line that is not indented. Each name runs from the first non-space
  // character to the next space, or to the end of the line if there is none.
  while (std::getline(lines, line) && line.starts_with("  ")) {
    auto start = line.find_first_not_of(' ');
    names.push_back(line.substr(start, line.find(' ', start) - start));
  }
  return names;
}

TEST(CommandLine, EveryHelpGivesAnExampleAndTheExitStatuses) {
  testsupport::TempDir dir;
  // Commands still to visit, starting with the program itself as empty text. Each one carries its
  // leading space, so "cardshell" + " bundle" + " pack" reads as typed, and a subcommand added
  // later is visited without a change here.
  std::vector<std::string> pending = {""};
  int seen = 0;
  while (!pending.empty()) {
    auto command = pending.back();
    pending.pop_back();
    auto run = Cardshell(command + " --help", dir);
    ++seen;
    EXPECT_EQ(run.exitCode, 0) << command;
    EXPECT_NE(run.out.find("Example:\n  cardshell" + command), std::string::npos) << command << ":\n"
                                                                                  << run.out;
    EXPECT_NE(run.out.find("Exit status"), std::string::npos) << command << ":\n" << run.out;
    EXPECT_EQ(run.out.find("->"), std::string::npos) << "named values listed by name: " << command << ":\n"
                                                     << run.out;
    for (const auto& sub : ListedSubcommands(run.out)) pending.push_back(command + " " + sub);
  }
  // If the subcommand list were no longer recognised, the walk would stop after the first help and
  // pass; this count catches that.
  EXPECT_GT(seen, 10) << "the walk reached the subcommands";
  auto run = Cardshell("run --help", dir);
  for (const char* outcome :
       {"0 game ended", "3 retry window", "4 store update", "5 timed out", "6 game failed", "7 quit"})
    EXPECT_NE(run.out.find(outcome), std::string::npos) << outcome;
}

// A wrong command line exits with 2, which sets it apart from the 1 of a well-formed command that
// fails. The error must also list the valid choices, so each case gives several fragments that all
// have to appear.
TEST(CommandLine, UsageErrorsExit2NamingWhatIsValid) {
  testsupport::TempDir dir;
  // These exist so that the cases using them are wrong only in the option under test and not in a
  // missing path.
  testsupport::WriteFile(dir / "content/a.txt", "a");
  testsupport::WriteFile(dir / "x.lua", "print(1)");
  const struct {
    std::string args;
    std::vector<std::string> messages;
  } cases[] = {
      {"bogus", {"cardshell: unknown subcommand 'bogus'; the subcommands are: ", "run", "serve", "bundle"}},
      {"bundle bogus",
       {"cardshell bundle: unknown subcommand 'bogus'; the subcommands are: pack, manifest, list"}},
      {"", {"A subcommand is required", "the subcommands are: run"}},
      {"run --bogus",
       {"cardshell run: ", "--bogus", "unknown option; the options of 'cardshell run' are: ", "--app"}},
      {"run --fps -1", {"--fps: must be 0 or more, not -1"}},
      {"lua --timeout -0.5 " + (dir / "x.lua").string(), {"must be 0 or more, not -0.5"}},
      {"run --platform Symbian", {"unknown platform Symbian"}},
      // A named value is taken by its name alone, in any case, and a wrong one is told the names.
      {"run --on-update sometimes", {"--on-update: must be now, later or close, not sometimes"}},
      {"run --on-update 1", {"--on-update: must be now, later or close, not 1"}},
      {"run --until never", {"--until: must be ended or entered, not never"}},
      {"--log-format 1 run", {"--log-format: must be text or json, not 1"}},
      {"serve", {"cardshell serve: ", "DIR is required"}},
      {"manifest " + (dir / "content").string() + " --app-ver 1.0.0 --res-ver 1.0.0 -o -",
       {"cannot write to standard output ('-'): name a file"}},
  };
  for (const auto& c : cases) {
    auto run = Cardshell(c.args, dir);
    EXPECT_EQ(run.exitCode, 2) << c.args << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << c.args << ": " << run.out;
    for (const auto& message : c.messages)
      EXPECT_NE(run.err.find(message), std::string::npos) << c.args << ":\n" << run.err;
    EXPECT_NE(run.err.find("--help' for its usage, an example and the exit statuses"), std::string::npos)
        << run.err;
    // Limits read as written: no number of the double's range spelled out.
    EXPECT_EQ(run.err.find("0000000000"), std::string::npos) << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "-"));
}

TEST(CommandLine, VersionPrintsTheVersion) {
  testsupport::TempDir dir;
  auto run = Cardshell("--version", dir);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("cardshell ")) << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
}

}  // namespace
