// Transforms: a view of the scene object they belong to, so a destroyed object's transform reads
// as absent too. Positions and sizes are value types (copies).
#include <stdexcept>
#include <string>

#include "engine/lua_bind/engine_bindings.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Binds one member of Transform as a readable and writable property. The getter returns the value
// by copy, so changing a component of what Lua received leaves the object as it was: a script has
// to assign the whole value back to reach the setter.
template <class V>
void Field(LuaClassBuilder<GameObject>& builder, const std::string& name, V Transform::*field) {
  // The member pointer is captured by value, because both closures outlive this call and run
  // whenever a script touches the property.
  builder.Accessor(
      name, [field](const GameObject& object) { return object.transform().*field; },
      [field](GameObject& object, V value) { object.transform().*field = value; });
}

// Indices count from zero. With three children, 0 to 2 give a view, while 3 and -1 throw with the
// index and the child count in the message. The sign is tested before the cast, so a negative
// index is never converted to a huge unsigned one.
TransformView ChildAt(const GameObject& object, int index) {
  const auto& children = object.children();
  if (index < 0 || static_cast<std::size_t>(index) >= children.size())
    throw std::out_of_range("child index " + std::to_string(index) + " out of range (childCount " +
                            std::to_string(children.size()) + ")");
  // The view holds a plain pointer and does not share ownership of the child.
  return {children[static_cast<std::size_t>(index)].get()};
}

}  // namespace

// The lookup by name happens on the first call and the reference is kept for the rest of the
// process, so the class must stay at one address. Pushing a TransformView goes through here.
const LuaClass& TransformClass() {
  static const LuaClass& cls = LuaClasses::Instance().Get("engine.Transform");
  return cls;
}

// The engine.Transform builder has to come first, since the engine.RectTransform builder at the
// end is handed the class that TransformClass looks up under that name.
void BindTransform() {
  // Bound over GameObject, so every getter, setter and method below receives the scene object and
  // reaches the transform through it.
  LuaClassBuilder<GameObject> transform("engine.Transform");
  Field(transform, "localPosition", &Transform::localPosition);
  Field(transform, "localEulerAngles", &Transform::localEulerAngles);
  Field(transform, "localScale", &Transform::localScale);
  Field(transform, "anchoredPosition", &Transform::anchoredPosition);
  Field(transform, "sizeDelta", &Transform::sizeDelta);
  Field(transform, "anchorMin", &Transform::anchorMin);
  Field(transform, "anchorMax", &Transform::anchorMax);
  Field(transform, "pivot", &Transform::pivot);
  // gameObject hands back the same object, this time under its own class. Assigning parent and
  // calling SetParent run the same call, and a view with a null object passes null on as the new
  // parent.
  transform.Accessor("name", &GameObject::name)
      .Accessor("gameObject", [](GameObject& object) { return &object; })
      .Accessor(
          "parent", [](const GameObject& object) { return TransformView{object.parent().get()}; },
          [](GameObject& object, TransformView parent) { object.SetParent(parent.object); })
      .Accessor("childCount",
                [](const GameObject& object) { return static_cast<int>(object.children().size()); })
      .Method("SetParent", [](GameObject& object, TransformView parent) { object.SetParent(parent.object); })
      // Where the object's UI rectangle lies in world space, where injected input is aimed.
      .Accessor("worldRect", [](GameObject& object) { return WorldRect(object); })
      .Accessor("worldCenter", [](GameObject& object) { return WorldRect(object).center(); })
      .Method("GetChild", ChildAt)
      .Method("Find", [](const GameObject& object, const std::string& path) {
        // The path is resolved by FindChild, and its result is wrapped so that Lua receives a
        // transform and not the scene object.
        return TransformView{object.FindChild(path).get()};
      });
  // Rectangle transforms are the same fields here.
  LuaClassBuilder<GameObject>("engine.RectTransform", &TransformClass());
}

}  // namespace engine
