// "pb"'s codec against libprotobuf's own parser on the same schema: random damage to a good
// message either fails in both or reads in both as the same message (unknown fields aside, which
// "pb" drops), checked by encoding what pb.decode gave with pb.encode and parsing that with
// libprotobuf.
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "lua/host/pb/ProtoText.h"
#include "lua/host/pb/ProtobufLog.h"
#include "pb_fixture.h"

namespace luapbtest {
namespace {
namespace gp = google::protobuf;

// The message as text, maps in key order and unknown fields left out: libprotobuf keeps those of
// a map entry, which DiscardUnknownFields does not reach.
std::string Text(const gp::Message& message) {
  gp::TextFormat::Printer printer;
  printer.SetHideUnknownFields(true);
  std::string text;
  printer.PrintToString(message, &text);
  return text;
}

class PbLibprotobufTest : public ::testing::Test {
 protected:
  PbLibprotobufTest() {
    lua.LoadByText();
    gp::FileDescriptorProto file;
    EXPECT_FALSE(luapb::ParseProtoText(kShopProto, "shop.proto", file));
    pool.BuildFile(file);
    player = factory.GetPrototype(pool.FindMessageTypeByName("shop.Player"));
  }

  // libprotobuf's reading of `bytes`; null when it does not parse.
  std::unique_ptr<gp::Message> Theirs(const std::string& bytes) {
    std::unique_ptr<gp::Message> message(player->New());
    std::string complaint;
    luapb::ProtobufLogCapture quiet(complaint);
    if (!message->ParsePartialFromString(bytes)) return nullptr;
    return message;
  }

  gp::DescriptorPool pool;
  gp::DynamicMessageFactory factory{&pool};
  const gp::Message* player = nullptr;
  PbState lua;
};

TEST_F(PbLibprotobufTest, DamagedBytesDecodeAsLibprotobufParsesThem) {
  const std::string good = lua.Eval(R"(return pb.encode("shop.Player", {
      name = "ann", avatar = "\0\1", chips = -5, id = -1, delta = -7, stamp = 9, seat = -2, level = 3,
      wins = 4, ratio = 0.5, score = 2.5, online = true, hand = {{suit = "HEARTS", rank = 14}, {rank = 2}},
      history = {1, -1, 300}, unpacked = {-5, 5}, stats = {a = 1, bb = 2}, seats = {[3] = {rank = 10}},
      phone = 77, best = {suit = "SPADES"}, tags = {"x", ""}, maybe = 0, buddy = {name = "bob", buddy = {level = 1}}}))");
  std::mt19937 rng(11);
  int bothParsed = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = good;
    for (int n = 1 + static_cast<int>(rng() % 3); n > 0; --n)
      bytes[rng() % bytes.size()] = static_cast<char>(rng());
    if (rng() % 4 == 0) bytes.resize(rng() % bytes.size());
    lua.SetString("wire", bytes);
    const std::string ours = lua.Eval(
        "local ok, out = pcall(function() return pb.encode('shop.Player', pb.decode('shop.Player', wire)) "
        "end)"
        " return ok and 'ok' .. out or 'error'");
    auto theirs = Theirs(bytes);
    SCOPED_TRACE(round);
    ASSERT_EQ(ours != "error", theirs != nullptr) << ours;
    if (!theirs) continue;
    ++bothParsed;
    auto reread = Theirs(ours.substr(2));
    ASSERT_TRUE(reread);
    EXPECT_EQ(Text(*reread), Text(*theirs));
  }
  // The damage leaves enough messages readable for the comparison to mean something.
  EXPECT_GT(bothParsed, 300);
}

// Lengths of one, two and three varint bytes, nested, past the encoder's first buffer: libprotobuf
// reads the message and writes the same bytes again.
TEST_F(PbLibprotobufTest, LongMessagesAreWrittenAsLibprotobufWritesThem) {
  for (const char* sizes : {"127, 128, 5", "300, 16383, 40", "16384, 70000, 3000"}) {
    SCOPED_TRACE(sizes);
    const std::string ours = lua.Eval(std::string("local a, b, n = ") + sizes + R"(
      local tags = {}
      for i = 1, n do tags[i] = string.rep("t", i % 7) end
      return pb.encode("shop.Player", {name = string.rep("n", a), tags = tags, history = {1, 2, 3},
        buddy = {avatar = string.rep("\0", b), buddy = {name = string.rep("m", a)}, hand = {{rank = 2}}}}))");
    auto theirs = Theirs(ours);
    ASSERT_TRUE(theirs);
    EXPECT_EQ(theirs->SerializeAsString(), ours);
  }
}

}  // namespace
}  // namespace luapbtest
