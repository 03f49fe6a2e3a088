#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {

class GameObject;
class Scene;
class Type;
struct Lifecycle;

// Position, rotation and scale, with the rectangle fields of UI objects.
struct Transform {
  Vector3 localPosition;
  Vector3 localEulerAngles;
  Vector3 localScale{1, 1, 1};
  Vector2 anchoredPosition;
  Vector2 sizeDelta;
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
};

// Base of every behaviour attached to a scene object. The engine calls the lifecycle hooks:
// Awake on creation, OnEnable, Start before the first Update, Update and LateUpdate once per frame,
// OnGUI once per frame for the types that ask for it (ReceiveGUI), OnDisable, OnDestroy, and
// OnApplicationQuit when the app quits.
class Component : public Object {
 public:
  Component();
  ~Component() override;

  // Absent when the component was constructed bare, without an object.
  Ref<GameObject> gameObject() const;
  Transform& transform() const;
  const std::string& name() const override;
  void setName(std::string name) override;
  bool alive() const final { return !destroyed() && gameObject_ != nullptr; }

  // As the component's own type, for holders of components.
  std::shared_ptr<Component> shared_from_this() { return SharedFrom<Component>(*this); }
  std::weak_ptr<Component> weak_from_this() {
    return std::static_pointer_cast<Component>(Object::weak_from_this().lock());
  }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Resumable routines hosted on this component. The first step runs inside the call.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& routine);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  // The immediate-mode GUI pass, after LateUpdate and the UI rebuild, while started, active and
  // enabled; only for components whose constructor called ReceiveGUI.
  virtual void OnGUI() {}

 protected:
  // For a type that overrides OnGUI: the world then lists the component for its GUI pass, so the
  // pass visits those components only.
  void ReceiveGUI() { receivesGUI_ = true; }

 private:
  friend class GameObject;
  friend class World;
  friend struct Lifecycle;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;
  bool receivesGUI_ = false;
};

// The engine's null test: a destroyed component, or one not attached to an object, counts as absent.
// These two are IsAlive(const Object*) without the virtual call, for the per-frame paths.
inline bool IsAlive(const Component* component) { return component && component->alive(); }

// A node of the scene. Objects without a parent are roots of the scene they were created in,
// or of the kept set when marked to survive scene loads.
class GameObject final : public Object {
 public:
  // Creates an object under `parent`, or as a root of the active scene. A destroyed parent is
  // refused as SetParent refuses it (logged): nothing is made and the result is absent.
  static Ref<GameObject> Create(const std::string& name, GameObject* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const override { return name_; }
  void setName(std::string name) override { name_ = std::move(name); }
  // A label scripts look objects up by; the main camera's object is tagged "MainCamera".
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Ref<GameObject> parent() const { return parent_; }
  // Null makes the object a root of the active scene. A parent that is the object itself, one
  // of its descendants or a destroyed object is refused (logged). When the move changes
  // activeInHierarchy, the components get the hooks SetActive gives them.
  void SetParent(GameObject* parent);
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  // A descendant by slash-separated path of names ("Panel/Button").
  Ref<GameObject> FindChild(const std::string& path) const;

  template <class T, class... Args>
  Ref<T> AddComponent(Args&&... args) {
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    Ref<T> ref(component.get());  // taken first: Awake may destroy the component
    Attach(std::move(component));
    return ref;
  }

  // A component of a registered type; absent when the type makes none.
  Ref<Component> AddComponent(const Type& type);

  template <class T>
  Ref<T> GetComponent() const {
    for (auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed()) return typed;
    return nullptr;
  }

  // The first component of the type named by its full name or its last part ("Image"), or of a
  // type derived from it, through the type registry.
  Ref<Component> GetComponent(std::string_view typeName) const;
  Ref<Component> GetComponent(const Type& type) const;

  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    std::vector<Ref<T>> out;
    for (auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed()) out.emplace_back(typed);
    return out;
  }

  template <class T>
  Ref<T> GetComponentInChildren() const {
    if (auto own = GetComponent<T>()) return own;
    for (auto& child : children_)
      if (auto found = child->GetComponentInChildren<T>()) return found;
    return nullptr;
  }

  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Component;
  friend struct Lifecycle;
  explicit GameObject(std::string name);
  void Attach(std::shared_ptr<Component> component);
  // Under `parent`, or a root of the active scene when null.
  static void Place(const std::shared_ptr<GameObject>& self, GameObject* parent);
  void Activate(Component& component);
  void PropagateActive(bool nowActive);
  void Detach();
  bool IsSelfOrAncestorOf(const GameObject& other) const;

  bool active_ = true;
  std::string name_;
  std::string tag_ = "Untagged";
  Transform transform_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // the owning root list when a root
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

inline bool IsAlive(const GameObject* object) { return object && !object->destroyed(); }

// Destruction at the end of the current frame, as the engine does it.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destruction now: OnDisable and OnDestroy run inside the call.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// Keeps the root of `object` across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
