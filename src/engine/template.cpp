#include "engine/template.h"

#include <vector>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/json_parse.h"
#include "engine/slider.h"
#include "engine/text.h"

namespace engine {

using nlohmann::json;

// --- TemplateContext -------------------------------------------------------------------------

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

void TemplateContext::Fail(const std::string& what) const {
  throw TemplateError("template " + name_ + ": " + what);
}

// --- Field helpers ---------------------------------------------------------------------------

namespace {

std::vector<float> Numbers(const json& value, std::size_t count) {
  if (!value.is_array() || value.size() != count)
    throw std::invalid_argument("expected " + std::to_string(count) + " numbers");
  std::vector<float> out;
  for (const auto& n : value) {
    if (!n.is_number()) throw std::invalid_argument("expected numbers");
    out.push_back(n.get<float>());
  }
  return out;
}

}  // namespace

Vector2 ReadVector2(const json& value) {
  auto n = Numbers(value, 2);
  return {n[0], n[1]};
}

Vector3 ReadVector3(const json& value) {
  auto n = Numbers(value, 3);
  return {n[0], n[1], n[2]};
}

Color ReadColor(const json& value) {
  auto n = Numbers(value, 4);
  return {n[0], n[1], n[2], n[3]};
}

// --- Registry --------------------------------------------------------------------------------

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

namespace {

void ReadGraphic(Graphic& graphic, const json& fields) {
  if (fields.contains("color")) graphic.setColor(ReadColor(fields["color"]));
  if (fields.contains("raycastTarget")) graphic.setRaycastTarget(fields["raycastTarget"].get<bool>());
}

}  // namespace

ComponentRegistry::ComponentRegistry() {
  Register<Image>("Image", [](Image& image, const json& fields, const TemplateContext&) {
    ReadGraphic(image, fields);
    if (fields.contains("sprite")) image.setSprite(fields["sprite"].get<std::string>());
    if (fields.contains("fillAmount")) image.setFillAmount(fields["fillAmount"].get<float>());
  });
  Register<Text>("Text", [](Text& text, const json& fields, const TemplateContext&) {
    ReadGraphic(text, fields);
    if (fields.contains("text")) text.setText(fields["text"].get<std::string>());
    if (fields.contains("fontSize")) text.setFontSize(fields["fontSize"].get<int>());
  });
  Register<Button>("Button", [](Button& button, const json& fields, const TemplateContext&) {
    if (fields.contains("interactable")) button.setInteractable(fields["interactable"].get<bool>());
  });
  Register<Slider>("Slider", [](Slider& slider, const json& fields, const TemplateContext&) {
    slider.setLimits(fields.value("minValue", 0.0f), fields.value("maxValue", 1.0f));
    if (fields.contains("value")) slider.setValue(fields["value"].get<float>());
  });
}

// --- Instantiation ---------------------------------------------------------------------------

class TemplateBuilder {
 public:
  explicit TemplateBuilder(std::string name) : name_(std::move(name)) {}

  Ref<GameObject> Build(const json& tree, GameObject* parent) {
    if (!tree.is_object()) Fail("the template must be a JSON object");
    bool active = Active(tree);
    auto root = GameObject::Create(Name(tree), parent);
    root->SetActive(false);  // nothing wakes before every field is read
    try {
      CreateTree(tree, *root);
      TemplateContext context(*root, name_);
      ReadFields(context);
    } catch (...) {
      // A broken template leaves nothing behind; nothing of the tree has woken, so it goes
      // without a lifecycle call.
      DestroyImmediate(root);
      throw;
    }
    root->SetActive(active);
    return root;
  }

 private:
  struct Pending {
    Component* component;
    const ComponentRegistry::Type* type;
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
    auto& types = ComponentRegistry::Instance().types_;
    auto type = types.find(typeName);
    if (type == types.end()) Fail("unknown component type \"" + typeName + "\"");
    pending_.push_back({type->second.add(object), &type->second, &fields});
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
      try {
        pending.type->read(*pending.component, *pending.fields, context);
      } catch (const TemplateError&) {
        throw;
      } catch (const std::exception& e) {
        Fail("a field of \"" + (*pending.fields)["type"].get<std::string>() + "\" is wrong: " + e.what());
      }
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
