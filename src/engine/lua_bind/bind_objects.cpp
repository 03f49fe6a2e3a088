// Objects, scene objects and components.
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/engine.h"
#include "engine/lua_bind/engine_bindings.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/world.h"

namespace engine {

namespace {

// A type named in Lua: by its class table or by its name.
std::string TypeName(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TTABLE && luaL_getmetafield(L, index, "__name") == LUA_TSTRING) {
    std::string name = lua_tostring(L, -1);
    lua_pop(L, 1);
    return name;
  }
  return LuaReadString(L, index);
}

// What GetComponent looks for: a component's type, or the object's transform, which is a view
// here rather than a component ("Transform", "RectTransform").
struct ComponentQuery {
  const Type* type = nullptr;
};

// A component found, or the transform asked for.
struct FoundComponent {
  Ref<Component> component;
  GameObject* transformOf = nullptr;
};

}  // namespace

LuaTypeArg ValueConvert<LuaTypeArg>::FromLua(lua_State* L, int index) {
  std::string name = TypeName(L, index);
  const Type* type = TypeRegistry::Instance().Find(name);
  if (!type) throw LuaConvertError("no registered type \"" + name + "\"");
  return {type};
}

template <>
struct ValueConvert<ComponentQuery> {
  static ComponentQuery FromLua(lua_State* L, int index) {
    std::string name = TypeName(L, index);
    for (const char* transform : {"Transform", "RectTransform", "engine.Transform", "engine.RectTransform"})
      if (name == transform) return {};
    return {ValueConvert<LuaTypeArg>::FromLua(L, index).type};
  }
};

template <>
struct ValueConvert<FoundComponent> {
  static void ToLua(lua_State* L, const FoundComponent& found) {
    if (found.transformOf)
      ValueConvert<TransformView>::ToLua(L, {found.transformOf});
    else
      LuaPushObject(L, found.component.get());
  }
};

namespace {

void DestroyObject(Object* object, bool now) {
  if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
    now ? DestroyImmediate(gameObject) : Destroy(gameObject);
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    now ? DestroyImmediate(component) : Destroy(component);
  } else if (object) {
    throw std::invalid_argument("only scene objects and components are destroyed from Lua");
  }
}

template <class Builder>
void DestroyStatics(Builder& builder) {
  builder.Static("Destroy", [](Object* object) { DestroyObject(object, false); })
      .Static("DestroyImmediate", [](Object* object) { DestroyObject(object, true); })
      .Static("DontDestroyOnLoad", [](GameObject* object) { DontDestroyOnLoad(object); });
}

FoundComponent GetComponent(GameObject& object, ComponentQuery query) {
  if (!query.type) return {nullptr, &object};
  return {object.GetComponent(*query.type)};
}

}  // namespace

void BindObjects() {
  LuaClassBuilder<Object> object;
  DestroyStatics(object);
  object.Accessor("instanceId", &Object::instanceId);

  LuaClassBuilder<GameObject> gameObject;
  DestroyStatics(gameObject);
  auto create = [](const std::string& name, std::optional<TransformView> parent) {
    return GameObject::Create(name, parent ? parent->object : nullptr);
  };
  gameObject.Static("Find", [](const std::string& name) { return Engine::Get().world().Find(name); })
      .Static("Create", create)
      .Static(
          "new",
          [create](std::optional<std::string> name) { return create(name.value_or("New Game Object"), {}); })
      .Method("SetActive", &GameObject::SetActive)
      .Accessor("activeSelf", &GameObject::activeSelf)
      .Accessor("activeInHierarchy", &GameObject::activeInHierarchy)
      .Accessor("tag", &GameObject::tag, &GameObject::setTag)
      .Method("CompareTag", &GameObject::CompareTag)
      .Accessor("transform", [](GameObject& object) { return TransformView{&object}; })
      .Method("GetComponent", GetComponent)
      .Method("AddComponent", [](GameObject& object, LuaTypeArg type) {
        static const Type& component = *TypeRegistry::Instance().Of<Component>();
        if (!type.type->IsA(component) || !type.type->CanCreate())
          throw std::invalid_argument(type.type->fullName() + " cannot be added as a component");
        return object.AddComponent(*type.type);
      });

  LuaClassBuilder<Component>()
      .Accessor("gameObject", &Component::gameObject)
      .Accessor("transform",
                [](const Component& component) { return TransformView{component.gameObject().get()}; })
      .Method("GetComponent", [](const Component& component, ComponentQuery query) {
        return GetComponent(*component.gameObject(), query);
      });
  LuaClassBuilder<GameObject>("engine.Transform").Method("GetComponent", GetComponent);

  LuaClassBuilder<void>("EngineObjectExtention").StaticBody("IsNull", [](lua_State* L) {
    lua_pushboolean(L, LuaIsNull(L, 1));
    return 1;
  });
}

}  // namespace engine
