#pragma once

#include <lua.hpp>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/lua_bind/lua_callback.h"
#include "engine/lua_bind/lua_class.h"
#include "engine/lua_bind/lua_containers.h"
#include "engine/lua_bind/lua_shared.h"
#include "engine/lua_boundary.h"
#include "engine/value_convert.h"

namespace engine {

// C++ callables as bodies of bound functions (LuaBody): each argument is read from Lua through
// ValueConvert<V>::FromLua of its type (an engine object by reference or pointer, a value, a
// callback std::function, std::optional<V> for an argument that may be left out or nil), the
// result pushed through ValueConvert<R>::ToLua (void pushes nothing). A value that does not fit
// is the Lua error "bad argument #N to 'Name' (expected number, got string)". A member function
// takes its object as the first Lua argument (`obj:Method(...)`); arguments are numbered without
// it, as Lua's own library does.

namespace lua_invoke {

template <class... A>
struct Types {};

template <class F>
struct Traits;
template <class R, class... A>
struct Traits<R (*)(A...)> {
  using Result = R;
  using Args = Types<A...>;
};
template <class R, class C, class... A>
struct Traits<R (C::*)(A...)> {
  using Result = R;
  using Args = Types<C&, A...>;
};
template <class R, class C, class... A>
struct Traits<R (C::*)(A...) const> {
  using Result = R;
  using Args = Types<const C&, A...>;
};
// A lambda: its call operator, without its closure object.
template <class F>
struct LambdaTraits;
template <class R, class C, class... A>
struct LambdaTraits<R (C::*)(A...) const> {
  using Result = R;
  using Args = Types<A...>;
};
template <class R, class C, class... A>
struct LambdaTraits<R (C::*)(A...)> {
  using Result = R;
  using Args = Types<A...>;
};
template <class F, bool = std::is_class_v<F>>
struct Select : Traits<F> {};
template <class F>
struct Select<F, true> : LambdaTraits<decltype(&F::operator())> {};
template <class F>
using TraitsOf = Select<F>;

template <class T>
inline constexpr bool kIsObject = std::is_base_of_v<Object, std::remove_cvref_t<T>>;

template <class V>
const char* ObjectTypeName() {
  const Type* type = TypeRegistry::Instance().Of<V>();
  return type ? type->fullName().c_str() : "engine object";
}

// One argument, read and held for the call.
template <class A>
struct Held {
  using V = std::remove_cvref_t<A>;
  Held(lua_State* L, int index) : value(ValueConvert<V>::FromLua(L, index)) {}
  A get() { return std::forward<A>(value); }
  V value;
};
template <class A>
requires kIsObject<A>
struct Held<A> {
  using V = std::remove_cvref_t<A>;
  Held(lua_State* L, int index) : value(ValueConvert<V*>::FromLua(L, index)) {
    if (!value) ThrowLuaExpected(L, index, ObjectTypeName<V>());
  }
  A get() { return *value; }
  V* value;
};
// A class by reference: a host object's shared handle (lua_shared.h) when one is given, so a
// method changes the object itself; else a copy converted from the Lua value, for a class that has
// a value conversion (a list from a table).
template <class V>
concept LuaValue = requires(lua_State* L) {
  ValueConvert<V>::FromLua(L, 1);
};
template <class A>
requires(std::is_lvalue_reference_v<A>&& std::is_class_v<std::remove_cvref_t<A>> &&
         !kIsObject<A>) struct Held<A> {
  using V = std::remove_cvref_t<A>;
  Held(lua_State* L, int index) : shared(std::static_pointer_cast<V>(LuaTestShared(L, index, typeid(V)))) {
    if (shared) return;
    if constexpr (LuaValue<V>) {
      copy = ValueConvert<V>::FromLua(L, index);
    } else {
      ThrowLuaExpected(L, index,
                       LuaSharedClassOf<V>() ? LuaSharedClassOf<V>()->fullName.c_str() : "host object");
    }
  }
  A get() {
    if constexpr (LuaValue<V>) {
      return shared ? *shared : copy;
    } else {
      return *shared;
    }
  }
  std::shared_ptr<V> shared;
  std::conditional_t<LuaValue<V>, V, std::monostate> copy{};
};

[[noreturn]] void ThrowBadArgument(const std::string& function, int number, const std::exception& e);

template <class A>
Held<A> ReadArg(lua_State* L, int index, int number, const std::string& function) {
  try {
    return Held<A>(L, index);
  } catch (const std::exception& e) {
    ThrowBadArgument(function, number, e);
  }
}

template <class R>
int PushResult(lua_State* L, R&& result) {
  using V = std::remove_cvref_t<R>;
  if constexpr (kIsObject<R>) {
    ValueConvert<V*>::ToLua(L, &result);
  } else {
    ValueConvert<V>::ToLua(L, result);
  }
  return 1;
}

template <class F, class R, class... A, std::size_t... I>
int Call(lua_State* L, const F& f, const std::string& name, int selfCount, Types<A...>,
         std::index_sequence<I...>) {
  // Braced: the arguments are read in order.
  std::tuple<Held<A>...> held{
      ReadArg<A>(L, static_cast<int>(I) + 1, static_cast<int>(I) + 1 - selfCount, name)...};
  if constexpr (std::is_void_v<R>) {
    std::invoke(f, std::get<I>(held).get()...);
    return 0;
  } else {
    return PushResult<R>(L, std::invoke(f, std::get<I>(held).get()...));
  }
}

}  // namespace lua_invoke

// `f` as a body; `selfCount` is 1 when its first parameter is the object a method is called on.
template <class F>
LuaBody MakeLuaBody(std::string name, F f, int selfCount = 0) {
  using Traits = lua_invoke::TraitsOf<F>;
  return [f = std::move(f), name = std::move(name), selfCount](lua_State* L) {
    return [&]<class... A>(lua_invoke::Types<A...> args) {
      return lua_invoke::Call<F, typename Traits::Result>(L, f, name, selfCount, args,
                                                          std::index_sequence_for<A...>{});
    }(typename Traits::Args{});
  };
}

template <class R, class... A>
void ValueConvert<std::function<R(A...)>>::ToLua(lua_State* L, const std::function<R(A...)>& callback) {
  if (!callback) {
    lua_pushnil(L);
  } else if (const auto* fromLua = callback.template target<LuaCallback<R, A...>>()) {
    fromLua->function().Push(L);
  } else {
    PushLuaClosure(L, MakeLuaBody("callback", callback));
  }
}

}  // namespace engine
