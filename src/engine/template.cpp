#include "engine/template.h"

#include <exception>
#include <vector>

#include "engine/asleep_tree.h"
#include "engine/engine.h"
#include "engine/json_parse.h"
#include "engine/property.h"
#include "engine/type_registry.h"

namespace engine {

using nlohmann::json;

class TemplateBuilder {
 public:
  explicit TemplateBuilder(std::string name) : name_(std::move(name)) {}

  Ref<GameObject> Build(const json& tree, GameObject* parent) {
    if (!tree.is_object()) Fail("the template must be a JSON object");
    // Nothing wakes before every field is read; a broken template leaves nothing behind.
    auto root = BuildAsleep(Name(tree), parent, Active(tree), [&](GameObject& root) {
      CreateTree(tree, root);
      TemplateContext context(root, name_);
      ReadFields(context);
    });
    if (!root) Fail("its parent \"" + parent->name() + "\" has been destroyed");
    return root;
  }

 private:
  // A component whose fields wait until the whole tree exists, so references resolve.
  struct Pending {
    Component* component;
    const Type* type;
    const json* fields;
  };

  [[noreturn]] void Fail(const std::string& what) const {
    throw TemplateError("template " + name_ + ": " + what);
  }

  std::string Name(const json& node) const {
    if (!node.contains("name")) return "GameObject";
    if (!node["name"].is_string()) Fail("\"name\" must be a text");
    return node["name"].get<std::string>();
  }

  bool Active(const json& node) const {
    if (!node.contains("active")) return true;
    if (!node["active"].is_boolean()) Fail("\"active\" must be true or false");
    return node["active"].get<bool>();
  }

  void CreateTree(const json& node, GameObject& object) {
    ReadTransform(node, object.transform());
    if (node.contains("components")) {
      if (!node["components"].is_array())
        Fail("\"components\" of \"" + object.name() + "\" must be an array");
      for (const auto& fields : node["components"]) AddComponent(fields, object);
    }
    if (node.contains("children")) {
      if (!node["children"].is_array()) Fail("\"children\" of \"" + object.name() + "\" must be an array");
      for (const auto& child : node["children"]) {
        if (!child.is_object()) Fail("every child of \"" + object.name() + "\" must be an object");
        auto created = GameObject::Create(Name(child), &object);
        if (!Active(child)) created->SetActive(false);
        CreateTree(child, *created);
      }
    }
  }

  void AddComponent(const json& fields, GameObject& object) {
    if (!fields.is_object() || !fields.contains("type") || !fields["type"].is_string())
      Fail("every component of \"" + object.name() + "\" needs a \"type\"");
    auto typeName = fields["type"].get<std::string>();
    const auto& registry = TypeRegistry::Instance();
    const auto* type = registry.Find(typeName);
    if (!type || !type->IsA(*registry.Of<Component>()) || !type->CanCreate())
      Fail("unknown component type \"" + typeName + "\"");
    pending_.push_back({object.AddComponent(*type), type, &fields});
  }

  void ReadTransform(const json& node, Transform& transform) {
    try {
      if (node.contains("position")) transform.localPosition = ReadVector3(node["position"]);
      if (node.contains("rotation")) transform.localEulerAngles = ReadVector3(node["rotation"]);
      if (node.contains("scale")) transform.localScale = ReadVector3(node["scale"]);
      if (node.contains("anchoredPosition"))
        transform.anchoredPosition = ReadVector2(node["anchoredPosition"]);
      if (node.contains("sizeDelta")) transform.sizeDelta = ReadVector2(node["sizeDelta"]);
      if (node.contains("anchorMin")) transform.anchorMin = ReadVector2(node["anchorMin"]);
      if (node.contains("anchorMax")) transform.anchorMax = ReadVector2(node["anchorMax"]);
      if (node.contains("pivot")) transform.pivot = ReadVector2(node["pivot"]);
    } catch (const std::exception& e) {
      Fail(std::string("a transform field is wrong: ") + e.what());
    }
  }

  void ReadFields(const TemplateContext& context) {
    for (auto& pending : pending_) {
      pending.type->ForEachProperty([&](const Property& property) {
        const auto& fields = *pending.fields;
        if (!fields.contains(property.name())) return;
        try {
          property.SetFromJson(*pending.component, fields[property.name()], context);
        } catch (const TemplateError&) {
          throw;
        } catch (const std::exception& e) {
          Fail("a field of \"" + fields["type"].get<std::string>() + "\" is wrong: " + property.name() +
               ": " + e.what());
        }
      });
    }
  }

  std::string name_;
  std::vector<Pending> pending_;
};

Ref<GameObject> Instantiate(const json& tree, GameObject* parent, const std::string& templateName) {
  TemplateBuilder builder(templateName);
  return builder.Build(tree, parent);
}

Ref<GameObject> InstantiateResource(std::string_view name, GameObject* parent) {
  std::string templateName(name);
  auto text = Engine::Get().app().LoadTextResource(name);
  if (!text) throw TemplateError("template " + templateName + ": no such resource");
  json tree;
  try {
    tree = ParseJson<json>(*text);
  } catch (const json::parse_error& e) {
    throw TemplateError("template " + templateName + ": not valid JSON: " + e.what());
  }
  return Instantiate(tree, parent, templateName);
}

}  // namespace engine
