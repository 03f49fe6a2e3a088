// Compiled schemas (a serialized FileDescriptorSet, as a bundle may ship one) loaded with pb.load
// into a fresh "pb", then every message type it defines listed, used to decode a few wire bytes
// and to encode an empty table.
#include "fuzz_lua.h"

namespace {

constexpr const char* kSetUp = R"(
  local pb = require("pb")
  local wire = "\8\7\18\4demo\24\2\34\6\8\1\18\2ab\58\9\10\3ann\18\2\8\1"
  function load(bytes)
    pb.clear()
    if not pb.load(bytes) then return end
    for name, _, kind in pb.types() do
      if kind ~= "enum" then
        for _ in pb.fields(name) do end
        pcall(pb.decode, name, wire)
        pcall(pb.encode, name, {})
      end
    end
  end
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static lua_State* L = fuzz::HostLuaState(kSetUp);
  fuzz::CallWithInput(L, "load", data, size);
  return 0;
}
