#include <gtest/gtest.h>

#include <iterator>
#include <list>
#include <map>
#include <ranges>
#include <sstream>
#include <vector>

#include "engine/graphic.h"
#include "lua/components/CollectioncExtensionMethods.h"
#include "lua/components/EngineObjectExtention.h"
#include "support/engine_fixture.h"

namespace Runtime {
namespace {

using engine::GameObject;

class ExtensionMethodsTest : public testsupport::EngineTest {};

TEST_F(ExtensionMethodsTest, IsNullIsTrueForAbsentAndDestroyedObjects) {
  GameObject* object = GameObject::Create("o");
  auto image = object->AddComponent<engine::Image>();
  engine::Ref<GameObject> kept = object;
  EXPECT_FALSE(EngineObjectExtention::IsNull(object));
  EXPECT_FALSE(EngineObjectExtention::IsNull(image.get()));
  EXPECT_TRUE(EngineObjectExtention::IsNull(static_cast<engine::Object*>(nullptr)));
  // Destroyed at the end of the frame.
  engine::Destroy(object);
  EXPECT_FALSE(EngineObjectExtention::IsNull(kept));
  Frame();
  EXPECT_TRUE(EngineObjectExtention::IsNull(kept));
  EXPECT_TRUE(EngineObjectExtention::IsNull(image));
}

TEST_F(ExtensionMethodsTest, IsNullOrEmptyOnSizedCollections) {
  std::vector<int> empty, one{1};
  std::map<int, int> emptyMap, oneMap{{1, 1}};
  EXPECT_TRUE(CollectioncExtensionMethods::IsNullOrEmpty(&empty));
  EXPECT_FALSE(CollectioncExtensionMethods::IsNullOrEmpty(&one));
  EXPECT_TRUE(CollectioncExtensionMethods::IsNullOrEmpty(&emptyMap));
  EXPECT_FALSE(CollectioncExtensionMethods::IsNullOrEmpty(&oneMap));
  EXPECT_TRUE(CollectioncExtensionMethods::IsNullOrEmpty(static_cast<std::list<int>*>(nullptr)));
}

// A sequence with no count: the numbers of a stream, read as they are asked for.
struct Numbers {
  std::istream* in;
  std::istream_iterator<int> begin() const { return std::istream_iterator<int>(*in); }
  std::istream_iterator<int> end() const { return {}; }
};

TEST_F(ExtensionMethodsTest, IsNullOrEmptyOnSequencesTakesAtMostTheFirstElement) {
  static_assert(std::ranges::range<Numbers> && !std::ranges::sized_range<Numbers>);
  std::istringstream none(""), some("7 8");
  Numbers empty{&none}, two{&some};
  EXPECT_TRUE(CollectioncExtensionMethods::IsNullOrEmpty(&empty));
  EXPECT_FALSE(CollectioncExtensionMethods::IsNullOrEmpty(&two));
  int next = 0;
  some >> next;
  EXPECT_EQ(next, 8) << "only the first element was taken";
  EXPECT_TRUE(CollectioncExtensionMethods::IsNullOrEmpty(static_cast<Numbers*>(nullptr)));
}

}  // namespace
}  // namespace Runtime
