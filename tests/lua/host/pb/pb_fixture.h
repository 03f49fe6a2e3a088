#pragma once

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

#include "engine/lua_state.h"
#include "lua/host/pb/luaopen_pb.h"
#include "support/lua_eval.h"

namespace luapbtest {

// The schemas the tests share: proto3 with every kind of field, and a proto2 file importing it.
inline constexpr const char* kShopProto = R"(syntax = "proto3";
package shop;

enum Suit { SUIT_NONE = 0; HEARTS = 1; SPADES = 2; }

message Card {
  Suit suit = 1;
  int32 rank = 2;
}

message Player {
  string name = 1;
  bytes avatar = 2;
  int64 chips = 3;
  uint64 id = 4;
  sint64 delta = 5;
  fixed64 stamp = 6;
  sfixed32 seat = 7;
  int32 level = 8;
  uint32 wins = 9;
  double ratio = 10;
  float score = 11;
  bool online = 12;
  repeated Card hand = 13;
  repeated int32 history = 14;
  repeated sint32 unpacked = 15 [packed = false];
  map<string, int64> stats = 16;
  map<int32, Card> seats = 17;
  oneof contact {
    string email = 18;
    uint64 phone = 19;
    Card lucky = 20;
  }
  Card best = 21;
  repeated string tags = 22;
  optional int32 maybe = 23;
  Player buddy = 24;
}
)";

inline constexpr const char* kLegacyProto = R"(syntax = "proto2";
package shop;
import "shop.proto";

message Legacy {
  optional int32 count = 1 [default = 7];
  required string key = 2;
  optional Suit suit = 3 [default = SPADES];
  repeated Card cards = 4;
  repeated fixed32 marks = 5 [packed = true];
}
)";

// Lua helpers of the tests. dump(v): a canonical text of a value (keys sorted, strings and
// numbers exact), to compare tables. expected(type, literal): what decoding the encoding of
// `literal` gives: the literal with proto3 defaults filled in, nested messages included.
inline constexpr const char* kLuaHelpers = R"(
function dump(v)
  if type(v) ~= "table" then
    return type(v) == "boolean" and tostring(v) or string.format("%q", v)
  end
  local keys = {}
  for k in pairs(v) do keys[#keys + 1] = dump(k) end
  table.sort(keys)
  local byText = {}
  for k, x in pairs(v) do byText[dump(k)] = x end
  local parts = {}
  for _, k in ipairs(keys) do parts[#parts + 1] = "[" .. k .. "]=" .. dump(byText[k]) end
  return "{" .. table.concat(parts, ",") .. "}"
end

local function expectedValue(ftype, value)
  return select(3, pb.type(ftype)) == "message" and expected(ftype, value) or value
end

function expected(typeName, literal)
  local out = pb.decode(typeName, "")
  for name, _, ftype, _, label in pb.fields(typeName) do
    local v = literal[name]
    if v ~= nil then
      if select(3, pb.type(ftype)) == "map" then
        local valueType = select(3, pb.field(ftype, "value"))
        local m = {}
        for k, e in pairs(v) do m[k] = expectedValue(valueType, e) end
        v = m
      elseif label == "repeated" or label == "packed" then
        local a = {}
        for i, e in ipairs(v) do a[i] = expectedValue(ftype, e) end
        v = a
      else
        v = expectedValue(ftype, v)
      end
      out[name] = v
    end
  end
  return out
end
)";

// A bare Lua state with the standard libraries, "pb" and "protoc" as globals and the helpers.
class PbState {
 public:
  PbState() {
    L = state_.Open();
    luaL_openlibs(L);
    luaL_requiref(L, "pb", luaopen_pb, 1);
    luaL_requiref(L, "protoc", luaopen_protoc, 1);
    lua_pop(L, 2);
    testsupport::LuaExec(L, kLuaHelpers);
    SetString("shopProto", kShopProto);
    SetString("legacyProto", kLegacyProto);
  }

  void SetString(const char* name, const std::string& value) {
    lua_pushlstring(L, value.data(), value.size());
    lua_setglobal(L, name);
  }
  // The chunk's first result as text; "<failed: ...>" when it fails (the test fails too).
  std::string Eval(const std::string& code) {
    return testsupport::LuaEval<std::string>(L, code).value_or("<failed>");
  }
  void Exec(const std::string& code) { testsupport::LuaExec(L, code); }
  // Both files through the "protoc" module.
  void LoadByText() {
    Exec(R"(protoc:load(shopProto, "shop.proto") protoc:load(legacyProto, "legacy.proto"))");
  }

  lua_State* L = nullptr;

 private:
  engine::LuaState state_;
};

}  // namespace luapbtest
