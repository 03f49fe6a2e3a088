#pragma once

#include "engine/object.h"
#include "engine/recycle_scroll/list_params.h"
#include "engine/type_builder.h"

namespace Runtime {

// The kit's list parameters as properties of an adapter's registered type T (set by templates and
// Lua before the adapter starts): "itemTemplate", "content", "axis", "defaultItemSize", "spacing",
// "paddingStart", "paddingEnd", "loop".
template <class T>
engine::TypeBuilder<T>& AddListParams(engine::TypeBuilder<T>& type) {
  auto param = [&type](const char* name, auto member) {
    using V = std::remove_cvref_t<decltype(engine::RecyclingListParams{}.*member)>;
    type.Property(
        name, [member](const T& adapter) { return adapter.params().*member; },
        [member](T& adapter, V value) { adapter.params().*member = std::move(value); });
  };
  param("itemTemplate", &engine::RecyclingListParams::itemTemplate);
  param("content", &engine::RecyclingListParams::content);
  param("axis", &engine::RecyclingListParams::axis);
  param("defaultItemSize", &engine::RecyclingListParams::defaultItemSize);
  param("spacing", &engine::RecyclingListParams::spacing);
  param("paddingStart", &engine::RecyclingListParams::paddingStart);
  param("paddingEnd", &engine::RecyclingListParams::paddingEnd);
  param("loop", &engine::RecyclingListParams::loop);
  return type;
}

}  // namespace Runtime
