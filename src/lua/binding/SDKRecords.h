/*
 * Describes the sign-in structs as lists of Lua key and member pointer, from which
 * LuaRecordConvert does the copying. A callback record contains a UserInfo, so converting one goes
 * on to use the UserInfo specialisation as well.
 */
#pragma once

#include <tuple>

#include "engine/lua_bind/lua_record.h"
#include "sdk/ZanuSDKAuthRecords.h"
#include "sdk/ZanuSDKAuth_App.h"

// The sign-in records are Lua tables of their fields, copied both ways.
namespace engine {

// Stands ahead of the callback records because C++ requires a specialisation to be declared before
// anything uses it implicitly.
template <>
struct ValueConvert<ZanuSDK::UserInfo> : LuaRecordConvert<ZanuSDK::UserInfo> {
  static auto Fields() {
    using U = ZanuSDK::UserInfo;
    return std::tuple{LuaField("userId", &U::userId),
                      LuaField("email", &U::email),
                      LuaField("displayName", &U::displayName),
                      LuaField("idToken", &U::idToken),
                      LuaField("error", &U::error),
                      LuaField("userDetectionStatus", &U::userDetectionStatus)};
  }
};

// ZanuSDK's own record and the app sign-in's one of the same layout.
template <class Args>
struct CallbackArgsConvert : LuaRecordConvert<Args> {
  // One list serves both callback types, which need no common base; a type lacking one of these
  // three members fails to compile.
  static auto Fields() {
    return std::tuple{LuaField("credentialState", &Args::credentialState),
                      LuaField("userInfo", &Args::userInfo), LuaField("error", &Args::error)};
  }
};
template <>
struct ValueConvert<ZanuSDK::CallbackArgs> : CallbackArgsConvert<ZanuSDK::CallbackArgs> {};
template <>
struct ValueConvert<ZanuSDK::ZanuSDKAuth_App::CallbackArgs>
    : CallbackArgsConvert<ZanuSDK::ZanuSDKAuth_App::CallbackArgs> {};

// Lua keys are case-sensitive: this record has userid where UserInfo has userId, so reading userId
// from its table gives nil.
template <>
struct ValueConvert<ZanuSDK::LoginCallbackInfo> : LuaRecordConvert<ZanuSDK::LoginCallbackInfo> {
  static auto Fields() {
    using I = ZanuSDK::LoginCallbackInfo;
    return std::tuple{LuaField("userid", &I::userid), LuaField("name", &I::name),
                      LuaField("email", &I::email), LuaField("access_token", &I::access_token)};
  }
};

}  // namespace engine
