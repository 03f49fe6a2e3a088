#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/object.h"

namespace engine {

// A template that breaks its format: the message says which template and what is wrong.
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a component's field reader can ask while a template is instantiated: other objects and
// components of the same tree, by slash-separated path from the template's root ("" is the root).
class TemplateContext {
 public:
  TemplateContext(GameObject& root, std::string templateName) : root_(root), name_(std::move(templateName)) {}

  // {"ref": "Panel/Button"} gives that object; a missing object is an error.
  GameObject& Object(const nlohmann::json& ref) const;
  // {"ref": "Panel/Button", "component": "Image"} gives that object's component of the type.
  template <class T>
  T& ComponentOf(const nlohmann::json& ref) const {
    auto component = Object(ref).GetComponent<T>();
    if (!component) Fail("\"" + Path(ref) + "\" has no component of the referenced type");
    return *component;
  }
  [[noreturn]] void Fail(const std::string& what) const;

 private:
  static std::string Path(const nlohmann::json& ref);
  GameObject& root_;
  std::string name_;
};

// Component types by the name templates use, each with the reader of its fields.
class ComponentRegistry {
 public:
  using Reader = std::function<void(Component&, const nlohmann::json& fields, const TemplateContext&)>;
  using Adder = std::function<Component*(GameObject&)>;

  static ComponentRegistry& Instance();

  template <class T>
  void Register(const std::string& typeName,
                std::function<void(T&, const nlohmann::json&, const TemplateContext&)> read = {}) {
    types_[typeName] = {[](GameObject& object) -> Component* { return object.AddComponent<T>(); },
                        [read](Component& c, const nlohmann::json& fields, const TemplateContext& context) {
                          if (read) read(static_cast<T&>(c), fields, context);
                        }};
  }
  bool Has(const std::string& typeName) const { return types_.count(typeName) != 0; }

 private:
  friend class TemplateBuilder;
  struct Type {
    Adder add;
    Reader read;
  };
  ComponentRegistry();
  std::map<std::string, Type> types_;
};

// Builds the tree described by `tree` under `parent` (a root of the active scene when null).
// Fields are read before the new objects wake, so their Awake sees them set. Throws TemplateError.
Ref<GameObject> Instantiate(const nlohmann::json& tree, GameObject* parent,
                            const std::string& templateName = "template");
// The same for a built-in text resource holding a template ("GameUpgrade/UpdateTip").
Ref<GameObject> InstantiateResource(std::string_view name, GameObject* parent);

// Field helpers for readers: [x, y], [x, y, z] and [r, g, b, a] arrays.
Vector2 ReadVector2(const nlohmann::json& value);
Vector3 ReadVector3(const nlohmann::json& value);
Color ReadColor(const nlohmann::json& value);

}  // namespace engine
