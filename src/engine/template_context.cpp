#include "engine/template_context.h"

namespace engine {

using nlohmann::json;

std::string TemplateContext::Path(const json& ref) {
  if (!ref.is_object() || !ref.contains("ref") || !ref["ref"].is_string()) return "";
  return ref["ref"].get<std::string>();
}

GameObject& TemplateContext::Object(const json& ref) const {
  if (!ref.is_object() || !ref.contains("ref") || !ref["ref"].is_string())
    Fail("a reference must be an object {\"ref\": \"path\"}");
  auto path = Path(ref);
  if (path.empty()) return root_;
  auto found = root_.FindChild(path);
  if (!found) Fail("reference to \"" + path + "\" names no object of the template");
  return *found;
}

Component* TemplateContext::NamedComponent(const GameObject& object, const json& ref) const {
  const auto& name = ref["component"];
  if (!name.is_string()) Fail("\"component\" of a reference must be a type name");
  auto component = object.GetComponent(name.get<std::string>());
  if (!component) Fail("\"" + Path(ref) + "\" has no component \"" + name.get<std::string>() + "\"");
  return component;
}

void TemplateContext::Fail(const std::string& what) const {
  throw TemplateError("template " + name_ + ": " + what);
}

}  // namespace engine
