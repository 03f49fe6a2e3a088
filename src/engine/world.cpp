#include "engine/world.h"

#include "engine/lifecycle.h"
#include "engine/log.h"
#include "engine/object.h"

namespace engine {

World::World() : active_(std::make_unique<Scene>("")), kept_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

World::~World() { DestroyAll(); }

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
  builders_[name] = std::move(builder);
}

void World::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    return;
  }
  pendingScene_ = name;
}

void World::LoadSceneNow(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    return;
  }
  auto old = active_->roots_;
  for (auto& root : old) Lifecycle::DestroyTree(*root);
  active_ = std::make_unique<Scene>(name);
  builders_[name]();
}

namespace {

GameObject* FindIn(const std::vector<std::shared_ptr<GameObject>>& objects, const std::string& name) {
  for (auto& object : objects) {
    if (!object->activeInHierarchy()) continue;
    if (object->name() == name) return object.get();
    if (auto* found = FindIn(object->children(), name)) return found;
  }
  return nullptr;
}

}  // namespace

Ref<GameObject> World::Find(const std::string& name) const {
  if (auto* found = FindIn(active_->roots_, name)) return found;
  return FindIn(kept_->roots_, name);
}

void World::CollectLive(std::vector<Component*>& live) const {
  for (const auto* scene : {kept_.get(), active_.get()})
    for (auto& root : scene->roots_) Lifecycle::CollectLive(*root, live);
}

std::vector<std::shared_ptr<Component>> World::LiveComponents() const {
  std::vector<Component*> live;
  CollectLive(live);
  std::vector<std::shared_ptr<Component>> owned;
  owned.reserve(live.size());
  for (auto* component : live) owned.push_back(component->shared_from_this());
  return owned;
}

// One phase over the live components: takes the world's list (listing them again unless nothing
// changed since it was made) and keeps what is destroyed meanwhile until the phase ends. Still is
// whether a listed component is still live: without any change since the listing it needs no check.
class LivePhase {
 public:
  explicit LivePhase(World& world) : list_(world.live_), owner_(!list_.lent) {
    Lifecycle::BeginPhase();
    if (owner_) {
      list_.lent = true;
      live_ = std::move(list_.components);
      if (list_.valid && list_.version == Lifecycle::LiveVersion()) {
        version_ = list_.version;
        return;
      }
    }
    live_.clear();
    world.CollectLive(live_);
    version_ = Lifecycle::LiveVersion();
  }
  ~LivePhase() {
    if (owner_) {
      // Kept for the next phase when this one changed nothing, else only for its capacity.
      list_.valid = Lifecycle::LiveVersion() == version_;
      list_.version = version_;
      if (!list_.valid) live_.clear();
      list_.components = std::move(live_);
      list_.lent = false;
    }
    Lifecycle::EndPhase();
  }
  LivePhase(const LivePhase&) = delete;
  LivePhase& operator=(const LivePhase&) = delete;

  const std::vector<Component*>& live() const { return live_; }
  bool Still(const Component& component) const {
    return Lifecycle::LiveVersion() == version_ || component.isActiveAndEnabled();
  }

 private:
  World::LiveList& list_;
  bool owner_;
  std::vector<Component*> live_;
  std::uint64_t version_ = 0;
};

void World::StartAndUpdate() {
  LivePhase phase(*this);
  for (auto* component : phase.live())
    if (!Lifecycle::IsStarted(*component) && phase.Still(*component)) Lifecycle::StartIfNeeded(*component);
  for (auto* component : phase.live())
    if (phase.Still(*component) && Lifecycle::IsStarted(*component))
      Lifecycle::Call(*component, &Component::Update, "Update");
}

void World::LateUpdate() { CallStarted(&Component::LateUpdate, "LateUpdate"); }

void World::GuiPass() {
  std::erase_if(guiClients_, [](const std::weak_ptr<Component>& weak) {
    auto component = weak.lock();
    return !component || component->destroyed();
  });
  // A copy: OnGUI may attach components that ask for the pass (they join the next one).
  auto clients = guiClients_;
  for (auto& weak : clients) {
    auto component = weak.lock();
    if (component && component->isActiveAndEnabled() && Lifecycle::IsStarted(*component))
      Lifecycle::Call(*component, &Component::OnGUI, "OnGUI");
  }
}

void World::CallStarted(void (Component::*hook)(), const char* name) {
  LivePhase phase(*this);
  for (auto* component : phase.live())
    if (phase.Still(*component) && Lifecycle::IsStarted(*component)) Lifecycle::Call(*component, hook, name);
}

void World::ScheduleDestroy(GameObject* object) {
  if (Lifecycle::IsPending(*object)) return;
  Lifecycle::MarkPending(*object);
  pendingObjects_.push_back(SharedFrom(*object));
}

void World::ScheduleDestroy(Component* component) {
  Lifecycle::MarkPending(*component);
  pendingComponents_.push_back(component->shared_from_this());
}

void World::RunPendingDestructions() {
  // Destruction may schedule more (OnDestroy destroying others): run until nothing is left.
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    auto components = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (auto& weak : components)
      if (auto component = weak.lock()) Lifecycle::DestroyComponent(*component);
    auto objects = std::move(pendingObjects_);
    pendingObjects_.clear();
    for (auto& weak : objects)
      if (auto object = weak.lock()) Lifecycle::DestroyTree(*object);
  }
}

void World::EndFrame() {
  RunPendingDestructions();
  if (!pendingScene_.empty()) {
    auto name = std::exchange(pendingScene_, {});
    LoadSceneNow(name);
  }
}

void World::NotifyQuit() {
  for (auto& component : LiveComponents())
    Lifecycle::Call(*component, &Component::OnApplicationQuit, "OnApplicationQuit");
}

void World::DestroyAll() {
  RunPendingDestructions();
  for (auto* scene : {active_.get(), kept_.get()}) {
    auto roots = scene->roots_;
    for (auto& root : roots) Lifecycle::DestroyTree(*root);
  }
}

}  // namespace engine
