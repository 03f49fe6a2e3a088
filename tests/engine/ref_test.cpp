#include "engine/ref.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/object.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class RefTest : public testsupport::EngineTest {};

TEST_F(RefTest, WhatTheEngineHandsOutReadsAsAbsentOnceDestroyedImmediately) {
  auto root = GameObject::Create("Canvas");
  auto panel = GameObject::Create("Panel", root);
  auto image = panel->AddComponent<Image>();
  auto found = root->FindChild("Panel");
  auto byName = engine().world().Find("Panel");
  auto component = panel->GetComponent<Image>();
  auto inChildren = root->GetComponentInChildren<Image>();
  auto owner = image->gameObject();
  auto parent = panel->parent();
  EXPECT_EQ(found, panel);
  EXPECT_EQ(owner, panel);
  EXPECT_EQ(parent, root);

  DestroyImmediate(root);
  // The objects' memory is gone by now: the references must not look at it (AddressSanitizer
  // reports any read).
  EXPECT_FALSE(root);
  EXPECT_FALSE(panel);
  EXPECT_FALSE(image);
  EXPECT_FALSE(found);
  EXPECT_FALSE(byName);
  EXPECT_FALSE(component);
  EXPECT_FALSE(inChildren);
  EXPECT_FALSE(owner);
  EXPECT_FALSE(parent);
  EXPECT_EQ(image.get(), nullptr);
  EXPECT_TRUE(image == nullptr);
}

class DestroysItselfOnAwake : public Component {
 public:
  void Awake() override { DestroyImmediate(this); }
};

TEST_F(RefTest, AComponentThatDestroysItselfWhileBeingAddedIsHandedOutAbsent) {
  auto object = GameObject::Create("o");
  auto component = object->AddComponent<DestroysItselfOnAwake>();
  EXPECT_FALSE(component);
  EXPECT_TRUE(object->components().empty());
}

// A stand-in for the assets and bundles to come: an object outside the scene, destroyed by its
// owner.
class Sprite : public Object {
 public:
  explicit Sprite(std::string name) : name_(std::move(name)) {}
  const std::string& name() const override { return name_; }
  void setName(std::string name) override { name_ = std::move(name); }
  void Unload() { MarkDestroyed(); }

 private:
  std::string name_;
};

TEST_F(RefTest, EveryObjectHasANameAnInstanceIdAndTheNullTest) {
  auto sprite = std::make_shared<Sprite>("logo");
  Ref<Sprite> ref(sprite.get());
  Ref<Object> asObject = ref;
  EXPECT_EQ(ref->name(), "logo");
  EXPECT_TRUE(IsAlive(sprite.get()));
  EXPECT_TRUE(asObject);

  auto object = GameObject::Create("Panel");
  auto image = object->AddComponent<Image>();
  std::set<int> ids{sprite->instanceId(), object->instanceId(), image->instanceId()};
  EXPECT_EQ(ids.size(), 3u) << "instance ids are unique";
  EXPECT_EQ(image->name(), "Panel") << "a component's name is its object's";
  image->setName("Renamed");
  EXPECT_EQ(object->name(), "Renamed");

  sprite->Unload();
  EXPECT_TRUE(sprite->destroyed());
  EXPECT_FALSE(IsAlive(sprite.get()));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(asObject);
  sprite.reset();
  EXPECT_FALSE(ref) << "and once freed";
}

TEST_F(RefTest, AReferenceToAComponentAppliesTheComponentNullTestThroughTheRoot) {
  auto bare = std::make_shared<Image>();
  Ref<Object> bareRef(bare.get());
  EXPECT_FALSE(bareRef) << "a component attached to no object is absent";

  auto image = GameObject::Create("o")->AddComponent<Image>();
  Ref<Object> asObject = image;
  EXPECT_TRUE(asObject);
  DestroyImmediate(image);
  EXPECT_FALSE(asObject);
}

}  // namespace
}  // namespace engine
