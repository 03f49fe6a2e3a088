#pragma once

#include <any>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeinfo>

struct lua_State;

namespace engine {

class Object;
class TemplateContext;

// A value type's conversions to and from Lua (ValueConvert<V>::ToLua/FromLua).
struct PropertyLuaConversion {
  void (*push)(lua_State*, const std::any&) = nullptr;
  std::any (*read)(lua_State*, int index) = nullptr;
};

// One entry of a type's property table: a name, the type of its value, and how to read it, write
// it and write it from each outside source. Values pass as std::any holding exactly the value's
// type. The object given must be of the table's type (a std::bad_cast otherwise).
class Property {
 public:
  using Getter = std::function<std::any(const Object&)>;
  using Setter = std::function<void(Object&, const std::any&)>;
  using JsonReader = std::function<void(Object&, const nlohmann::json&, const TemplateContext&)>;
  // An object's counterpart in a copy of the tree it belongs to; null for an object outside it.
  using Counterpart = std::function<Object*(const Object&)>;
  // For a value that refers to an object (a Ref<T>): the same value referring to the object's
  // counterpart, or the value as it is when the object has none.
  using Retarget = std::function<std::any(const std::any&, const Counterpart&)>;
  using LuaConversion = PropertyLuaConversion;

  Property(std::string name, const std::type_info& valueType, Getter get, Setter set, JsonReader fromJson,
           Retarget retarget = nullptr, LuaConversion lua = {})
      : name_(std::move(name)),
        valueType_(&valueType),
        get_(std::move(get)),
        set_(std::move(set)),
        fromJson_(std::move(fromJson)),
        retarget_(std::move(retarget)),
        lua_(lua) {}

  const std::string& name() const { return name_; }
  const std::type_info& valueType() const { return *valueType_; }
  bool readOnly() const { return !set_; }

  std::any Get(const Object& object) const { return get_(object); }
  template <class V>
  V Get(const Object& object) const {
    return std::any_cast<V>(get_(object));
  }
  // Throws std::logic_error for a read-only property, std::bad_any_cast for a value of another type.
  void Set(Object& object, const std::any& value) const;
  // The value described by a template's JSON; throws when it does not fit.
  void SetFromJson(Object& object, const nlohmann::json& value, const TemplateContext& context) const;
  // Pushes the value onto L's stack.
  void PushLua(lua_State* L, const Object& object) const { lua_.push(L, get_(object)); }
  // The value at `index` of L's stack; throws when it does not fit (LuaConvertError) or the
  // property is read-only.
  void SetFromLua(Object& object, lua_State* L, int index) const;
  // From one object of the type to another (cloning). With `counterpart`, a reference to an
  // object of the copied tree is made to refer to that object's counterpart in the copy.
  void Copy(const Object& from, Object& to, const Counterpart& counterpart = nullptr) const;

 private:
  void RequireWritable() const;

  std::string name_;
  const std::type_info* valueType_;
  Getter get_;
  Setter set_;
  JsonReader fromJson_;
  Retarget retarget_;
  LuaConversion lua_;
};

}  // namespace engine
