/*
 * Feeds broken bundles to the loader and checks that they give no bundle, or no asset, together
 * with an exact reason. Small helpers build a good archive and then spoil it, by flipping a byte,
 * cutting it short, rewriting declared sizes or supplying a faulty index. Each spoiled bundle is
 * loaded synchronously, where the reason is read from the log, and then asynchronously, where it
 * is read from the request after the workers are idle and a frame has run. Damage to the archive
 * stops the whole bundle, while an undecodable asset stops just its own load.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "support/bundle_files.h"
#include "engine/asset_bundle.h"
#include "engine/log.h"
#include "engine/template_asset.h"
#include "engine/text_asset.h"
#include "engine/texture2d.h"
#include "engine/zip_memory_writer.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using testsupport::MakeBundle;

// Text that deflate cannot shrink much, so its data fills the middle of the archive.
std::string Noise(std::size_t size) {
  std::string text;
  std::uint32_t x = 12345;
  while (text.size() < size) {
    // A linear congruential generator with a fixed start, so repeated calls give identical text.
    // Unsigned overflow wraps by definition, and the letter is taken from the upper bits because
    // the low bits of such a generator repeat quickly.
    x = x * 1103515245 + 12345;
    text += static_cast<char>('a' + (x >> 16) % 26);
  }
  return text;
}

std::string GoodBundle() { return MakeBundle("noise.unity3d", {{"noise.txt", AssetKind::Text, Noise(4000)}}); }

// Overwrites four bytes in place, lowest first, as ZIP stores its numbers: 0xFFFFFFF0 becomes F0
// FF FF FF. The bytes must already exist, since the string is not extended.
void PutLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// Makes both headers of the entry `name` (local and central) declare `size` inflated bytes.
std::string DeclaringSize(std::string zip, const std::string& name, std::uint32_t size) {
  struct Header {
    const char* signature;
    std::size_t nameAt, sizeAt;
  };
  // A ZIP states an entry's size twice, and the name begins right after the fixed part of each
  // header: 30 bytes in the local one, 46 in the central one. Both copies are changed so that they
  // still agree with each other and differ only from the data.
  for (Header header : {Header{"PK\x03\x04", 30, 22}, Header{"PK\x01\x02", 46, 24}})
    for (auto at = zip.find(header.signature); at != std::string::npos; at = zip.find(header.signature, at + 1))
      if (zip.compare(at + header.nameAt, name.size(), name) == 0) PutLittleEndian(zip, at + header.sizeAt, size);
  return zip;
}

std::string Zip(std::initializer_list<std::pair<std::string, std::string>> entries) {
  ZipMemoryWriter writer;
  for (const auto& [name, bytes] : entries) writer.Add(name, bytes);
  return writer.Finish();
}

// The archive itself is sound and really holds a.txt, so a refusal comes from what the index says.
std::string WithIndex(const std::string& index) {
  return Zip({{"cardshell-bundle.json", index}, {"a.txt", "alpha"}});
}

class BundleDamageTest : public testsupport::EngineTest {};

// Every way the bytes can fail to be a bundle, made and loaded both ways: null, and the reason in
// the log (and the request's error).
TEST_F(BundleDamageTest, BytesThatAreNotAWholeBundleFailCleanlyWithTheirReason) {
  const std::string good = GoodBundle();
  const auto size = static_cast<std::uint32_t>(Noise(4000).size());
  std::string flipped = good;
  // The noise makes up most of the archive, so its middle lies in that entry's data; an XOR with a
  // non-zero value is certain to change the byte.
  flipped[flipped.size() / 2] ^= 0x5A;
  // The reasons start with "b", the label passed to both loads. The entry holds 4000 bytes, so
  // declaring 3999 or 4001 counts as damage, while 0xFFFFFFF0, which is 4294967280, is refused for
  // the declared total. Cutting 30 bytes off the end removes the record that closes a ZIP, which
  // takes at least 22.
  struct Case {
    const char* what;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"no zip at all", "just some text", "b: not a zip archive or damaged"},
      {"an empty file", "", "b: not a zip archive or damaged"},
      {"a zip that is not a bundle", Zip({{"a.txt", "alpha"}}), "b: not an asset bundle (no cardshell-bundle.json index)"},
      {"a flipped byte in an entry's data", flipped, "b: entry \"noise.txt\" is damaged"},
      {"the end cut off", good.substr(0, good.size() - 30), "b: not a zip archive or damaged"},
      {"cut in half", good.substr(0, good.size() / 2), "b: not a zip archive or damaged"},
      {"an entry declaring less than it holds", DeclaringSize(good, "noise.txt", size - 1),
       "b: entry \"noise.txt\" is damaged"},
      {"an entry declaring more than it holds", DeclaringSize(good, "noise.txt", size + 1),
       "b: entry \"noise.txt\" is damaged"},
      {"an entry declaring more than the engine takes", DeclaringSize(good, "noise.txt", 0xFFFFFFF0u),
       "b: the assets declare 4294967280 bytes, more than the engine takes"},
      {"an index that is not JSON", WithIndex("{"), "b: the bundle index is not a JSON object"},
      {"an index of another format", WithIndex(R"({"format": 2, "bundle": "x", "assets": {}})"),
       "b: the bundle index is not of format 1"},
      {"an index with a bad name", WithIndex(R"({"format": 1, "bundle": "../x", "assets": {}})"),
       "b: the bundle index has no valid \"bundle\" name"},
      {"an index naming a missing entry",
       WithIndex(R"({"format": 1, "bundle": "x", "assets": {"gone.txt": "engine.TextAsset"}})"),
       "b: the bundle index names \"gone.txt\", which the archive does not hold"},
      {"an index with an unknown type",
       WithIndex(R"({"format": 1, "bundle": "x", "assets": {"a.txt": "engine.Sound"}})"),
       "b: the bundle index gives \"a.txt\" an unknown type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case keeps earlier errors out of the comparison, which expects
    // exactly one line.
    LogCapture log;
    EXPECT_FALSE(AssetBundle::LoadFromMemory(c.bytes, "b"));
    // Checked before the asynchronous load starts, so that load cannot add to the log being
    // compared.
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.reason});
    auto request = AssetBundle::LoadFromMemoryAsync(c.bytes, "b");
    engine().workers().WaitUntilIdle();
    Frame();
    EXPECT_TRUE(request.isDone());
    EXPECT_FALSE(request.assetBundle());
    EXPECT_EQ(request.error(), c.reason);
  }
  EXPECT_TRUE(AssetBundle::LoadFromMemory(good)) << "the undamaged bundle loads";
}

TEST_F(BundleDamageTest, AnEntryThatIsNotOfItsKindLoadsAsNothingWithItsReason) {
  // Both entries are stored intact and merely hold the wrong content, so the bundle opens and the
  // fault appears when an asset is made.
  auto bundle = AssetBundle::LoadFromMemory(MakeBundle(
      "bad.unity3d", {{"bad.json", AssetKind::Template, "[1, 2"}, {"bad.png", AssetKind::Texture, "not a png"}}));
  ASSERT_TRUE(bundle);
  LogCapture log;
  // "bad" is the short name of both entries; the asked type selects bad.json here and bad.png in
  // the request below.
  EXPECT_FALSE(bundle->LoadAsset<TemplateAsset>("bad"));
  auto request = bundle->LoadAssetAsync("bad", *TypeRegistry::Instance().Of<Texture2D>());
  engine().workers().WaitUntilIdle();
  Frame();
  EXPECT_TRUE(request.isDone());
  EXPECT_FALSE(request.asset());
  EXPECT_EQ(request.error(), "bad.unity3d: asset \"bad.png\": not a readable image: unknown image type");
  auto errors = log.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  // Only the beginning is compared, because the details after the colon are the parser's own
  // wording.
  EXPECT_EQ(errors[0].rfind("bad.unity3d: asset \"bad.json\": not valid JSON: ", 0), 0u) << errors[0];
  EXPECT_EQ(errors[1], "bad.unity3d: asset \"bad.png\": not a readable image: unknown image type");
  // Loading as text skips the JSON parsing, so the failed template load does not stand in its way.
  EXPECT_TRUE(bundle->LoadAsset<TextAsset>("bad.json")) << "its bytes are still there";
}

}  // namespace
}  // namespace engine
