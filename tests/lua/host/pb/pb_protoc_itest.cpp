// "pb" against the protoc command line: what pb.encode writes, `protoc --decode` reads back as the
// expected text; what `protoc --encode` writes, pb.decode reads as the expected table; and the
// schemas loaded from protoc's descriptor set behave as those "protoc" loads from the same text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "pb_fixture.h"
#include "support/temp_dir.h"

namespace luapbtest {
namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// One message in two spellings, read in both directions: the literal is spliced into Lua source as
// an expression, and the text must match protoc's printed output byte for byte, with fields in
// number order.
struct Case {
  const char* literal;  // a Lua table of shop.Player
  const char* text;     // protoc's text format of the same message
};

// The rows sit on edges. A stamp of -1 prints as 18446744073709551615 because the field is an
// unsigned 64-bit one, and bytes outside ASCII print as octal escapes, so the two bytes of é
// become \303\251. In the last row level = 0 and name = "" leave no trace in the text, while maybe
// = 0 stays, since that field records whether it was set.
const Case kCases[] = {
    {"{chips = math.mininteger, id = 0xFFFFFFFFFFFFFFFF, delta = math.mininteger, stamp = -1,"
     " seat = -2147483648, level = 2147483647, wins = 4294967295}",
     "chips: -9223372036854775808\nid: 18446744073709551615\ndelta: -9223372036854775808\n"
     "stamp: 18446744073709551615\nseat: -2147483648\nlevel: 2147483647\nwins: 4294967295\n"},
    {"{chips = math.maxinteger, id = math.maxinteger, delta = math.maxinteger, stamp = 1, seat = -1}",
     "chips: 9223372036854775807\nid: 9223372036854775807\ndelta: 9223372036854775807\nstamp: 1\nseat: -1\n"},
    {R"({name = "caf\u{e9} \"q\"", avatar = "\0\1\255\0", tags = {"a", "", "\0z"}})",
     "name: \"caf\\303\\251 \\\"q\\\"\"\navatar: \"\\000\\001\\377\\000\"\ntags: \"a\"\ntags: \"\"\n"
     "tags: \"\\000z\"\n"},
    {"{ratio = 0.1, score = 1.5, online = true}", "ratio: 0.1\nscore: 1.5\nonline: true\n"},
    {R"({hand = {{suit = "HEARTS", rank = 14}, {suit = "SPADES", rank = 2}}, history = {1, -1, 300},
         unpacked = {-5, 5}, best = {rank = 3}, buddy = {name = "bob", buddy = {level = 1}}})",
     "hand {\n  suit: HEARTS\n  rank: 14\n}\nhand {\n  suit: SPADES\n  rank: 2\n}\nhistory: 1\nhistory: -1\n"
     "history: 300\nunpacked: -5\nunpacked: 5\nbest {\n  rank: 3\n}\nbuddy {\n  name: \"bob\"\n  buddy {\n"
     "    level: 1\n  }\n}\n"},
    {R"({stats = {["a\0b"] = -2}, seats = {[-3] = {suit = "HEARTS", rank = 10}}})",
     "stats {\n  key: \"a\\000b\"\n  value: -2\n}\nseats {\n  key: -3\n  value {\n    suit: HEARTS\n"
     "    rank: 10\n  }\n}\n"},
    {R"({email = "x@y"})", "email: \"x@y\"\n"},
    {R"({phone = 0xFFFFFFFFFFFFFFFF})", "phone: 18446744073709551615\n"},
    {R"({lucky = {}})", "lucky {\n}\n"},
    {R"({maybe = 0, level = 0, name = ""})", "maybe: 0\n"},
};

class PbProtocTest : public ::testing::Test {
 protected:
  // Builds the schemas the way a protoc user would: the two files go to disk, protoc turns them
  // into a descriptor set, and pb loads that set. The tests' own calls to protoc need the same two
  // files.
  PbProtocTest() {
    WriteFile(dir / "shop.proto", kShopProto);
    WriteFile(dir / "legacy.proto", kLegacyProto);
    // legacy.proto alone is named, so --include_imports is what brings shop.proto into the set;
    // without it shop.Player would be missing.
    Protoc("--include_imports --descriptor_set_out=" + (dir / "set.pb").string() + " legacy.proto", "", "");
    lua.SetString("descriptorSet", ReadFile(dir / "set.pb"));
    // On failure the second result is the error text, which assert then shows; on success it must
    // equal the length of the whole set.
    lua.Exec("local ok, n = pb.load(descriptorSet) assert(ok and n == #descriptorSet, n)");
  }

