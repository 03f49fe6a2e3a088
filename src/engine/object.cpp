#include "engine/object.h"

#include <algorithm>
#include <exception>

#include "engine/engine.h"
#include "engine/lifecycle.h"
#include "engine/log.h"
#include "engine/type_registry.h"

namespace engine {

// --- Component -------------------------------------------------------------------------------

Component::Component() = default;
Component::~Component() = default;

Ref<GameObject> Component::gameObject() const { return gameObject_; }

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const {
  static const std::string none;
  return gameObject_ ? gameObject_->name() : none;
}

void Component::setName(std::string name) {
  if (gameObject_) gameObject_->setName(std::move(name));
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Lifecycle::Touch();
  if (!IsAlive(this) || !gameObject_->activeInHierarchy()) return;
  if (enabled) {
    Lifecycle::Enable(*this);
  } else {
    Lifecycle::Disable(*this);
  }
}

bool Component::isActiveAndEnabled() const {
  return IsAlive(this) && enabled_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!IsAlive(this) || !gameObject_->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object is inactive or missing");
    return Engine::Get().scheduler().Start(*this, Routine());
  }
  return Engine::Get().scheduler().Start(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& routine) {
  Engine::Get().scheduler().Stop(routine.state());
}

void Component::StopAllCoroutines() { Engine::Get().scheduler().StopAll(this); }

// --- GameObject ------------------------------------------------------------------------------

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

namespace {

void LogRefusedParent(const std::string& name, const GameObject& parent, const char* because) {
  Log::Error("\"" + name + "\" cannot be put under \"" + parent.name() + "\", " + because);
}

}  // namespace

Ref<GameObject> GameObject::Create(const std::string& name, GameObject* parent) {
  if (parent && !IsAlive(parent)) {
    LogRefusedParent(name, *parent, "which has been destroyed");
    return nullptr;
  }
  std::shared_ptr<GameObject> object(new GameObject(name));
  Place(object, parent);
  return object.get();
}

void GameObject::Place(const std::shared_ptr<GameObject>& self, GameObject* parent) {
  Lifecycle::Touch();
  if (parent) {
    self->parent_ = parent;
    parent->children_.push_back(self);
  } else {
    auto& scene = Engine::Get().world().sceneForNewRoots();
    self->scene_ = &scene;
    scene.roots_.push_back(self);
  }
}

bool GameObject::activeInHierarchy() const {
  return active_ && !destroyed() && (!parent_ || parent_->activeInHierarchy());
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  bool wasActive = activeInHierarchy();
  active_ = active;
  Lifecycle::Touch();
  bool nowActive = activeInHierarchy();
  if (wasActive != nowActive) PropagateActive(nowActive);
}

void GameObject::PropagateActive(bool nowActive) {
  auto components = components_;
  for (auto& component : components) {
    if (component->destroyed()) continue;
    if (nowActive) {
      Activate(*component);
    } else {
      if (component->enabled_) Lifecycle::Disable(*component);
      component->StopAllCoroutines();
    }
  }
  auto children = children_;
  for (auto& child : children)
    if (child->active_) child->PropagateActive(nowActive);
}

void GameObject::Activate(Component& component) {
  if (!component.awoken_) {
    component.awoken_ = true;
    Lifecycle::Call(component, &Component::Awake, "Awake");
  }
  if (component.enabled_ && IsAlive(&component) && activeInHierarchy()) Lifecycle::Enable(component);
}

void GameObject::Attach(std::shared_ptr<Component> component) {
  component->gameObject_ = this;
  components_.push_back(component);
  Lifecycle::Touch();
  if (component->receivesGUI_) Engine::Get().world().AddGuiClient(component);
  if (activeInHierarchy()) Activate(*component);
}

Ref<Component> GameObject::AddComponent(const Type& type) {
  auto component = std::dynamic_pointer_cast<Component>(type.Create());
  if (!component) return nullptr;
  Ref<Component> ref(component.get());  // taken first: Awake may destroy the component
  Attach(std::move(component));
  return ref;
}

Ref<Component> GameObject::GetComponent(std::string_view typeName) const {
  const auto* type = TypeRegistry::Instance().Find(typeName);
  return type ? GetComponent(*type) : nullptr;
}

Ref<Component> GameObject::GetComponent(const Type& type) const {
  for (auto& component : components_)
    if (!component->destroyed() && type.Cast(component.get())) return component.get();
  return nullptr;
}

bool GameObject::IsSelfOrAncestorOf(const GameObject& other) const {
  for (const auto* object = &other; object; object = object->parent_)
    if (object == this) return true;
  return false;
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_ && (parent || scene_)) return;
  if (!IsAlive(this)) return;
  // Under itself or a descendant the object would leave the scene in a cycle that owns itself.
  if (parent && (!IsAlive(parent) || IsSelfOrAncestorOf(*parent))) {
    LogRefusedParent(name(), *parent,
                     IsAlive(parent) ? "which is the object itself or one of its descendants"
                                     : "which has been destroyed");
    return;
  }
  bool wasActive = activeInHierarchy();
  auto self = SharedFrom(*this);
  Detach();
  Place(self, parent);
  // Under a parent of another activity the object turns on or off as SetActive would turn it.
  if (bool nowActive = activeInHierarchy(); nowActive != wasActive) PropagateActive(nowActive);
}

void GameObject::Detach() {
  auto remove = [this](std::vector<std::shared_ptr<GameObject>>& list) {
    std::erase_if(list, [this](const auto& o) { return o.get() == this; });
  };
  if (parent_) remove(parent_->children_);
  if (scene_) remove(scene_->roots_);
  parent_ = nullptr;
  scene_ = nullptr;
  Lifecycle::Touch();
}

Ref<GameObject> GameObject::FindChild(const std::string& path) const {
  auto slash = path.find('/');
  auto head = path.substr(0, slash);
  for (auto& child : children_) {
    if (child->destroyed() || child->name() != head) continue;
    if (slash == std::string::npos) return child.get();
    if (auto found = child->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// --- Destruction -----------------------------------------------------------------------------

void Destroy(GameObject* object) {
  if (IsAlive(object)) Engine::Get().world().ScheduleDestroy(object);
}

void Destroy(Component* component) {
  if (IsAlive(component)) Engine::Get().world().ScheduleDestroy(component);
}

void DestroyImmediate(GameObject* object) {
  if (!IsAlive(object)) return;
  auto keep = object->shared_from_this();
  Lifecycle::DestroyTree(*object);
}

void DestroyImmediate(Component* component) {
  if (!IsAlive(component)) return;
  auto keep = component->shared_from_this();
  Lifecycle::DestroyComponent(*component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!IsAlive(object)) return;
  while (object->parent()) object = object->parent();
  auto& kept = Engine::Get().world().keptScene();
  Lifecycle::MoveRoot(*object, kept);
}

}  // namespace engine
