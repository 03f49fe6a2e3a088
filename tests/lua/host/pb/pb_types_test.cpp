// The schema side of "pb": loading, what a decode fills in, the type queries, enums and clearing.
#include <gtest/gtest.h>

#include "pb_fixture.h"

namespace luapbtest {
namespace {

// Google Test builds a new fixture for each test, so types that one test adds, replaces or clears
// are not seen by the next.
class PbTypesTest : public ::testing::Test {
 protected:
  PbTypesTest() { lua.LoadByText(); }
  PbState lua;
};

TEST_F(PbTypesTest, Proto3ScalarsReadAsTheirDefaultsAndFieldsWithPresenceOnlyWhenSet) {
  // Plain scalars appear with their zero values. The fields with presence (maybe, email, phone),
  // the arrays, maps and nested messages are left out of the table altogether.
  EXPECT_EQ(lua.Eval("return dump(pb.decode('shop.Player', ''))"),
            lua.Eval("return dump({name = '', avatar = '', chips = 0, id = 0, delta = 0, stamp = 0, seat = 0,"
                     " level = 0, wins = 0, ratio = 0.0, score = 0.0, online = false})"));
  EXPECT_EQ(lua.Eval("return dump(pb.decode('shop.Card', ''))"),
            lua.Eval("return dump({suit = 'SUIT_NONE', rank = 0})"));
  // proto2: nothing without the wire, the declared defaults only through pb.field.
  EXPECT_EQ(lua.Eval("return dump(pb.decode('shop.Legacy', ''))"), "{}");
  // The default is the fourth result of pb.field. The parentheses around select cut its results to
  // that one; without them the last call would add the label and the oneof as well.
  EXPECT_EQ(lua.Eval("return dump({(select(4, pb.field('shop.Legacy', 'count'))), (select(4, "
                     "pb.field('shop.Legacy', 'suit')))})"),
            lua.Eval("return dump({7, 'SPADES'})"));
}

TEST_F(PbTypesTest, DecodeFillsAGivenTableAndNamesUnknownEnumNumbersByNumber) {
  // The result must be the very table passed in. Its foreign key survives, and rank, which the
  // wire lacks and the table did not have, is filled with 0.
  EXPECT_EQ(
      lua.Eval("local t = {keep = 1} local r = pb.decode('shop.Card', pb.encode('shop.Card', {suit = 2}), t)"
               " return dump({r == t, t})"),
      lua.Eval("return dump({true, {keep = 1, suit = 'SPADES', rank = 0}})"));
  EXPECT_EQ(lua.Eval("return dump(pb.decode('shop.Card', pb.encode('shop.Card', {suit = 7})))"),
            lua.Eval("return dump({suit = 7, rank = 0})"));
}

TEST_F(PbTypesTest, WireFormsLibprotobufAcceptsDecodeAsItReadsThem) {
  // A tag is the field number times 8 plus the wire type: \x70 is 112, field 14 as a varint, and
  // \x7a is 122, field 15 with a length. Larger tags take two bytes: \x82\x01 is 2 + 128 = 130,
  // field 16 with a length. In the second row the values 1 and 2 are zigzag codes for -1 and 1.
  struct Case {
    const char* type;
    // Kept as Lua escapes in raw C++ strings, so it is Lua that turns them into bytes when the
    // chunk is compiled.
    const char* bytes;
    const char* fields;  // the fields to compare
    const char* expected;
  } cases[] = {
      {"shop.Player", R"(\x70\x01\x70\x02)", "history", "{{1, 2}}"},    // packed field, unpacked
      {"shop.Player", R"(\x7a\x02\x01\x02)", "unpacked", "{{-1, 1}}"},  // unpacked field, packed
      {"shop.Player",
       R"(\xf0\x01\x05\xf9\x01\1\2\3\4\5\6\7\8\x82\x02\x01x\x8d\x02\1\2\3\4\x93\x02\x08\x01\x94\x02\x0a\x01z)",
       "name", "{'z'}"},  // unknown fields of every wire type skipped
      {"shop.Player", R"(\xaa\x01\x02\x08\x01\xaa\x01\x02\x10\x03)", "best", "{{suit = 'HEARTS', rank = 3}}"},
      {"shop.Player", R"(\x92\x01\x01e\x98\x01\x05)", "email, p.phone", "{nil, 5}"},
      {"shop.Player", R"(\x42\x01x)", "level", "{0}"},  // a known field of another wire type is unknown
      {"shop.Player", R"(\x70\x01\x40\x05\x70\x02\x72\x01\x03)", "history", "{{1, 2, 3}}"},  // split up
      {"shop.Player", R"(\x82\x01\x05\x10\x07\x0a\x01k\x82\x01\x02\x10\x08\x82\x01\x00)", "stats",
       "{{k = 7, [''] = 0}}"},  // map entries: value first, key missing, both missing (the last wins)
      {"shop.Legacy", R"(\x18\x09)", "suit", "{nil}"},  // a proto2 enum drops numbers it does not name
      {"shop.Legacy", R"(\x18\x01)", "suit", "{'HEARTS'}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    // The fields text is pasted after "p.", which is why a row that reads two fields says "email,
    // p.phone". The braces added here account for the outer pair in each expected value.
    EXPECT_EQ(lua.Eval(std::string("local p = pb.decode('") + c.type + "', \"" + c.bytes +
                       "\") return dump({p." + c.fields + "})"),
              lua.Eval(std::string("return dump(") + c.expected + ")"));
  }
}

TEST_F(PbTypesTest, DecodeIntoAGivenTableAppendsToItsArraysAndKeepsWhatTheWireLacks) {
  // The four rules in one call: history grows from {9} to {9, 1, 2}, level keeps its 4, the
  // arriving phone removes email because they share a oneof, and name gets its default since the
  // table had none.
  EXPECT_EQ(lua.Eval("local t = {history = {9}, level = 4, email = 'e'}"
                     " pb.decode('shop.Player', pb.encode('shop.Player', {history = {1, 2}, phone = 3}), t)"
                     " return dump({t.history, t.level, t.email, t.phone, t.name})"),
            lua.Eval("return dump({{9, 1, 2}, 4, nil, 3, ''})"));
}

TEST_F(PbTypesTest, EnumAliasesReadAsTheFirstNameOfTheirNumber) {
  // Two names for one number are refused by protobuf unless allow_alias is set. The schema has no
  // package, so its types are plain Level and Gauge.
  lua.Exec(
      "protoc:load('syntax = \"proto3\"; enum Level { option allow_alias = true; LOW = 0; MID = 1; MEDIUM = "
      "1; }"
      " message Gauge { Level level = 1; }', 'gauge.proto')");
  // MEDIUM is written as 1 and comes back as MID, the name declared first for that number.
  EXPECT_EQ(lua.Eval("return dump({pb.decode('Gauge', pb.encode('Gauge', {level = 'MEDIUM'})).level,"
                     " pb.encode('Gauge', {level = 'MID'}) == pb.encode('Gauge', {level = 1})})"),
            lua.Eval("return dump({'MID', true})"));
}

// The codec keeps the field names it uses between calls: a type loaded again with other fields
// is read and written by its new fields, and a load that fails in between changes nothing.
TEST_F(PbTypesTest, ATypeLoadedAgainWithOtherFieldsIsReadAndWrittenByThem) {
  // The second schema is chosen to trip up remembered names: number 1 changes from a to c, the
  // name a moves to number 2 and becomes a string, and the enum's names change while its numbers
  // stay. Both loads use re.proto, so the second replaces the first. The broken load between them
  // must leave a and e working.
  EXPECT_EQ(lua.Eval(R"(
    protoc:load('syntax = "proto3"; enum E { E0 = 0; E1 = 1; } message Re { int32 a = 1; E e = 2; }', 're.proto')
    local before = pb.decode('Re', pb.encode('Re', {a = 1, e = 'E1'}))
    assert(not pb.load(protoc:compile('syntax = "proto3"; message Broken { Nope x = 1; }')))
    local between = pb.decode('Re', pb.encode('Re', {a = 2, e = 'E1'}))
    protoc:load('syntax = "proto3"; enum E { F0 = 0; F1 = 1; } message Re { int32 c = 1; string a = 2; E f = 3; }',
                're.proto')
    return dump({before, between, pb.decode('Re', pb.encode('Re', {c = 3, a = 'x', f = 'F1'}))})
  )"),
            lua.Eval("return dump({{a = 1, e = 'E1'}, {a = 2, e = 'E1'}, {c = 3, a = 'x', f = 'F1'}})"));
}

TEST_F(PbTypesTest, OneofKeepsOnlyTheLastMemberInNumberOrder) {
  // A Lua table has no order to say which member was set last, so the field number decides: phone
  // is 19 and email 18, and phone wins.
  EXPECT_EQ(lua.Eval("local p = pb.decode('shop.Player', pb.encode('shop.Player', {email = 'e', phone = 5}))"
                     " return dump({p.email, p.phone})"),
            lua.Eval("return dump({nil, 5})"));
}

TEST_F(PbTypesTest, TypeNamesWithOrWithoutTheLeadingDot) {
  // Queries may give several results or none, so each is wrapped in braces and compared as a
  // table. Names are accepted in both spellings, but pb.type answers with the dotted one. pb.enum
  // works both ways, from name to number and from number to name, and gives nil for either when
  // unknown.
  struct Case {
    const char* query;
    const char* result;
  } cases[] = {
      {"pb.type('shop.Player')", "{'.shop.Player', 'Player', 'message'}"},
      {"pb.type('.shop.Suit')", "{'.shop.Suit', 'Suit', 'enum'}"},
      {"pb.type('shop.Player.StatsEntry')", "{'.shop.Player.StatsEntry', 'StatsEntry', 'map'}"},
      {"pb.type('shop.Nope')", "{}"},
      {"pb.enum('shop.Suit', 'SPADES')", "{2}"},
      {"pb.enum('.shop.Suit', 1)", "{'HEARTS'}"},
      {"pb.enum('shop.Suit', 'CLUBS'), pb.enum('shop.Suit', 9)", "{nil, nil}"},
      {"pb.field('shop.Player', 'email')", "{'email', 18, 'string', nil, 'optional', 'contact'}"},
      {"pb.field('.shop.Player', 'history')", "{'history', 14, 'int32', nil, 'packed', nil}"},
      {"pb.field('shop.Legacy', 'key')", "{'key', 2, 'string', nil, 'required', nil}"},
      {"pb.field('shop.Player', 'nope')", "{}"},
      {"pb.decode('.shop.Card', pb.encode('shop.Card', {rank = 4})).rank", "{4}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(lua.Eval(std::string("return dump({") + c.query + "})"),
              lua.Eval(std::string("return dump(") + c.result + ")"));
  }
}

TEST_F(PbTypesTest, FieldsComeInDeclarationOrder) {
  // The type column shows the full dotted name for an enum field and the bare keyword for a
  // scalar.
  EXPECT_EQ(lua.Eval("local rows = {} for name, number, ftype in pb.fields('shop.Card') do"
                     " rows[#rows + 1] = name .. number .. ftype end return table.concat(rows, ' ')"),
            "suit1.shop.Suit rank2int32");
}

TEST_F(PbTypesTest, ClearForgetsATypesFileWithTheFilesImportingIt) {
  // Lists the loaded type names in the order pb.types gives them, unsorted, so the expectations
  // below depend on that order too.
  const char* known =
      "local names = {} for name in pb.types() do names[#names + 1] = name end return table.concat(names, ' "
      "')";
  // legacy.proto imports the file of shop.Player and not the reverse, so clearing shop.Legacy
  // leaves the other five types in place.
  lua.Exec("pb.clear('shop.Legacy')");
  EXPECT_EQ(lua.Eval(known),
            ".shop.Suit .shop.Card .shop.Player .shop.Player.StatsEntry .shop.Player.SeatsEntry");
  lua.LoadByText();
  // Suit lives in the imported file, so Card, Player and its map entries go with it, and Legacy
  // goes because its file depends on that one.
  lua.Exec("pb.clear('.shop.Suit')");
  EXPECT_EQ(lua.Eval(known), "");
  lua.LoadByText();
  lua.Exec("pb.clear()");
  // The inner parentheses turn a call with no results into a single nil; tostring raises an error
  // when it is given no argument at all.
  EXPECT_EQ(lua.Eval("return tostring((pb.type('shop.Card')))"), "nil");
}

TEST_F(PbTypesTest, LoadReturnsTheBytesReadAndAFailedLoadChangesNothing) {
  EXPECT_EQ(
      lua.Eval(
          "local set = protoc:compile('syntax = \"proto3\"; message Extra { int32 x = 1; }', 'extra.proto')"
          " local ok, n = pb.load(set) return tostring(ok and n == #set)"),
      "true");
  // protoc:compile lets the unknown type name through, and pb.load is what refuses it. No file
  // name was given, so the message says <input>.
  EXPECT_EQ(
      lua.Eval(
          "local ok, err = pb.load(protoc:compile('syntax = \"proto3\"; message Broken { Nope x = 1; }'))"
          " return tostring(ok) .. ' ' .. err"),
      "false pb.load: <input> (Broken.x): \"Nope\" is not defined.");
  // Extra, from the load that succeeded, and the fixture's own types must outlive the failed load.
  EXPECT_EQ(
      lua.Eval(
          "return tostring((pb.type('Broken'))) .. ' ' .. pb.type('Extra') .. ' ' .. pb.type('shop.Card')"),
      "nil .Extra .shop.Card");
}

TEST_F(PbTypesTest, AFileLoadedAgainUnderItsNameReplacesTheOldOne) {
  // Both texts carry the name once.proto, and it is this shared file name, not the message names,
  // that makes the second load drop Once.
  lua.Exec(
      "protoc:load('syntax = \"proto3\"; message Once { int32 a = 1; }', 'once.proto')"
      "protoc:load('syntax = \"proto3\"; message Twice { int32 b = 1; }', 'once.proto')");
  EXPECT_EQ(lua.Eval("return tostring((pb.type('Once'))) .. ' ' .. pb.type('Twice')"), "nil .Twice");
}

TEST_F(PbTypesTest, TypesIteratorKeepsWhatItListedAcrossAClear) {
  // Six is the five types of the shop schema plus shop.Legacy: the iterator goes on over the list
  // it took before the clear.
  EXPECT_EQ(
      lua.Eval(
          "local it = pb.types() pb.clear() local n = 0 for name in it do n = n + 1 end return tostring(n)"),
      "6");
}

TEST_F(PbTypesTest, ProtocObjectsOfNewLoadIntoTheSameSchemas) {
  // The new object has its own protoc state, yet the type it loads must be visible to the pb
  // functions of the same Lua state.
  lua.Exec(
      "local p = protoc.new() p:load('syntax = \"proto3\"; message Fresh { bool b = 1; }', 'fresh.proto')");
  EXPECT_EQ(lua.Eval("return pb.type('Fresh')"), ".Fresh");
}

}  // namespace
}  // namespace luapbtest
