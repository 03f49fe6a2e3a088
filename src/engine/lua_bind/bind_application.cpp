// engine.Application and its enumerations.
#include <string>

#include "engine/app.h"
#include "engine/engine.h"
#include "engine/lua_bind/engine_bindings.h"
#include "engine/lua_bind/lua_class_builder.h"

namespace engine {

void BindApplication() {
  auto app = []() -> App& { return Engine::Get().app(); };
  LuaClassBuilder<void>("engine.Application")
      .Static("Quit", [app] { app().Quit(); })
      .Static("OpenURL", [app](const std::string& url) { app().OpenURL(url); })
      .StaticAccessor("platform", [app] { return app().platform(); })
      .StaticAccessor("internetReachability", [app] { return app().internetReachability(); })
      .StaticAccessor("persistentDataPath", [app] { return app().persistentDataPath().string(); })
      .StaticAccessor("streamingAssetsPath", [app] { return app().streamingAssetsPath().string(); });
  using P = RuntimePlatform;
  LuaClassBuilder<void>("engine.RuntimePlatform")
      .Enumerators<P>({{"Android", P::Android},
                       {"IPhonePlayer", P::IPhonePlayer},
                       {"OSXPlayer", P::OSXPlayer},
                       {"WindowsPlayer", P::WindowsPlayer},
                       {"WebGLPlayer", P::WebGLPlayer},
                       {"LinuxPlayer", P::LinuxPlayer},
                       {"OSXEditor", P::OSXEditor},
                       {"WindowsEditor", P::WindowsEditor},
                       {"LinuxEditor", P::LinuxEditor}});
  using N = NetworkReachability;
  LuaClassBuilder<void>("engine.NetworkReachability")
      .Enumerators<N>({{"NotReachable", N::NotReachable},
                       {"ReachableViaCarrierDataNetwork", N::ReachableViaCarrierDataNetwork},
                       {"ReachableViaLocalAreaNetwork", N::ReachableViaLocalAreaNetwork}});
}

}  // namespace engine
