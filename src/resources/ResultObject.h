#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/ref.h"
#include "resources/Bytes.h"

namespace Runtime {

// What a loader hands its callbacks: nothing, a file's bytes, or an engine object (a bundle or an
// asset). Readers ask for the kind they expect and get null for any other, so a bytes result is
// never taken for a bundle. An object is held as the engine's weak reference: once the object is
// destroyed (its bundle unloaded) the result reads as null.
class ResultObject {
 public:
  ResultObject() = default;
  ResultObject(std::nullptr_t) {}  // NOLINT: implicit, like a null object
  explicit ResultObject(std::shared_ptr<const Bytes> bytes) : value_(Held(std::move(bytes))) {}
  explicit ResultObject(engine::Ref<engine::Object> object) : value_(Held(std::move(object))) {}

  // Nothing, or an object that is gone.
  bool IsNull() const {
    if (auto* object = std::get_if<engine::Ref<engine::Object>>(&value_)) return !*object;
    return std::holds_alternative<std::monostate>(value_);
  }

  // The bytes, or null when the result is not bytes.
  std::shared_ptr<const Bytes> bytes() const {
    auto* held = std::get_if<std::shared_ptr<const Bytes>>(&value_);
    return held ? *held : nullptr;
  }

  // The object as a T (a bundle, an asset type), or null when it is none or is gone.
  template <class T>
  requires std::is_base_of_v<engine::Object, T> T* As() const {
    auto* held = std::get_if<engine::Ref<engine::Object>>(&value_);
    return held ? dynamic_cast<T*>(held->get()) : nullptr;
  }

 private:
  using Value = std::variant<std::monostate, std::shared_ptr<const Bytes>, engine::Ref<engine::Object>>;

  // A null pointer or an absent object is nothing.
  template <class T>
  static Value Held(T&& held) {
    if (!held) return std::monostate{};
    return Value(std::forward<T>(held));
  }

  Value value_;
};

}  // namespace Runtime
