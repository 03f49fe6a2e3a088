#pragma once

#include <string>
#include <string_view>

#include "engine/object.h"

namespace engine {
class Type;
}

namespace Runtime {

// A component found by a "/"-separated path of child names below a target (each name a direct
// child, no deep search): absent when the path does not resolve or the object found has no
// component of the type. Types are named as the registry names them ("engine.Image", "Image").
class UIExtensions {
 public:
  static engine::Ref<engine::Component> GetComponentInPath(const engine::Component& target,
                                                           const std::string& path, const engine::Type& type);
  static engine::Ref<engine::Component> GetComponentInPath(const engine::Component& target,
                                                           const std::string& path,
                                                           std::string_view typeName);
  // A scene object, or its transform.
  static engine::Ref<engine::Component> GetComponentInPath(const engine::GameObject& target,
                                                           const std::string& path,
                                                           std::string_view typeName);
  template <class T>
  static engine::Ref<T> GetComponentInPath(const engine::GameObject& target, const std::string& path) {
    auto found = target.FindChild(path);
    return found ? found->GetComponent<T>() : nullptr;
  }
};

}  // namespace Runtime
