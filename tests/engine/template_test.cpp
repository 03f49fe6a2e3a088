/*
 * Builds object trees from JSON templates and checks the result, or the error and the absence of
 * leftovers when a template is bad. The fixture registers a component type with reference fields
 * and creates a canvas to serve as parent. Good templates are inspected through the returned root.
 * Bad ones run through two parameterised tests, one for the message and one for the clean-up.
 * Templates come either as parsed JSON or as files written to the resource directory and loaded by
 * name.
 */
#include "engine/template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/font/font.h"
#include "engine/graphic.h"
#include "engine/text.h"
#include "engine/type_builder.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// A component whose fields reference other parts of its template, and which records what its
// Awake saw: fields are read before anything wakes.
class Dialog : public Component {
 public:
  // Copies the sprite name at wake time, because looking at the reference later couldn't tell
  // whether it was already set when Awake ran.
  void Awake() override { titleAtAwake = title ? title->sprite() : "<none>"; }
  Ref<Image> title;
  Ref<GameObject> closeButton;
  std::string titleAtAwake;
};

class TemplateTest : public testsupport::EngineTest {
 protected:
  // Registration has to come before any template naming "Dialog" is built. The JSON key "close"
  // differs from the member it fills, closeButton.
  TemplateTest() {
    TypeRegistry::Instance()
        .Register<Dialog, Component>("Dialog")
        .Field("title", &Dialog::title)
        .Field("close", &Dialog::closeButton);
  }
  // The only root object in the scene, which the tests for failed builds rely on when they count
  // roots.
  GameObject* canvas_ = GameObject::Create("Canvas");
};

// The references are paths from the template's root. One picks a component on the object it names
// and the other takes the object itself. Both point at children listed after the component, so
// they can't be resolved until those children exist.
const char* kDialog = R"({
  "name": "UpdateTip",
  "sizeDelta": [600, 400],
  "components": [{"type": "Dialog", "title": {"ref": "Panel/Title", "component": "Image"}, "close": {"ref": "Close"}}],
  "children": [
    {"name": "Panel", "children": [{"name": "Title", "components": [{"type": "Image", "sprite": "title", "color": [1, 0, 0, 1]}]}]},
    {"name": "Close", "active": false, "scale": [2, 2, 1]}
  ]})";

TEST_F(TemplateTest, BuildsTheTreeUnderTheParentWithFieldsAndReferencesSetBeforeAwake) {
  auto root = Instantiate(nlohmann::json::parse(kDialog), canvas_, "GameUpgrade/UpdateTip");
  EXPECT_EQ(root->parent(), canvas_);
  EXPECT_EQ(root->transform().sizeDelta, (Vector2{600, 400}));
  auto dialog = root->GetComponent<Dialog>();
  ASSERT_NE(dialog, nullptr);
  // The string starts empty, so "title" proves that Awake ran, that the reference was set by then,
  // and that the image already had its sprite.
  EXPECT_EQ(dialog->titleAtAwake, "title");
  EXPECT_EQ(dialog->title->color(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(dialog->closeButton.get(), root->FindChild("Close"));
  // FindChild also finds inactive children, otherwise this would dereference null.
  EXPECT_FALSE(root->FindChild("Close")->activeSelf());
  EXPECT_EQ(root->FindChild("Close")->transform().localScale, (Vector3{2, 2, 1}));
  EXPECT_TRUE(root->activeInHierarchy());
}

// Enum fields are written as plain numbers: 1 is bold, 4 the middle centre anchor and 1 the
// overflowing wrap mode.
TEST_F(TemplateTest, ATextNamesItsFontAndLayout) {
  auto root = Instantiate(nlohmann::json::parse(R"({"components": [{"type": "Text", "text": "Hi",
      "font": "DejaVu Sans", "fontStyle": 1, "alignment": 4, "horizontalOverflow": 1, "lineSpacing": 1.5}]})"),
                          canvas_, "t");
  auto text = root->GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  // Compares addresses, so the text must use the very font object that Named returns for that
  // name.
  EXPECT_EQ(&text->font(), &Font::Named("DejaVu Sans"));
  EXPECT_EQ(text->fontStyle(), FontStyle::Bold);
  EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);
  EXPECT_EQ(text->horizontalOverflow(), HorizontalWrapMode::Overflow);
  EXPECT_FLOAT_EQ(text->lineSpacing(), 1.5f);
}

