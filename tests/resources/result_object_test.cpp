/*
 * Checks that a ResultObject gives its content only to a reader of the matching kind and null to
 * others, whether it holds nothing, bytes or an engine object.
 */
#include "resources/ResultObject.h"

#include <gtest/gtest.h>

#include "engine/object.h"
#include "support/engine_fixture.h"

namespace Runtime {
namespace {

class ResultObjectTest : public testsupport::EngineTest {};

TEST_F(ResultObjectTest, GivesEachKindOnlyToReadersOfThatKind) {
  ResultObject none;
  EXPECT_TRUE(none.IsNull());
  // A null byte pointer counts as no result, not as an empty buffer.
  EXPECT_EQ(ResultObject(std::shared_ptr<const Bytes>()).bytes(), nullptr);
  EXPECT_TRUE(ResultObject(std::shared_ptr<const Bytes>()).IsNull());

  ResultObject bytes(std::make_shared<const Bytes>(ToBytes("abc")));
  EXPECT_FALSE(bytes.IsNull());
  EXPECT_EQ(ToText(*bytes.bytes()), "abc");
  EXPECT_EQ(bytes.As<engine::GameObject>(), nullptr);

  auto object = engine::GameObject::Create("thing");
  ResultObject held{engine::Ref<engine::Object>(object.get())};
  EXPECT_EQ(held.As<engine::GameObject>(), object.get());
  EXPECT_EQ(held.As<engine::Component>(), nullptr);
  EXPECT_EQ(held.bytes(), nullptr);
  // The holder does not keep the object usable: once the engine destroys it, both the null test
  // and the typed read change.
  engine::DestroyImmediate(object.get());
  EXPECT_TRUE(held.IsNull()) << "a destroyed object reads as null";
  EXPECT_EQ(held.As<engine::GameObject>(), nullptr);
}

}  // namespace
}  // namespace Runtime
