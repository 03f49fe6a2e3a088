#include "engine/type_registry.h"

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/slider.h"
#include "engine/template.h"
#include "engine/text.h"
#include "engine/type_builder.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// A component of the app's kind: plain fields, a getter/setter pair, a read-only property and a
// reference to another part of its template.
class Badge : public Component {
 public:
  int count = 0;
  std::string label;
  Ref<Text> caption;
  float scale() const { return scale_; }
  void setScale(float scale) { scale_ = scale; }
  int doubled() const { return count * 2; }

 private:
  float scale_ = 1;
};

class Unregistered : public Image {};
class Twin : public Component {};
class OtherTwin : public Component {};

class TypeRegistryTest : public testsupport::EngineTest {
 protected:
  TypeRegistryTest() {
    registry_.Register<Badge, Component>("Runtime.Badge")
        .Field("count", &Badge::count)
        .Field("label", &Badge::label)
        .Field("caption", &Badge::caption)
        .Property("scale", &Badge::scale, &Badge::setScale)
        .Property("doubled", &Badge::doubled);
    registry_.Register<Twin, Component>("Left.Twin");
    registry_.Register<OtherTwin, Component>("Right.Twin");
  }
  TypeRegistry& registry_ = TypeRegistry::Instance();
};

TEST_F(TypeRegistryTest, TypesAreKnownByFullNameLastNameAndCppTypeWithTheirBases) {
  const auto* image = registry_.Find("engine.Image");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(registry_.Find("Image"), image);
  EXPECT_EQ(registry_.Of<Image>(), image);
  EXPECT_EQ(image->name(), "Image");
  EXPECT_EQ(image->base(), registry_.Find("engine.Graphic"));
  EXPECT_TRUE(image->IsA(*registry_.Of<Component>()));
  EXPECT_TRUE(image->IsA(*registry_.Of<Object>()));
  EXPECT_FALSE(image->IsA(*registry_.Of<Text>()));
  EXPECT_EQ(registry_.Find("Runtime.Badge"), registry_.Of<Badge>());
  EXPECT_EQ(registry_.Find("Twin"), nullptr) << "a last name two types share names neither";
  EXPECT_NE(registry_.Find("Left.Twin"), registry_.Find("Right.Twin"));
  EXPECT_EQ(registry_.Find("Nope"), nullptr);
}

TEST_F(TypeRegistryTest, FactoryAndCastMakeAndRecogniseObjectsOfTheType) {
  const auto& image = *registry_.Of<Image>();
  auto made = image.Create();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<Image*>(made.get()), nullptr);
  EXPECT_EQ(image.Cast(made.get()), made.get());
  EXPECT_EQ(registry_.Of<Graphic>()->Cast(made.get()), made.get());
  EXPECT_EQ(registry_.Of<Text>()->Cast(made.get()), nullptr);
  EXPECT_FALSE(registry_.Of<Object>()->CanCreate()) << "abstract";
  EXPECT_FALSE(registry_.Of<GameObject>()->CanCreate()) << "only GameObject::Create makes scene objects";

  Unregistered derived;
  EXPECT_EQ(registry_.TypeOf(derived), &image)
      << "an unregistered type is seen as its nearest registered base";
  EXPECT_EQ(registry_.TypeOf(*made), &image);
}

TEST_F(TypeRegistryTest, RegisteringANameForAnotherTypeIsRefused) {
  EXPECT_THROW((registry_.Register<Twin, Component>("Runtime.Badge")), std::logic_error);
  EXPECT_THROW((registry_.Register<Badge, Component>("Runtime.Other")), std::logic_error);
  EXPECT_THROW((registry_.Register<Badge, Object>("Runtime.Badge")), std::logic_error) << "another base";
}

TEST_F(TypeRegistryTest, OneTableReadsWritesAndCopiesAndIncludesTheBasesProperties) {
  const auto& badge = *registry_.Of<Badge>();
  std::vector<std::string> names;
  badge.ForEachProperty([&](const Property& property) { names.push_back(property.name()); });
  EXPECT_EQ(names,
            (std::vector<std::string>{"name", "enabled", "count", "label", "caption", "scale", "doubled"}));

  auto object = GameObject::Create("Badge");
  auto first = object->AddComponent<Badge>();
  badge.FindProperty("count")->Set(*first, std::any(3));
  badge.FindProperty("scale")->Set(*first, std::any(2.5f));
  badge.FindProperty("name")->Set(*first, std::any(std::string("Renamed")));
  EXPECT_EQ(first->count, 3);
  EXPECT_EQ(first->scale(), 2.5f);
  EXPECT_EQ(object->name(), "Renamed");
  EXPECT_EQ(badge.FindProperty("doubled")->Get<int>(*first), 6);
  EXPECT_EQ(badge.FindProperty("enabled")->valueType(), typeid(bool));

  auto second = GameObject::Create("Copy")->AddComponent<Badge>();
  for (const char* name : {"count", "scale"}) badge.FindProperty(name)->Copy(*first, *second);
  EXPECT_EQ(second->count, 3);
  EXPECT_EQ(second->scale(), 2.5f);

  EXPECT_THROW(badge.FindProperty("doubled")->Set(*first, std::any(1)), std::logic_error) << "read-only";
  EXPECT_THROW(badge.FindProperty("count")->Set(*first, std::any(1.0)), std::bad_any_cast);
  Image image;
  EXPECT_THROW(badge.FindProperty("count")->Get(image), std::bad_cast) << "not a Badge";
  EXPECT_EQ(badge.FindProperty("missing"), nullptr);
}

