// Rewarded ads: ZanuSDK.ZanuSDKAds.LoadRewardedAd(type, unitId, customData), the per-network fronts
// (ZanuSDK.ZanuSDK_GoogleAds.LoadRewardedAd(...), ...), the ads behind
// ZanuSDK.IZanuSDKAdsRewardedAd (placeholders of ZanuSDK.ZanuSDKGoogleRewardedAd and
// ZanuSDK.ZanuSDKFacebookRewardedAd, with their static event entry points), ZanuSDK.ZanuSDKAdsType
// and ZanuSDK.ZanuSDKAdsCode.
#include <memory>
#include <string>

#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_subclass.h"
#include "lua/binding/HostBindings.h"
#include "sdk/ZanuSDKAds.h"

namespace engine {

// Lets Lua hold rewarded ads through a shared pointer to their interface, and load them by network
// or by type. This conversion hands such pointers to LuaSubclassConvert; it has to be declared
// before the bindings below use the type, or the general template would be instantiated instead.
// BindAd puts the common calls on the interface, and BindPlaceholder registers each concrete ad
// class under its own Lua name with what only that class offers. BindFront forwards a load to a
// network's single instance. BindSDKAds runs them in that order, base class before subclasses.
template <>
struct ValueConvert<std::shared_ptr<ZanuSDK::IZanuSDKAdsRewardedAd>>
    : LuaSubclassConvert<ZanuSDK::IZanuSDKAdsRewardedAd> {};

}  // namespace engine

namespace Runtime {
namespace {

using namespace ZanuSDK;
using Ad = IZanuSDKAdsRewardedAd;

void BindAd() {
  engine::BindLuaShared<Ad>("ZanuSDK.IZanuSDKAdsRewardedAd");
  engine::LuaClassBuilder<void>("ZanuSDK.IZanuSDKAdsRewardedAd")
      .Method("Load", &Ad::Load)
      .Method("Dispose", &Ad::Dispose)
      .Method("IsReady", &Ad::IsReady)
      .Method("Show", &Ad::Show)
      .Method("SetLoadCallback", &Ad::SetLoadCallback)
      .Method("SetCompleteCallback", &Ad::SetCompleteCallback)
      .Method("SetCloseCallback", &Ad::SetCloseCallback)
      .Method("SetErrorCallback", &Ad::SetErrorCallback);
}

// Placeholder must derive from Ad and have the members named below; both are checked when the
// template is instantiated, so a new network's ad that lacks one fails to compile.
template <class Placeholder>
void BindPlaceholder(const std::string& fullName) {
  engine::LuaSubclasses<Ad>::Bind<Placeholder>(fullName);
  // The accessors receive the interface, so the concrete class has to be recovered. A cast to a
  // reference throws std::bad_cast on a mismatch: reading the Google class's IsValid on a Facebook
  // ad raises an error instead of reading the wrong object.
  auto own = [](const Ad& ad) -> const Placeholder& { return dynamic_cast<const Placeholder&>(ad); };
  // The closure is captured by copy because the accessors run long after this function has
  // returned. The four event entry points are static, so a call to them carries no ad object.
  engine::LuaClassBuilder<void>(fullName)
      .Accessor("IsValid", [own](const Ad& ad) { return own(ad).IsValid(); })
      .Accessor("type", [own](const Ad& ad) { return own(ad).type; })
      .Static("OnRewardedLoadCallback", &Placeholder::OnRewardedLoadCallback)
      .Static("OnRewardedCompleteCallback", &Placeholder::OnRewardedCompleteCallback)
      .Static("OnRewardedCloseCallback", &Placeholder::OnRewardedCloseCallback)
      .Static("OnRewardedErrorCallback", &Placeholder::OnRewardedErrorCallback);
}

// Instance() is looked up inside the lambda, at each load, so binding a front does not itself ask
// for the network's instance.
template <class Front>
void BindFront(const std::string& fullName) {
  engine::LuaClassBuilder<void>(fullName).Static(
      "LoadRewardedAd", [](const std::string& unitId, const std::string& customData) {
        return Front::Instance().LoadRewardedAd(unitId, customData);
      });
}

}  // namespace

void BindSDKAds() {
  BindAd();
  BindPlaceholder<ZanuSDKGoogleRewardedAd>("ZanuSDK.ZanuSDKGoogleRewardedAd");
  BindPlaceholder<ZanuSDKFacebookRewardedAd>("ZanuSDK.ZanuSDKFacebookRewardedAd");
  BindFront<ZanuSDK_GoogleAds>("ZanuSDK.ZanuSDK_GoogleAds");
  BindFront<ZanuSDK_FacebookAds>("ZanuSDK.ZanuSDK_FacebookAds");
  BindFront<ZanuSDK_ThirdNetworkAds>("ZanuSDK.ZanuSDK_ThirdNetworkAds");
  // Opens the name BindFront has just used, adding Initialize beside LoadRewardedAd for this
  // network alone.
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuSDK_ThirdNetworkAds")
      .Static("Initialize", [](const std::string& gameId, bool testMode) {
        ZanuSDK_ThirdNetworkAds::Instance().Initialize(gameId, testMode);
      });
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuSDKAds").Static("LoadRewardedAd", &ZanuSDKAds::LoadRewardedAd);
  using T = ZanuSDKAdsType;
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuSDKAdsType")
      .Enumerators<T>({{"Google", T::Google}, {"Facebook", T::Facebook}, {"ThirdNetwork", T::ThirdNetwork}});
  using C = ZanuSDKAdsCode;
  // The strings are the keys scripts read, so changing one breaks those scripts while the C++
  // still compiles.
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuSDKAdsCode")
      .Enumerators<C>({{"Unkonwn", C::Unkonwn},
                       {"Success", C::Success},
                       {"NoLoaded", C::NoLoaded},
                       {"NoReady", C::NoReady}});
}

}  // namespace Runtime
