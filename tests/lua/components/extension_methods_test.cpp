#include <gtest/gtest.h>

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

// Sequences without a count: only the first element is asked for.
TEST_F(ExtensionMethodsTest, IsNullOrEmptyOnSequences) {
  std::vector<int> values{1, 2, 3};
  auto none = values | std::views::filter([](int v) { return v > 3; });
  auto some = values | std::views::filter([](int v) { return v > 1; });
  static_assert(!std::ranges::sized_range<decltype(none)>);
  EXPECT_TRUE(CollectioncExtensionMethods::IsNullOrEmpty(&none));
  EXPECT_FALSE(CollectioncExtensionMethods::IsNullOrEmpty(&some));
  std::istringstream input("7 8");
  auto stream = std::views::istream<int>(input);
  EXPECT_FALSE(CollectioncExtensionMethods::IsNullOrEmpty(&stream));
  int first = 0;
  input >> first;
  EXPECT_EQ(first, 8) << "only the first element was taken";
  EXPECT_TRUE(CollectioncExtensionMethods::IsNullOrEmpty(static_cast<decltype(none)*>(nullptr)));
}

}  // namespace
}  // namespace Runtime