TEST_F(TemplateTest, ResourceTemplatesAreFoundByName) {
  // A resource name is its path below the resource directory without the .json ending.
  testsupport::WriteFile(resources_ / "GameUpgrade/UpdateTip.json", kDialog);
  auto root = InstantiateResource("GameUpgrade/UpdateTip", canvas_);
  EXPECT_EQ(root->name(), "UpdateTip");
}

// A faulty template and a fragment that its error message must contain.
struct BadTemplate {
  const char* text;
  const char* message;
};

class BadTemplateTest : public TemplateTest, public ::testing::WithParamInterface<BadTemplate> {};

TEST_P(BadTemplateTest, IsAClearErrorNamingTheTemplate) {
  testsupport::WriteFile(resources_ / "t.json", GetParam().text);
  try {
    InstantiateResource("t", canvas_);
    FAIL() << "expected an error";
  } catch (const TemplateError& e) {
    std::string what = e.what();
    // Searching backwards from index 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(what.rfind("template t: ", 0), 0u) << what;
    EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
  }
}

TEST_P(BadTemplateTest, LeavesNothingUnderTheParent) {
  testsupport::WriteFile(resources_ / "t.json", GetParam().text);
  EXPECT_THROW(InstantiateResource("t", canvas_), TemplateError);
  EXPECT_TRUE(canvas_->children().empty());
  // The one remaining root is the canvas, so a half-built tree was not left at the top of the
  // scene either.
  EXPECT_EQ(engine().world().activeScene().roots().size(), 1u) << "nor anything elsewhere";
}

// Each case breaks one rule, from syntax through field types to value ranges. Flags aren't
// converted from numbers, so "active": 0 is refused. The last case fails in a grandchild listed
// after a valid sibling, so whatever was built before the error has to be undone.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTemplateTest,
    ::testing::Values(
        BadTemplate{"{", "not valid JSON"}, BadTemplate{"[1]", "must be a JSON object"},
        BadTemplate{R"({"components": [{"type": "Nope"}]})", "unknown component type \"Nope\""},
        BadTemplate{
            R"({"components": [{"type": "Dialog", "title": {"ref": "Missing"}, "close": {"ref": ""}}]})",
            "\"Missing\" names no object"},
        BadTemplate{R"({"components": [{"type": "Image", "color": [1, 2]}]})",
                    "a field of \"Image\" is wrong"},
        BadTemplate{R"({"position": "up"})", "a transform field is wrong"},
        BadTemplate{R"({"components": [{"type": "Text", "font": "Nope"}]})", "no font named \"Nope\""},
        BadTemplate{R"({"components": [{"type": "Text", "alignment": 12}]})", "no text anchor 12"},
        BadTemplate{R"({"children": [3]})", "must be an object"},
        BadTemplate{R"({"active": "yes"})", "\"active\" must be true or false"},
        BadTemplate{R"({"children": [{"name": "Panel", "active": 0}]})", "\"active\" must be true or false"},
        BadTemplate{R"({"children": [{"name": "Panel", "components": [{"type": "Image"}]},
                                     {"name": "Late", "children": [{"components": [{"type": "Nope"}]}]}]})",
                    "unknown component type \"Nope\""}));

// The shared pointer keeps the object's memory alive after destruction, so the raw pointer can
// still be passed and the children read. With the canvas gone, the scene must have no roots at
// all, not one.
TEST_F(TemplateTest, ADestroyedParentIsAnErrorThatBuildsNothing) {
  auto canvasMemory = SharedFrom(*canvas_);  // as a caller's raw pointer would still see it
  DestroyImmediate(canvas_);
  EXPECT_THROW(Instantiate(nlohmann::json::parse(kDialog), canvas_, "t"), TemplateError);
  EXPECT_TRUE(canvasMemory->children().empty());
  EXPECT_TRUE(engine().world().activeScene().roots().empty());
}

// A missing file raises the same exception type as a malformed template, so callers can catch both
// together.
TEST_F(TemplateTest, MissingResourceIsAnError) {
  EXPECT_THROW(InstantiateResource("nothing", canvas_), TemplateError);
}

}  // namespace
}  // namespace engine
