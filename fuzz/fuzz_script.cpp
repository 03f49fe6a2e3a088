// Protected scripts and schemas (the decrypt-only form) and signed scripts, read as the script
// reader reads them under the demo app's build settings: a bad file is an error, never a crash.
#include <exception>
#include <fstream>
#include <sstream>

#include "boot/BuildSettings.h"
#include "fuzz_input.h"
#include "lua/host/CryptUtil.h"
#include "lua/host/SignatureTool.h"

namespace {

const Runtime::BuildSettings& DemoSettings() {
  static const auto settings = [] {
    std::ifstream file(fuzz::SourceFile("demo/resources/build-settings.json"));
    std::stringstream text;
    text << file.rdbuf();
    return Runtime::BuildSettings::FromText(text.str());
  }();
  return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Runtime::SignatureTool verifier(DemoSettings().scriptPublicKey);
  const Runtime::ByteView bytes(data, size);
  try {
    (void)Runtime::CryptUtil::DeCryptToBytes(bytes, DemoSettings());
  } catch (const std::exception&) {
  }
  try {
    (void)Runtime::CryptUtil::LuaToBytes(bytes, verifier, DemoSettings());
  } catch (const std::exception&) {
  }
  return 0;
}
