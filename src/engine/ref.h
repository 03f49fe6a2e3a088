#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/engine_object.h"

namespace engine {

// A weak reference to an engine object that applies the engine's null test: once the object is
// destroyed (or, for a component, is attached to no scene object) the reference reads as absent,
// and no longer points at the object's memory. This is what the engine hands out, and what
// anything that keeps an object past the call at hand holds. It reads as a pointer for that call.
template <class T>
class Ref {
 public:
  using element_type = T;

  Ref() = default;
  Ref(std::nullptr_t) {}              // NOLINT: implicit, like a pointer
  Ref(T* target) : target_(target) {  // NOLINT: implicit, like the engine's object references
    if (target) life_ = target->Object::weak_from_this();
  }
  template <class U>
  requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other)
      : target_(other.target_), life_(other.life_) {}  // NOLINT: upcast

  // The object, or null when it is gone. Main thread only: the object cannot go between this
  // test and the caller's use.
  T* get() const { return target_ && !life_.expired() && IsAlive(target_) ? target_ : nullptr; }
  operator T*() const { return get(); }  // NOLINT: implicit, for the call at hand
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  // A base's reference to the same object as a derived one's.
  template <class U>
  requires(!std::is_same_v<U, T>) bool operator==(const Ref<U>& other) const { return get() == other.get(); }

 private:
  template <class>
  friend class Ref;
  T* target_ = nullptr;
  std::weak_ptr<const Object> life_;
};

template <class T>
bool IsAlive(const Ref<T>& ref) {
  return ref.get() != nullptr;
}

template <class V>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;

}  // namespace engine
