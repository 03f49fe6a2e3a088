/*
 * Finds a component on an object that a path leads to below a target. The overloads differ only in
 * how the target and the type are given. Each reduces them to an object pointer and a type pointer
 * for InPath, which does the search and answers with an empty reference when a step fails.
 */
#include "lua/components/UIExtensions.h"

#include "engine/type_registry.h"

namespace Runtime {
namespace {

engine::Ref<engine::Component> InPath(const engine::GameObject* target, const std::string& path,
                                      const engine::Type* type) {
  // Tested before the target is dereferenced, so the overloads can pass on a component's missing
  // object or a null type unchecked.
  if (!engine::IsAlive(target) || !type) return nullptr;
  auto found = target->FindChild(path);
  return found ? found->GetComponent(*type) : nullptr;
}

const engine::GameObject* ObjectOf(const engine::Component& target) { return target.gameObject().get(); }

}  // namespace

engine::Ref<engine::Component> UIExtensions::GetComponentInPath(const engine::Component& target,
                                                                const std::string& path,
                                                                const engine::Type& type) {
  return InPath(ObjectOf(target), path, &type);
}

engine::Ref<engine::Component> UIExtensions::GetComponentInPath(const engine::Component& target,
                                                                const std::string& path,
                                                                std::string_view typeName) {
  return InPath(ObjectOf(target), path, engine::TypeRegistry::Instance().Find(typeName));
}

engine::Ref<engine::Component> UIExtensions::GetComponentInPath(const engine::GameObject& target,
                                                                const std::string& path,
                                                                std::string_view typeName) {
  return InPath(&target, path, engine::TypeRegistry::Instance().Find(typeName));
}

}  // namespace Runtime
