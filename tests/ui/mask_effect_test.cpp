/*
 * Checks that the mask components write the mask's rectangle into the materials of the particle
 * systems below them. A resize triggers the write and a move does not, so the tests move the mask
 * afterwards and look whether the old numbers stay. Mask2DEffect writes at the resize and once
 * more a second later, while MaskEffect writes once. Particles builds a system and returns its
 * material, from which Written reads the four values back.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>

#include "engine/material.h"
#include "engine/particle_system.h"
#include "engine/ui_fixture.h"
#include "ui/Mask2DEffect.h"
#include "ui/MaskEffect.h"

namespace Runtime {
namespace {

using engine::GameObject;

// A mask 200 x 100 at (100, 50), with particle systems below it.
class MaskEffectTest : public engine::UiTest {
 protected:
  std::shared_ptr<engine::Material> Particles(GameObject* parent, const char* name) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<engine::ParticleSystem>();
    auto material = engine::Material::Create("Particles/Clipped");
    object->AddComponent<engine::ParticleSystemRenderer>()->setSharedMaterial(material.get());
    return material;
  }

  // minX, minY, maxX, maxY as written, or none.
  static std::optional<std::array<float, 4>> Written(const engine::Material& material) {
    // The first value stands for all four: once it is there, the others are read without a check.
    auto minX = material.GetFloat("_MinX");
    if (!minX) return std::nullopt;
    return std::array<float, 4>{*minX, *material.GetFloat("_MinY"), *material.GetFloat("_MaxX"),
                                *material.GetFloat("_MaxY")};
  }

  GameObject* mask = Box("Mask", canvas, {200, 100}, {100, 50});
};

TEST_F(MaskEffectTest, AMask2DEffectResizedOnceUpdatesItsParticlesAtOnceAndASecondLater) {
  mask->AddComponent<Mask2DEffect>();
  auto own = Particles(mask, "Own");
  // The second system sits one level further down, to show that the search goes beyond direct
  // children.
  GameObject* deep = GameObject::Create("Deep", mask);
  auto below = Particles(deep, "Below");
  Frame();
  EXPECT_FALSE(Written(*own)) << "no resize yet";
  // The mask grows about its centre at x = 100, so the edges are 100 - 150 = -50 and 100 + 150 =
  // 250.
  mask->transform().sizeDelta = {300, 100};
  Frame();
  EXPECT_EQ(Written(*own), (std::array<float, 4>{-50, 0, 250, 100}));
  EXPECT_EQ(Written(*below), Written(*own));
  // Moved, not resized: only the update a second after the resize sees it.
  mask->transform().anchoredPosition = {0, 0};
  Frame(0.5);
  EXPECT_EQ(Written(*own), (std::array<float, 4>{-50, 0, 250, 100}));
  // 0.5 and 0.51 add up to just over the second. The delayed update reads the mask where it is
  // now, so x runs from -150 to 150.
  Frame(0.51);
  EXPECT_EQ(Written(*own), (std::array<float, 4>{-150, -50, 150, 50}));
  // Another update would write -140, -40, 160, 60.
  mask->transform().anchoredPosition = {10, 10};
  Frames(120);
  EXPECT_EQ(Written(*own), (std::array<float, 4>{-150, -50, 150, 50})) << "once, not every second";
}

TEST_F(MaskEffectTest, AMaskEffectUpdatesOnceAndSkipsInactiveSystemsAndRenderersWithoutAMaterial) {
  mask->AddComponent<MaskEffect>();
  auto shown = Particles(mask, "Shown");
  auto hidden = Particles(mask, "Hidden");
  mask->FindChild("Hidden")->SetActive(false);
  // One system has a renderer without a material and the next has no renderer. Both must be passed
  // over without upsetting the update of the others.
  GameObject* bare = GameObject::Create("Bare", mask);
  bare->AddComponent<engine::ParticleSystem>();
  bare->AddComponent<engine::ParticleSystemRenderer>();
  GameObject::Create("Unrendered", mask)->AddComponent<engine::ParticleSystem>();
  mask->transform().sizeDelta = {200, 200};
  Frame();
  EXPECT_EQ(Written(*shown), (std::array<float, 4>{0, -50, 200, 150}));
  EXPECT_FALSE(Written(*hidden));
  mask->transform().anchoredPosition = {0, 0};
  // This is longer than the delay of Mask2DEffect, and a second write would show as -100, -100,
  // 100, 100.
  Frame(1.5);
  EXPECT_EQ(Written(*shown), (std::array<float, 4>{0, -50, 200, 150})) << "no second update";
}

TEST_F(MaskEffectTest, AParentsResizeIsTheMasksWhenItStretches) {
  GameObject* panel = Box("Panel", canvas, {200, 100});
  GameObject* stretched = GameObject::Create("Stretched", panel);
  // Anchors in opposite corners tie the mask's size to the panel's. Only the panel is resized
  // below, and its width of 400 about 0 gives -200 to 200.
  stretched->transform().anchorMin = {0, 0};
  stretched->transform().anchorMax = {1, 1};
  stretched->AddComponent<MaskEffect>();
  auto material = Particles(stretched, "Fx");
  panel->transform().sizeDelta = {400, 100};
  Frame();
  EXPECT_EQ(Written(*material), (std::array<float, 4>{-200, -50, 200, 50}));
}

}  // namespace
}  // namespace Runtime
