// The SDK's sign-in: the options (ZanuSDK.ZanuSDKAuthGoogleOptions.new(), ...) with the nested
// enumeration ZanuSDK.ZanuSDKAuthOptions.ZanuSDKAuthType, ZanuSDK.ZanuSDKAuth.GetAuth(options)
// and the sign-ins behind ZanuSDK.IZanuSDKAuth (Login, Logout, HasPreviousLogin,
// RestorePreviousLogin), the app sign-in ZanuSDK.ZanuSDKAuth_App, the result listeners ZanuLogin and
// ZanuLoginOut, and the records (tables: UserInfo, CallbackArgs, LoginCallbackInfo) with their
// enumerations. Results reach the registry's LoginCallback and LogoutCallback (BindSDKEvent.cpp).
#include <memory>
#include <stdexcept>

#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_subclass.h"
#include "lua/binding/HostBindings.h"
#include "lua/binding/SDKRecords.h"
#include "sdk/ZanuLogin.h"
#include "sdk/ZanuSDKAUthFaceBook_Android.h"
#include "sdk/ZanuSDKAUthGoogle_Android.h"
#include "sdk/ZanuSDKAuth.h"
#include "sdk/ZanuSDKAuth_App.h"

namespace engine {

// Binds the sign-in options, the sign-ins made from them, the result listeners and the record
// enumerations. Options and sign-ins cross into Lua as shared pointers to their base classes,
// through the two conversions specialised here, while each concrete class is registered as a
// subclass under its own name. A script makes options, passes them to a sign-in's constructor or
// to GetAuth, and then calls the common methods on the result. BindSDKAuth binds options first,
// then sign-ins, listeners and records; none of these steps starts a sign-in.
template <>
struct ValueConvert<std::shared_ptr<ZanuSDK::ZanuSDKAuthOptions>>
    : LuaSubclassConvert<ZanuSDK::ZanuSDKAuthOptions> {};
template <>
struct ValueConvert<std::shared_ptr<ZanuSDK::IZanuSDKAuth>> : LuaSubclassConvert<ZanuSDK::IZanuSDKAuth> {};

}  // namespace engine