  // Runs protoc on the schemas with `input` as its standard input; its standard output.
  std::string Protoc(const std::string& arguments, const std::string& input, const std::string& files) {
    // Input travels through a file because encoded messages hold NUL and other bytes that a shell
    // command line cannot carry.
    WriteFile(dir / "in", input);
    // The cd lets -I. and the bare file names resolve inside the temporary directory, and keeps
    // in, out and err there too.
    const std::string command =
        "cd '" + dir.path().string() + "' && protoc -I. " + arguments + " " + files + " < in > out 2> err";
    // A failed run shows protoc's own error text and the test goes on; an ASSERT cannot be used in
    // a function that returns a value.
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(dir / "err");
    return ReadFile(dir / "out");
  }
  std::string Encoded(const std::string& literal) {
    return lua.Eval("return pb.encode('shop.Player', " + literal + ")");
  }

  testsupport::TempDir dir;
  PbState lua;
};

TEST_F(PbProtocTest, WhatPbEncodesProtocDecodesToTheText) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.literal);
    EXPECT_EQ(Protoc("--decode=shop.Player", Encoded(c.literal), "shop.proto"), c.text);
  }
}

// The reverse of the test above, going from the text to the table.
TEST_F(PbProtocTest, WhatProtocEncodesPbDecodesToTheTable) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.literal);
    lua.SetString("wire", Protoc("--encode=shop.Player", c.text, "shop.proto"));
    // pb.decode fills in proto3 defaults that the literals leave out, so the literal goes through
    // expected() before both sides are dumped and compared as strings.
    EXPECT_EQ(lua.Eval("return dump(pb.decode('shop.Player', wire))"),
              lua.Eval(std::string("return dump(expected('shop.Player', ") + c.literal + "))"));
  }
}

TEST_F(PbProtocTest, MapsOfManyEntriesAndProto2DecodeFromProtoc) {
  lua.SetString("wire", Protoc("--encode=shop.Player",
                               "stats { key: \"a\" value: 1 }\nstats { key: \"b\" value: -1 }\n"
                               "seats { key: 1 value { rank: 2 } }\nseats { key: 2 }\n",
                               "shop.proto"));
  // The second seat has a key and no value, and reads as a card of defaults. Integer keys 1 and 2
  // make the map equal to a plain two-element Lua array.
  EXPECT_EQ(lua.Eval("local p = pb.decode('shop.Player', wire) return dump({p.stats, p.seats})"),
            lua.Eval("return dump({{a = 1, b = -1}, {{suit = 'SUIT_NONE', rank = 2}, {suit = 'SUIT_NONE', "
                     "rank = 0}}})"));
  lua.SetString("wire",
                Protoc("--encode=shop.Legacy", "key: \"k\"\ncards { rank: 5 }\nmarks: 1\nmarks: 4294967295\n",
                       "legacy.proto"));
  // The nested card still gets its SUIT_NONE default inside a proto2 message, while the unset
  // fields of shop.Legacy itself stay absent.
  EXPECT_EQ(
      lua.Eval("return dump(pb.decode('shop.Legacy', wire))"),
      lua.Eval(
          "return dump({key = 'k', cards = {{suit = 'SUIT_NONE', rank = 5}}, marks = {1, 4294967295}})"));
}

TEST_F(PbProtocTest, Proto2PackedAndDefaultsEncodeAsProtocReadsThem) {
  // An empty key and a count equal to its declared default of 7 are both written: proto2 sends
  // what was set, whatever its value.
  EXPECT_EQ(
      Protoc("--decode=shop.Legacy",
             lua.Eval("return pb.encode('.shop.Legacy', {key = '', count = 7, marks = {0, 4294967295}})"),
             "legacy.proto"),
      "count: 7\nkey: \"\"\nmarks: 0\nmarks: 4294967295\n");
  // Packed on the wire: one length-delimited field 5 of two fixed32 values.
  EXPECT_EQ(lua.Eval("return string.format('%q', pb.encode('shop.Legacy', {key = '', marks = {1, 2}}))"),
            "\"\\18\\0*\\8\\1\\0\\0\\0\\2\\0\\0\\0\"");
}

TEST_F(PbProtocTest, ProtocModuleLoadsTheTextAsPbLoadsTheDescriptorSet) {
  PbState byText;
  byText.LoadByText();
  // Rows are sorted because the two states may list their types in different orders; tostring
  // keeps a nil default or oneof from breaking table.concat.
  const char* listing =
      "local rows = {} for name, base, kind in pb.types() do rows[#rows + 1] = name .. ' ' .. base .. ' ' .. "
      "kind end"
      " for _, t in ipairs({'shop.Player', 'shop.Legacy'}) do for name, number, ftype, default, label, oneof "
      "in"
      " pb.fields(t) do rows[#rows + 1] = table.concat({name, number, ftype, tostring(default), label,"
      " tostring(oneof)}, ' ') end end table.sort(rows) return table.concat(rows, '\\n')";
  EXPECT_EQ(byText.Eval(listing), lua.Eval(listing));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.literal);
    // Bytes can be compared directly because the maps in kCases hold one entry each, so the order
    // in which Lua walks a table cannot show.
    EXPECT_EQ(byText.Eval(std::string("return pb.encode('shop.Player', ") + c.literal + ")"),
              Encoded(c.literal));
  }
}

}  // namespace
}  // namespace luapbtest
