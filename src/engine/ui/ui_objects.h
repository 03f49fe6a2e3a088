#pragma once

#include <string>

#include "engine/graphic.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/text.h"

namespace engine {

// Builders for scenes laid out in code: a UI object of a size at a position from its parent's
// centre, a plain coloured picture that lets taps through, and a label.
GameObject* UiObject(const std::string& name, GameObject* parent, Vector2 size, Vector2 position);
// Anchored to the parent's four edges: it covers the parent whatever its size.
GameObject* UiCover(const std::string& name, GameObject* parent);
Ref<Image> AddPlainImage(GameObject& object, const Color& color);
Ref<Text> AddLabel(GameObject& object, const std::string& text, int fontSize, const Color& color,
                   TextAnchor alignment = TextAnchor::MiddleCenter, FontStyle style = FontStyle::Normal);

}  // namespace engine