TEST_F(TypeRegistryTest, TemplatesReadFieldsThroughTheTable) {
  auto root = Instantiate(nlohmann::json::parse(R"({
    "name": "Badge",
    "components": [
      {"type": "Runtime.Badge", "count": 4, "label": "new", "scale": 0.5, "enabled": false,
       "caption": {"ref": "Caption"}},
      {"type": "Slider", "value": 5, "maxValue": 10}
    ],
    "children": [{"name": "Caption", "components": [{"type": "engine.Text", "text": "hi", "color": [0, 1, 0, 1]}]}]
  })"),
                          nullptr);
  auto badge = root->GetComponent<Badge>();
  ASSERT_TRUE(badge);
  EXPECT_EQ(badge->count, 4);
  EXPECT_EQ(badge->label, "new");
  EXPECT_EQ(badge->scale(), 0.5f);
  EXPECT_FALSE(badge->enabled()) << "a base's property";
  EXPECT_EQ(badge->caption, root->FindChild("Caption")->GetComponent<Text>());
  EXPECT_EQ(badge->caption->text(), "hi");
  EXPECT_EQ(badge->caption->color(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(root->GetComponent<Slider>()->value(), 5.0f) << "the limits are read before the value they clamp";
}

struct BadField {
  const char* component;
  const char* message;
};

class BadFieldTest : public TypeRegistryTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadFieldTest, IsATemplateErrorNamingTheField) {
  auto tree =
      nlohmann::json::parse(R"({"children": [{"name": "Caption", "components": [{"type": "Image"}]}]})");
  tree["components"] = nlohmann::json::array({nlohmann::json::parse(GetParam().component)});
  try {
    Instantiate(tree, nullptr, "badge");
    FAIL() << "expected an error";
  } catch (const TemplateError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadFieldTest,
    ::testing::Values(
        BadField{R"({"type": "Badge", "count": "four"})", "a field of \"Badge\" is wrong: count: "},
        BadField{R"({"type": "Badge", "doubled": 2})", "doubled: the property \"doubled\" is read-only"},
        BadField{R"({"type": "Badge", "caption": {"ref": "Caption"}})",
                 "\"Caption\" has no component of the referenced type"},
        BadField{R"({"type": "Badge", "caption": {"ref": "Caption", "component": "Image"}})",
                 "\"Caption\" has no component of the referenced type"},
        BadField{R"({"type": "Badge", "caption": {"ref": "Caption", "component": "Nope"}})",
                 "\"Caption\" has no component \"Nope\""},
        BadField{R"({"type": "Graphic2"})", "unknown component type \"Graphic2\""},
        BadField{R"({"type": "GameObject"})", "unknown component type \"GameObject\""},
        BadField{R"({"type": "Twin"})", "unknown component type \"Twin\""}));

TEST_F(TypeRegistryTest, GetComponentByTypeNameGoesThroughTheRegistry) {
  auto object = GameObject::Create("Button");
  auto image = object->AddComponent<Image>();
  auto button = object->AddComponent<Button>();
  EXPECT_EQ(object->GetComponent("engine.Button"), button);
  EXPECT_EQ(object->GetComponent("Button"), button);
  EXPECT_EQ(object->GetComponent("Graphic"), image) << "a base type's name finds a derived component";
  EXPECT_EQ(object->GetComponent("Component"), image);
  EXPECT_EQ(object->GetComponent("Text"), nullptr);
  EXPECT_EQ(object->GetComponent("Nope"), nullptr);
  DestroyImmediate(image);
  EXPECT_EQ(object->GetComponent("Graphic"), nullptr);

  auto added = object->AddComponent(*TypeRegistry::Instance().Find("Runtime.Badge"));
  EXPECT_NE(dynamic_cast<Badge*>(added.get()), nullptr);
  EXPECT_EQ(object->GetComponent("Badge"), added);
  EXPECT_EQ(object->AddComponent(*TypeRegistry::Instance().Of<GameObject>()), nullptr) << "not a component";
}

}  // namespace
}  // namespace engine
