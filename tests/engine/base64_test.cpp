/*
 * Checks Base64 encoding and strict decoding. The decoder returns nullopt on success or the offset
 * at which the text breaks the format, and has one form that fills a vector and another that
 * writes into the caller's memory. Known pairs, random round trips and malformed texts are run
 * through it in turn.
 */
#include "engine/base64.h"

#include <gtest/gtest.h>

#include <random>

namespace engine {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  struct Case {
    const char* plain;
    const char* encoded;
  };
  // The last case reaches the final two letters of the alphabet: FB FF BF splits into the six-bit
  // values 62, 63, 62, 63, which are "+/+/".
  for (const auto& [plain, encoded] :
       {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"}, Case{"foob", "Zm9vYg=="},
        Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}, Case{"\xfb\xff\xbf", "+/+/"}}) {
    EXPECT_EQ(EncodeBase64(Bytes(plain)), encoded);
    // Starts with old content, so the comparison also shows that decoding replaces the vector
    // rather than appending to it.
    std::vector<std::uint8_t> out{1, 2, 3};
    EXPECT_EQ(DecodeBase64(encoded, out), std::nullopt) << encoded;
    EXPECT_EQ(out, Bytes(plain)) << encoded;
  }
}

TEST(Base64, RoundTripsEveryLengthAndByte) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(3);
  for (std::size_t size = 0; size < 300; ++size) {
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    std::vector<std::uint8_t> out;
    ASSERT_EQ(DecodeBase64(EncodeBase64(bytes), out), std::nullopt);
    EXPECT_EQ(out, bytes) << size;
  }
}

TEST(Base64, LineBreaksMayStandBetweenGroups) {
  std::vector<std::uint8_t> out;
  EXPECT_EQ(DecodeBase64("Zm9v\nYmFy\r\nZg==\n", out), std::nullopt);
  EXPECT_EQ(out, Bytes("foobarf"));
  EXPECT_EQ(DecodeBase64("\n\n", out), std::nullopt);
  EXPECT_TRUE(out.empty());
}

TEST(Base64, NamesWhereTheFormatBreaks) {
  struct Case {
    const char* text;
    std::size_t at;
  };
  // A bad character is reported at its own offset, but a short group or non-zero left-over bits at
  // the start of the group. In "Zh==" the h is 33, or 100001; its low four bits do not fit in the
  // one decoded byte and are 0001, so the answer is 0.
  for (const auto& [text, at] : {
           Case{"Zm9", 0},         // a group cut short
           Case{"Zm9vY", 4},       // the last group cut short
           Case{"Zm\n9v", 2},      // a line break inside a group
           Case{"Zm 9v", 2},       // a space
           Case{"Zm9v\tYmFy", 4},  // a tab
           Case{"Zm-v", 2},        // the URL-safe alphabet
           Case{"Zm_v", 2},        //
           Case{"Zg==Zm9v", 4},    // data after the padding
           Case{"Zg==\n=", 5},     //
           Case{"Zg=v", 2},        // padding out of place
           Case{"Z===", 1},        //
           Case{"====", 0},        //
           Case{"Zh==", 0},        // left-over bits not zero
           Case{"Zm9=", 0},        //
           Case{"Zm\xc3\xa9", 2},  // a letter outside ASCII
           Case{"Zg", 0},          // no padding
       }) {
    std::vector<std::uint8_t> out;
    EXPECT_EQ(DecodeBase64(text, out), std::optional<std::size_t>(at)) << text;
  }
}

TEST(Base64, DecodesIntoTheCallersBuffer) {
  std::string text = "Zm9vYmFy";
  // Filled with 0xee and made longer than needed, so the byte after the six decoded ones shows
  // whether the decoder wrote past its result.
  std::vector<std::uint8_t> buffer(DecodedSizeBound(text.size()) + 2, 0xee);
  auto decoded = DecodeBase64(text, std::span(buffer));
  EXPECT_FALSE(decoded.errorAt);
  ASSERT_EQ(decoded.size, 6u);
  EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 6), Bytes("foobar"));
  EXPECT_EQ(buffer[6], 0xee);
}

}  // namespace
}  // namespace engine
