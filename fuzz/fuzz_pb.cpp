// "pb" decoding of wire bytes from the server, through the Lua modules as the game calls them (the
// host's own environment, the schema loaded with "protoc"), and the decoded table encoded again.
// The schema, pb_table.proto, has every kind of field.
#include "fuzz_lua.h"

namespace {

constexpr const char* kSetUp = R"(
  local schema = assert(io.open(..., "rb")):read("a")
  assert(require("protoc"):load(schema))
  local pb = require("pb")
  function decode(bytes)
    local decoded, message = pcall(pb.decode, "fuzz.Table", bytes)
    if decoded then pcall(pb.encode, "fuzz.Table", message) end
  end
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static lua_State* L = fuzz::HostLuaState(kSetUp);
  fuzz::CallWithInput(L, "decode", data, size);
  return 0;
}
