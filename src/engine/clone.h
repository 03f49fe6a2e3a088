#pragma once

#include "engine/object.h"
#include "engine/template_context.h"

namespace engine {

// A copy of a live scene object's tree under `parent` (a root of the active scene when null):
// names, active flags, transforms, children in order, and each component made through the type
// registry for its type, with every writable property of the type's table copied, its bases'
// first. A reference to an object or component of the original tree refers to its counterpart in
// the copy; one to anything else is kept. The copy wakes as a template's tree does: every field is
// set before Awake, and the parts that are inactive stay asleep. The original is left as it was.
// Throws TemplateError ("clone of \"Name\": ...") for a destroyed original or parent, a component
// of a type that is not registered or makes no object, or a property that cannot be copied,
// leaving nothing behind.
Ref<GameObject> Instantiate(const GameObject& original, GameObject* parent);

}  // namespace engine
