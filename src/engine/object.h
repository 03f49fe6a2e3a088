#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/routine.h"

namespace engine {

class GameObject;
class Scene;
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
// OnDisable, OnDestroy, and OnApplicationQuit when the app quits.
class Component : public std::enable_shared_from_this<Component> {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Null when the component was constructed bare, without an object.
  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  bool destroyed() const { return destroyed_; }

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

 private:
  friend class GameObject;
  friend class World;
  friend struct Lifecycle;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;
  bool destroyed_ = false;
  bool destroyPending_ = false;
};

// The engine's null test: a destroyed component, or one not attached to an object, counts as absent.
bool IsAlive(const Component* component);
bool IsAlive(const GameObject* object);

// A node of the scene. Objects without a parent are roots of the scene they were created in,
// or of the kept set when marked to survive scene loads.
class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  // Creates an object under `parent`, or as a root of the active scene.
  static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
  ~GameObject();

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool destroyed() const { return destroyed_; }

  Transform& transform() { return transform_; }
  GameObject* parent() const { return parent_; }
  void SetParent(GameObject* parent);
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  // A descendant by slash-separated path of names ("Panel/Button").
  GameObject* FindChild(const std::string& path) const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed_) return typed;
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed_) out.push_back(typed);
    return out;
  }

  template <class T>
  T* GetComponentInChildren() const {
    if (auto* own = GetComponent<T>()) return own;
    for (auto& child : children_)
      if (auto* found = child->GetComponentInChildren<T>()) return found;
    return nullptr;
  }

  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Component;
  friend struct Lifecycle;
  explicit GameObject(std::string name);
  void Attach(std::shared_ptr<Component> component);
  void Activate(Component& component);
  void PropagateActive(bool nowActive);
  void Detach();

  std::string name_;
  bool active_ = true;
  bool destroyed_ = false;
  bool destroyPending_ = false;
  Transform transform_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // the owning root list when a root
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

// Destruction at the end of the current frame, as the engine does it.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destruction now: OnDisable and OnDestroy run inside the call.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// Keeps the root of `object` across scene loads.
void DontDestroyOnLoad(GameObject* object);

// A weak reference that applies the engine's null test.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) {  // NOLINT: implicit, like the engine's object references
    if (target) ptr_ = std::static_pointer_cast<T>(SharedOf(target));
  }
  explicit operator bool() const { return get() != nullptr; }
  T* get() const {
    auto locked = ptr_.lock();
    return locked && IsAlive(locked.get()) ? locked.get() : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

 private:
  static std::shared_ptr<Component> SharedOf(Component* c) { return c->shared_from_this(); }
  static std::shared_ptr<GameObject> SharedOf(GameObject* o) { return o->shared_from_this(); }
  std::weak_ptr<T> ptr_;
};

}  // namespace engine
