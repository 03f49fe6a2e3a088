#pragma once

#include <memory>
#include <string>

namespace engine {

// The root of everything the engine can destroy or hand to scripts: scene objects, components,
// assets and bundles. Objects are owned through shared_ptr (a scene object owns its children and
// components), so a Ref<T> can watch one without keeping it.
class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Kept by the derived type: a component's name is its scene object's.
  virtual const std::string& name() const = 0;
  virtual void setName(std::string name) = 0;
  // Unique among the objects of one process run.
  int instanceId() const { return instanceId_; }
  bool destroyed() const { return destroyed_; }
  // The engine's null test for this object; a component also needs a scene object.
  virtual bool alive() const { return !destroyed_; }

 protected:
  Object();
  // Destruction proper is the derived type's (a scene object's tree, a bundle's assets); this is
  // its last step, after which every Ref to the object reads as absent.
  void MarkDestroyed() { destroyed_ = true; }
  bool destroyPending() const { return destroyPending_; }
  void MarkDestroyPending() { destroyPending_ = true; }

 private:
  // Only what the per-frame paths read lives here, so a component's hot fields share its first
  // cache line.
  int instanceId_;
  bool destroyed_ = false;
  bool destroyPending_ = false;
};

inline bool IsAlive(const Object* object) { return object && object->alive(); }

// shared_from_this as the object's own type.
template <class T>
std::shared_ptr<T> SharedFrom(T& object) {
  return std::static_pointer_cast<T>(object.Object::shared_from_this());
}

}  // namespace engine
