#include "engine/clone.h"

#include <exception>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/asleep_tree.h"
#include "engine/property.h"
#include "engine/type_registry.h"

namespace engine {
namespace {

class Cloner {
 public:
  explicit Cloner(const GameObject& original) : original_(original) {}

  Ref<GameObject> Build(GameObject* parent) {
    if (original_.destroyed()) Fail("the object has been destroyed");
    auto root = BuildAsleep(original_.name(), parent, original_.activeSelf(), [&](GameObject& root) {
      root_ = &root;
      CopyTree(original_, root);
      CopyFields();
    });
    if (!root) Fail("its parent \"" + parent->name() + "\" has been destroyed");
    return root;
  }

 private:
  // A copied component whose properties wait until the whole tree exists, so references to its
  // other parts find their counterparts.
  struct Pending {
    const Component* original;
    Component* copy;
    const Type* type;
  };

  [[noreturn]] void Fail(const std::string& what) const {
    throw TemplateError("clone of \"" + original_.name() + "\": " + what);
  }

  void CopyTree(const GameObject& from, GameObject& to) {
    counterparts_[&from] = &to;
    to.transform() = from.transform();
    for (const auto& component : from.components())
      if (!component->destroyed()) AddCopy(*component, to);
    for (const auto& child : from.children()) {
      // Under the original itself, the copy's root is one of the children it copies.
      if (child->destroyed() || child.get() == root_) continue;
      auto copy = GameObject::Create(child->name(), &to);
      copy->SetActive(child->activeSelf());
      CopyTree(*child, *copy);
    }
  }

  void AddCopy(const Component& original, GameObject& to) {
    const auto& registry = TypeRegistry::Instance();
    const auto* type = registry.TypeOf(original);
    // Its nearest registered base would make an object of another type.
    if (!type || registry.Of(typeid(original)) != type)
      Fail("a component of \"" + to.name() + "\" is of a type that is not registered" +
           (type ? " (derived from " + type->fullName() + ")" : ""));
    Ref<Component> copy = type->CanCreate() ? to.AddComponent(*type) : nullptr;
    if (!copy)
      Fail("the component type \"" + type->fullName() + "\" of \"" + to.name() + "\" makes no object");
    counterparts_[&original] = copy.get();
    pending_.push_back({&original, copy.get(), type});
  }

  void CopyFields() const {
    Property::Counterpart counterpart = [this](const Object& object) -> Object* {
      auto found = counterparts_.find(&object);
      return found == counterparts_.end() ? nullptr : found->second;
    };
    for (const auto& pending : pending_) {
      pending.type->ForEachProperty([&](const Property& property) {
        if (property.readOnly()) return;
        try {
          property.Copy(*pending.original, *pending.copy, counterpart);
        } catch (const std::exception& e) {
          Fail("a field of \"" + pending.type->fullName() + "\" on \"" + pending.copy->name() +
               "\" cannot be copied: " + property.name() + ": " + e.what());
        }
      });
    }
  }

  const GameObject& original_;
  const GameObject* root_ = nullptr;
  std::unordered_map<const Object*, Object*> counterparts_;
  std::vector<Pending> pending_;
};

}  // namespace

Ref<GameObject> Instantiate(const GameObject& original, GameObject* parent) {
  Cloner cloner(original);
  return cloner.Build(parent);
}

}  // namespace engine
