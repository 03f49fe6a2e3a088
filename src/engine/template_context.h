#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/object.h"

namespace engine {

// A template that breaks its format: the message says which template and what is wrong.
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What reading a field can ask while a template is instantiated: other objects and components
// of the same tree, by slash-separated path from the template's root ("" is the root).
class TemplateContext {
 public:
  TemplateContext(GameObject& root, std::string templateName) : root_(root), name_(std::move(templateName)) {}

  // {"ref": "Panel/Button"} gives that object; a missing object is an error.
  GameObject& Object(const nlohmann::json& ref) const;
  // {"ref": "Panel/Button"} gives that object's component of type T; with "component": "Image"
  // its component of the type so named, which must be a T.
  template <class T>
  T& ComponentOf(const nlohmann::json& ref) const {
    auto& object = Object(ref);
    auto* component =
        dynamic_cast<T*>(Named(ref) ? NamedComponent(object, ref) : object.GetComponent<T>().get());
    if (!component) Fail("\"" + Path(ref) + "\" has no component of the referenced type");
    return *component;
  }
  [[noreturn]] void Fail(const std::string& what) const;

 private:
  static std::string Path(const nlohmann::json& ref);
  static bool Named(const nlohmann::json& ref) { return ref.contains("component"); }
  Component* NamedComponent(const GameObject& object, const nlohmann::json& ref) const;
  GameObject& root_;
  std::string name_;
};

}  // namespace engine
