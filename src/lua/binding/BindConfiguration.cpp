// Runtime.AppConfiguration (the current build configuration, Runtime.AppConfigData), the load
// modes, and Runtime.SignatureTool's checks of the signed form.
#include <optional>
#include <string>

#include "boot/AppConfiguration.h"
#include "boot/ResLoadMode.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "lua/binding/HostBindings.h"
#include "lua/binding/LuaBytes.h"
#include "lua/host/SignatureTool.h"

namespace Runtime {
namespace {

void BindConfigData() {
  using D = AppConfigData;
  engine::BindLuaShared<D>("Runtime.AppConfigData");
  engine::LuaClassBuilder<void>("Runtime.AppConfigData")
      .Accessor("Name", [](const D& d) { return d.Name(); })
      .Accessor("AppIdentifier", [](const D& d) { return d.AppIdentifier(); })
      .Accessor("AppID", [](const D& d) { return d.AppID(); })
      .Accessor("ResVersion", [](const D& d) { return d.ResVersion(); })
      .Accessor("LowestResVer", [](const D& d) { return d.LowestResVer(); })
      .Accessor("SentientResVer", [](const D& d) { return d.SentientResVer(); })
      .Accessor("IsSDK", [](const D& d) { return d.IsSDK(); })
      .Accessor("IsOpenUpgrade", [](const D& d) { return d.IsOpenUpgrade(); })
      .Accessor("IsSandBox", [](const D& d) { return d.IsSandBox(); })
      .Accessor("UseRemoteConfig", [](const D& d) { return d.UseRemoteConfig(); })
      .Accessor("BuildID", [](const D& d) { return d.BuildID(); })
      .Accessor("BuildNumber", [](const D& d) { return d.BuildNumber(); })
      .Accessor("ResourceLoadMode", [](const D& d) { return d.ResourceLoadMode(); })
      .Accessor("ServerList", [](D& d) { return d.ServerList(); })
      .Accessor("UpgradeUrlList", [](D& d) { return d.UpgradeUrlList(); });
}

}  // namespace

void BindConfiguration() {
  BindConfigData();
  auto config = []() -> AppConfiguration& { return AppConfiguration::Instance(); };
  engine::LuaClassBuilder<void>("Runtime.AppConfiguration")
      .StaticAccessor("Current", [config] { return config().Root().CurrentData; })
      .StaticAccessor("IsSDK", [config] { return config().IsSDK(); })
      .StaticAccessor("IsLocalProduction", [config] { return config().IsLocalProduction(); })
      .StaticAccessor("LoadMode", [config] { return config().LoadMode(); })
      .Static("GetServerInfo", [config] { return config().GetServerInfo(); })
      .Static("GetUpgradeUrl", [config] { return config().GetUpgradeUrl(); });
  engine::LuaClassBuilder<void>("Runtime.ResLoadMode")
      .Enumerators<ResLoadMode>({{"Local", ResLoadMode::Local}, {"AssetBundle", ResLoadMode::AssetBundle}});

  using Data = std::optional<std::string>;
  constexpr auto view = OptionalView;
  engine::LuaClassBuilder<void>("Runtime.SignatureTool")
      .Static("LoadAndVerify",
              [](const Data& data) { return SignatureTool::Instance().LoadAndVerify(view(data)); })
      .Static("GetText", [](const Data& data) { return SignatureTool::Instance().GetText(view(data)); });
}

}  // namespace Runtime
