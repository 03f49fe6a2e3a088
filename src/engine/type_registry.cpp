#include "engine/type_registry.h"

#include <stdexcept>

#include "engine/engine_object.h"
#include "engine/engine_types.h"

namespace engine {

std::string_view Type::name() const {
  std::string_view full = fullName_;
  auto dot = full.rfind('.');
  return dot == std::string_view::npos ? full : full.substr(dot + 1);
}

bool Type::IsA(const Type& other) const {
  for (const auto* type = this; type; type = type->base_)
    if (type == &other) return true;
  return false;
}

const Property* Type::FindProperty(std::string_view name) const {
  for (const auto* type = this; type; type = type->base_)
    for (const auto& property : type->properties_)
      if (property.name() == name) return &property;
  return nullptr;
}

void Type::ForEachProperty(const std::function<void(const Property&)>& visit) const {
  if (base_) base_->ForEachProperty(visit);
  for (const auto& property : properties_) visit(property);
}

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

TypeRegistry::TypeRegistry() { RegisterEngineTypes(*this); }

Type& TypeRegistry::Entry(std::string fullName, const std::type_info& cpp, const Type* base) {
  auto byCpp = byCpp_.find(cpp);
  auto byName = byFullName_.find(fullName);
  if (byCpp != byCpp_.end() || byName != byFullName_.end()) {
    if (byCpp == byCpp_.end() || byName == byFullName_.end() || byCpp->second != byName->second.get() ||
        byCpp->second->base_ != base)
      throw std::logic_error("the type \"" + fullName +
                             "\" is registered with another name, C++ type or base");
    byCpp->second->properties_.clear();
    return *byCpp->second;
  }
  auto type = std::unique_ptr<Type>(new Type(fullName, cpp));
  type->base_ = base;
  auto* entry = type.get();
  byCpp_[cpp] = entry;
  byName_[std::string(entry->name())].push_back(entry);
  byFullName_[std::move(fullName)] = std::move(type);
  return *entry;
}

const Type* TypeRegistry::Find(std::string_view name) const {
  if (auto full = byFullName_.find(name); full != byFullName_.end()) return full->second.get();
  auto last = byName_.find(name);
  return last != byName_.end() && last->second.size() == 1 ? last->second.front() : nullptr;
}

const Type* TypeRegistry::Of(const std::type_info& cpp) const {
  auto found = byCpp_.find(cpp);
  return found == byCpp_.end() ? nullptr : found->second;
}

namespace {

int Depth(const Type& type) {
  int depth = 0;
  for (const auto* base = type.base(); base; base = base->base()) ++depth;
  return depth;
}

}  // namespace

const Type* TypeRegistry::TypeOf(const Object& object) const {
  if (const auto* exact = Of(typeid(object))) return exact;
  // A type the app did not register (a test's component): its nearest registered base.
  const Type* best = nullptr;
  for (const auto& [name, type] : byFullName_)
    if (type->Cast(&object) && (!best || Depth(*type) > Depth(*best))) best = type.get();
  return best;
}

}  // namespace engine
