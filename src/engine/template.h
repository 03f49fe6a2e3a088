#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/template_context.h"
#include "engine/value_convert.h"

namespace engine {

// Builds the tree described by `tree` under `parent` (a root of the active scene when null).
// Components are named by registered type name and their fields are read through the type's
// property table (TypeRegistry), before the new objects wake, so their Awake sees them set.
// Throws TemplateError (also for a destroyed parent), leaving nothing behind.
Ref<GameObject> Instantiate(const nlohmann::json& tree, GameObject* parent,
                            const std::string& templateName = "template");
// The same for a built-in text resource holding a template ("GameUpgrade/UpdateTip").
Ref<GameObject> InstantiateResource(std::string_view name, GameObject* parent);

}  // namespace engine
