#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ref.h"

namespace engine {

class Component;
class GameObject;

// The root objects of one loaded scene (or of the set kept across scene loads).
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }

 private:
  friend class World;
  friend class GameObject;
  friend struct Lifecycle;
  std::string name_;
  std::vector<std::shared_ptr<GameObject>> roots_;
};

// Scenes by name, the objects of the active scene and of the kept set, and the per-frame calls.
class World {
 public:
  using SceneBuilder = std::function<void()>;

  World();
  ~World();

  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return builders_.count(name) != 0; }
  // Replaces the active scene at the end of the current frame; the kept objects stay.
  void LoadScene(const std::string& name);
  // Loads at once (for start-up and tests).
  void LoadSceneNow(const std::string& name);
  const Scene& activeScene() const { return *active_; }
  const Scene& keptObjects() const { return *kept_; }

  // The first active object with that name, searched depth first from the roots.
  Ref<GameObject> Find(const std::string& name) const;
  // Every live, enabled component of type T on active objects, kept objects first.
  template <class T>
  std::vector<Ref<T>> FindObjectsOfType() const {
    std::vector<Ref<T>> found;
    for (auto& component : LiveComponents())
      if (auto* typed = dynamic_cast<T*>(component.get())) found.emplace_back(typed);
    return found;
  }

  void StartAndUpdate();
  void LateUpdate();
  // Calls OnGUI on the components listed for it (in the order they were attached) that are
  // started, active and enabled; the destroyed ones leave the list.
  void GuiPass();
  // Runs deferred destructions and a pending scene load.
  void EndFrame();
  void NotifyQuit();
  // Destroys every object at once (engine shutdown).
  void DestroyAll();

  // Used by objects.
  Scene& sceneForNewRoots() { return *active_; }
  Scene& keptScene() { return *kept_; }
  void ScheduleDestroy(GameObject* object);
  void ScheduleDestroy(Component* component);
  void AddGuiClient(const std::shared_ptr<Component>& component) { guiClients_.push_back(component); }

 private:
  std::vector<std::shared_ptr<Component>> LiveComponents() const;
  friend class LivePhase;
  // Appends every live, enabled component on active objects, kept objects first.
  void CollectLive(std::vector<Component*>& live) const;
  // Runs `hook` on every started, active and enabled component, in tree order.
  void CallStarted(void (Component::*hook)(), const char* name);
  void RunPendingDestructions();

  std::map<std::string, SceneBuilder> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> kept_;
  std::string pendingScene_;
  std::vector<std::weak_ptr<GameObject>> pendingObjects_;
  std::vector<std::weak_ptr<Component>> pendingComponents_;
  // The live components as the last phase listed them, with the Lifecycle::LiveVersion they
  // are true for: while nothing changes, the phases of every frame use them as they stand, so a
  // frame of many components lists them once at most and allocates nothing. Plain pointers:
  // nothing is freed while a phase runs (Lifecycle::BeginPhase), and any change that could free
  // one changes the version. Lent to the phase running; a phase inside it lists its own.
  struct LiveList {
    std::vector<Component*> components;
    std::uint64_t version = 0;
    bool valid = false;
    bool lent = false;
  };
  LiveList live_;
  std::vector<std::weak_ptr<Component>> guiClients_;
};

}  // namespace engine