namespace Runtime {
namespace {

using namespace ZanuSDK;
using Options = std::shared_ptr<ZanuSDKAuthOptions>;
using Auth = std::shared_ptr<IZanuSDKAuth>;

// Stops a nil before the sign-in is built: new(nil) throws here, while the constructor's argument
// is being evaluated. The result refers to the caller's own pointer, so it must not be kept beyond
// that argument's life.
const Options& Required(const Options& options) {
  if (!options) throw std::invalid_argument("a sign-in needs its options, got nil");
  return options;
}

// Registers one options class and its constructor. Derived must be default-constructible, since
// new takes no arguments.
template <class Derived>
void BindOptions(const std::string& fullName) {
  engine::LuaSubclasses<ZanuSDKAuthOptions>::Bind<Derived>(fullName);
  // Returned as the base pointer on purpose: a shared_ptr<Derived> is a different type and would
  // not match the conversion specialised above.
  engine::LuaClassBuilder<void>(fullName).Static("new", [] { return Options(std::make_shared<Derived>()); });
}

void BindAuthOptions() {
  engine::BindLuaShared<ZanuSDKAuthOptions>("ZanuSDK.ZanuSDKAuthOptions");
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuSDKAuthOptions")
      .Accessor("AuthType", [](const ZanuSDKAuthOptions& o) { return o.AuthType(); })
      .Method("ToJson", [](const ZanuSDKAuthOptions& o) { return o.ToJson(); });
  using O = ZanuSDKAuthOptions;
  // The enumeration is nested in the options class in C++, and its dotted name keeps the same
  // nesting for scripts.
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuSDKAuthOptions.ZanuSDKAuthType")
      .Enumerators<O::ZanuSDKAuthType>({{"ZanuSDKAuthTypeUnknown", O::ZanuSDKAuthTypeUnknown},
                                        {"ZanuSDKAuthTypeGoogle", O::ZanuSDKAuthTypeGoogle},
                                        {"ZanuSDKAuthTypeFacebook", O::ZanuSDKAuthTypeFacebook},
                                        {"ZanuSDKAuthTypeAppAuth", O::ZanuSDKAuthTypeAppAuth}});
  BindOptions<ZanuSDKAuthGoogleOptions>("ZanuSDK.ZanuSDKAuthGoogleOptions");
  BindOptions<ZanuSDKAuthFacebookOptions>("ZanuSDK.ZanuSDKAuthFacebookOptions");
  BindOptions<ZanuSDKAuthAppleIdOptions>("ZanuSDK.ZanuSDKAuthAppleIdOptions");
}

// The app sign-in is apart from the other two because its Login also takes a completion and it has
// a static entry point for the result.
void BindAppSignIn() {
  using App = ZanuSDKAuth_App;
  engine::LuaSubclasses<IZanuSDKAuth>::Bind<App>("ZanuSDK.ZanuSDKAuth_App");
  // Options go to the constructor without passing through Required, unlike the Google and Facebook
  // sign-ins.
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuSDKAuth_App")
      .Static("new", [](const Options& options) { return Auth(std::make_shared<App>(options)); })
      // auth:Login() signs in; auth:Login(f) registers f as the pending sign-in's completion.
      .Method("Login",
              [](IZanuSDKAuth& auth, App::Callback completion) {
                // With no function given, completion is empty and the call goes through the
                // interface, as it does for the other sign-ins.
                if (!completion) return auth.Login();
                // The overload with a completion belongs to App, not to the interface, so the
                // object is cast first; any other sign-in passed here throws std::bad_cast.
                dynamic_cast<App&>(auth).Login(std::move(completion));
              })
      .Static("LoginCompletedCallback", &App::LoginCompletedCallback);
}

// The interface's methods are bound once, and each platform class then adds only its registration
// and its constructor.
void BindSignIns() {
  engine::BindLuaShared<IZanuSDKAuth>("ZanuSDK.IZanuSDKAuth");
  engine::LuaClassBuilder<void>("ZanuSDK.IZanuSDKAuth")
      .Method("Login", [](IZanuSDKAuth& auth) { auth.Login(); })
      .Method("Logout", &IZanuSDKAuth::Logout)
      .Method("HasPreviousLogin", &IZanuSDKAuth::HasPreviousLogin)
      .Method("RestorePreviousLogin", &IZanuSDKAuth::RestorePreviousLogin);
  using Google = ZanuSDKAUthGoogle_Android;
  using Facebook = ZanuSDKAUthFaceBook_Android;
  engine::LuaSubclasses<IZanuSDKAuth>::Bind<Google>("ZanuSDK.ZanuSDKAUthGoogle_Android");
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuSDKAUthGoogle_Android")
      .Static("new",
              [](const Options& options) { return Auth(std::make_shared<Google>(Required(options))); });
  engine::LuaSubclasses<IZanuSDKAuth>::Bind<Facebook>("ZanuSDK.ZanuSDKAUthFaceBook_Android");
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuSDKAUthFaceBook_Android")
      .Static("new",
              [](const Options& options) { return Auth(std::make_shared<Facebook>(Required(options))); });
  BindAppSignIn();
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuSDKAuth").Static("GetAuth", &ZanuSDKAuth::GetAuth);
}

// The listeners have no common base in Lua, so each is bound as its own shared class and new can
// return the concrete pointer unchanged.
void BindListeners() {
  engine::BindLuaShared<ZanuLogin>("ZanuSDK.ZanuLogin");
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuLogin")
      .Static("new", [] { return std::make_shared<ZanuLogin>(); })
      .Method("onLogin", &ZanuLogin::onLogin);
  engine::BindLuaShared<ZanuLoginOut>("ZanuSDK.ZanuLoginOut");
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuLoginOut")
      .Static("new", [] { return std::make_shared<ZanuLoginOut>(); })
      .Method("onLoginOut", &ZanuLoginOut::onLoginOut);
}

void BindRecords() {
  engine::LuaClassBuilder<void>("ZanuSDK.UserDetectionStatus")
      .Enumerators<UserDetectionStatus>({{"LikelyReal", UserDetectionStatus::LikelyReal},
                                         {"Unknown", UserDetectionStatus::Unknown},
                                         {"Unsupported", UserDetectionStatus::Unsupported}});
  engine::LuaClassBuilder<void>("ZanuSDK.UserCredentialState")
      .Enumerators<UserCredentialState>({{"Revoked", UserCredentialState::Revoked},
                                         {"Authorized", UserCredentialState::Authorized},
                                         {"NotFound", UserCredentialState::NotFound}});
  // Only ToJson is bound for this record, with no constructor or fields, because the record itself
  // is a Lua table; the function is reached through the class name.
  engine::LuaClassBuilder<void>("ZanuSDK.LoginCallbackInfo").Static("ToJson", &LoginCallbackInfo::ToJson);
}

}  // namespace

void BindSDKAuth() {
  BindAuthOptions();
  BindSignIns();
  BindListeners();
  BindRecords();
}

}  // namespace Runtime
