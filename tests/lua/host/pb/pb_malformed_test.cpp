// Bad input to "pb" and "protoc" (schemas, type names, Lua values, wire bytes, nesting bombs):
// each a Lua error with a clear text, never a crash.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "pb_fixture.h"

namespace luapbtest {
namespace {

class PbMalformedTest : public ::testing::Test {
 protected:
  PbMalformedTest() {
    lua.LoadByText();
    // wrap(n, inner): `inner` nested n levels deep in field 24 (buddy) of shop.Player.
    lua.Exec(R"(
      local function varint(n)
        local out = {}
        repeat
          local b = n % 128
          n = n // 128
          out[#out + 1] = string.char(n > 0 and b + 128 or b)
        until n == 0
        return table.concat(out)
      end
      function wrap(n, inner)
        for _ = 1, n do inner = "\194\1" .. varint(#inner) .. inner end
        return inner
      end
      player = pb.encode("shop.Player", {name = "ann", hand = {{rank = 3}}, stats = {a = 1}})
    )");
  }
  // The error message of the chunk, run under pcall; "no error" when it succeeds.
  std::string ErrorOf(const std::string& code) {
    return lua.Eval("local ok, err = pcall(function() " + code +
                    " end) return ok and 'no error' or tostring(err)");
  }
  PbState lua;
};

TEST_F(PbMalformedTest, EachBadInputIsALuaErrorSayingWhat) {
  struct Case {
    const char* code;
    const char* error;
  } cases[] = {
      {"pb.encode('nope.T', {})", "pb.encode: unknown message type \"nope.T\""},
      {"pb.decode('nope.T', '')", "pb.decode: unknown message type \"nope.T\""},
      {"pb.fields('shop.Suit')", "pb.fields: unknown message type \"shop.Suit\""},
      {"pb.enum('shop.Card', 1)", "pb.enum: unknown enum type \"shop.Card\""},
      {"pb.encode('shop.Player', 'x')", "bad argument #2 to 'encode' (table expected, got string)"},
      {"pb.encode('shop.Player', {level = 'x'})",
       "pb.encode: field \"shop.Player.level\": integer expected, got string"},
      {"pb.encode('shop.Player', {level = 1.5})",
       "pb.encode: field \"shop.Player.level\": integer expected, got number"},
      {"pb.encode('shop.Player', {level = 2147483648})",
       "pb.encode: field \"shop.Player.level\": 2147483648 out of range"},
      {"pb.encode('shop.Player', {wins = -1})", "pb.encode: field \"shop.Player.wins\": -1 out of range"},
      {"pb.encode('shop.Player', {online = 1})",
       "pb.encode: field \"shop.Player.online\": boolean expected, got number"},
      {"pb.encode('shop.Player', {name = {}})",
       "pb.encode: field \"shop.Player.name\": string expected, got table"},
      {"pb.encode('shop.Player', {ratio = '1'})",
       "pb.encode: field \"shop.Player.ratio\": number expected, got string"},
      {"pb.encode('shop.Player', {hand = 5})",
       "pb.encode: field \"shop.Player.hand\": table expected, got number"},
      {"pb.encode('shop.Player', {hand = {5}})",
       "pb.encode: field \"shop.Player.hand\": table expected, got number"},
      {"pb.encode('shop.Player', {hand = {{suit = 'CLUBS'}}})",
       "pb.encode: field \"shop.Card.suit\": no value \"CLUBS\" in enum shop.Suit"},
      {"pb.encode('shop.Player', {stats = {[1] = 2}})",
       "pb.encode: field \"shop.Player.StatsEntry.key\": string expected, got number"},
      {"pb.encode('shop.Player', {seats = {[1] = 2}})",
       "pb.encode: field \"shop.Player.SeatsEntry.value\": table expected, got number"},
      {"local t = {} t.buddy = t pb.encode('shop.Player', t)",
       "pb.encode: messages nested deeper than 100 levels"},
      {"pb.decode('shop.Player', '\\255')", "pb.decode: bad wire data for \"shop.Player\""},
      {"pb.decode('shop.Player', player:sub(1, -2))", "pb.decode: bad wire data for \"shop.Player\""},
      {"pb.decode('shop.Player', '\\10\\5ab')", "pb.decode: bad wire data for \"shop.Player\""},
      {"pb.decode('shop.Player', '\\12')", "pb.decode: bad wire data for \"shop.Player\""},
      {"pb.decode('shop.Player', wrap(101, ''))", "pb.decode: bad wire data for \"shop.Player\""},
      {"pb.decode('shop.Player', wrap(5000, ''))", "pb.decode: bad wire data for \"shop.Player\""},
      {"pb.decode('shop.Player', '\\10\\1\\255')",
       "pb.decode: bad wire data for \"shop.Player\" (String field 'shop.Player.name' contains invalid "
       "UTF-8"},
      {"pb.encode('shop.Player', {name = '\\255'})",
       "pb.encode: String field 'shop.Player.name' contains invalid UTF-8"},
      {"pb.decode('shop.Player', '\\x93\\x02')", "(truncated group)"},
      {"pb.decode('shop.Player', '\\x94\\x02')", "(end of a group that did not start)"},
      {"pb.decode('shop.Player', '\\x93\\x02\\x9c\\x02')", "(end of a group that did not start)"},
      {"pb.decode('shop.Player', string.rep('\\x93\\x02', 200))", "(nested deeper than 100 levels)"},
      {"pb.decode('shop.Player', '\\x0e')", "(invalid wire type)"},
      {"pb.decode('shop.Player', '\\x00')", "(invalid tag)"},
      {"pb.decode('shop.Player', '\\xf8\\xff\\xff\\xff\\x7f\\x00')", "(invalid tag)"},
      {"pb.decode('shop.Player', '\\x18\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\x01')",
       "(varint longer than 10 bytes)"},
      {"pb.decode('shop.Player', '\\x31\\1\\2')", "(truncated fixed-width value)"},
      {"pb.decode('shop.Player', '\\x0a\\x05ab')", "(length beyond the end of the data)"},
      {"pb.decode('shop.Player', player, 5)", "bad argument #3 to 'decode' (table expected, got number)"},
      {"assert(pb.load('garbage'))", "pb.load: not a serialized FileDescriptorSet"},
      {"assert(pb.load('\\10\\10\\10\\1a\\66\\5\\186\\62\\2\\18\\0'))",
       "pb.load: FileDescriptorSet misses required fields: "
       "file[0].options.uninterpreted_option[0].name[0].name_part"},
      {"assert(pb.load('\\10\\2\\18\\0'))", "pb.load: : Missing field: FileDescriptorProto.name."},
      {"assert(pb.load(protoc:compile('import \"missing.proto\"; message M {}')))",
       "pb.load: <input> (missing.proto): Import \"missing.proto\" was not found or had errors."},
      {"assert(pb.load(protoc:compile('message Card {}', 'clash.proto') .. protoc:compile('message Card {}', "
       "'clash2.proto')))",
       "pb.load: "},
      {"protoc:load('message {')", "protoc.load: <input>:1:9: Expected message name."},
      {"protoc:load('syntax = \"proto3\"; message A { B b = 1; }', 'a.proto')",
       "protoc.load: a.proto (A.b): \"B\" is not defined."},
      {"protoc:load('syntax = \"proto3\"; message A { int32 b = 1; int32 c = 1; }')",
       "protoc.load: <input> (A.c): Field number 1 has already been used"},
      {"protoc:load(string.rep('message A { ', 1000))", "protoc.load: <input>:"},
      {"protoc:load({})", "bad argument #1 to 'load' (string expected, got table)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_THAT(ErrorOf(c.code), ::testing::HasSubstr(c.error));
  }
  // Nothing was lost on the way.
  EXPECT_EQ(lua.Eval("return pb.decode('shop.Player', player).name"), "ann");
}

TEST_F(PbMalformedTest, NestingUpToTheLimitStillDecodes) {
  EXPECT_EQ(
      lua.Eval(
          "local p = pb.decode('shop.Player', wrap(99, '')) for _ = 1, 99 do p = p.buddy end return p.name"),
      "");
}

// Random damage to good wire bytes and to a good descriptor set: every result is a value or a
// Lua error, whatever the bytes.
TEST_F(PbMalformedTest, DamagedBytesNeverCrash) {
  EXPECT_EQ(lua.Eval(R"(
    math.randomseed(7)
    local set = protoc:compile(shopProto, "shop.proto")
    local function damage(s)
      local bytes = {s:byte(1, -1)}
      for _ = 1, math.random(1, 4) do
        bytes[math.random(1, #bytes)] = math.random(0, 255)
      end
      local cut = math.random(0, 3) == 0 and math.random(1, #bytes) or #bytes
      return string.char(table.unpack(bytes, 1, cut))
    end
    local unexpected = {}
    for _ = 1, 3000 do
      local ok, err = pcall(pb.decode, "shop.Player", damage(player))
      if not ok and not err:find("bad wire data", 1, true) then unexpected[#unexpected + 1] = err end
    end
    for _ = 1, 300 do
      local ok, err = pcall(pb.load, damage(set))
      if not ok then unexpected[#unexpected + 1] = err end
    end
    return table.concat(unexpected, "\n")
  )"),
            "");
}

}  // namespace
}  // namespace luapbtest
