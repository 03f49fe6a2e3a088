// Runtime.ResourceModule's path and file operations, Runtime.ProtoUtils, and the enumerations the
// resource calls take.
#include <optional>
#include <string>

#include "engine/lua_bind/lua_class_builder.h"
#include "lua/binding/HostBindings.h"
#include "lua/binding/LuaBytes.h"
#include "resources/LoaderMode.h"
#include "resources/ProtoUtils.h"
#include "resources/ResType.h"
#include "resources/ResourceModule.h"

namespace Runtime {

// Gives Lua the resource paths, file access and proto loading as static functions, together with
// the enumerations that go with them. Most entries hand the C++ function over as it is; a lambda
// stands in where the arguments a script passes have to be pinned down or given a default. Binding
// only records these entries, so no file is touched until a script calls one.
void BindResourceModule() {
  using RM = ResourceModule;
  // The lambdas fix the parameter list a script sees: a path and bytes for SaveFile, one path for
  // the two string readers. GC's flag may be left out: GC() runs as GC(false), and GC(true) passes
  // true on.
  engine::LuaClassBuilder<void>("Runtime.ResourceModule")
      .Static("GetPersistentDataPath", &RM::GetPersistentDataPath)
      .Static("GetStreamingAssetsPath", &RM::GetStreamingAssetsPath)
      .Static("GetRelativePath", &RM::GetRelativePath)
      .Static("GetDownloadStoragePath", &RM::GetDownloadStoragePath)
      .Static("GetResourceFullPath", &RM::GetResourceFullPath)
      .Static("GetUpgradeFullPath", &RM::GetUpgradeFullPath)
      .Static("GetPlatformName", &RM::GetPlatformName)
      .Static("SaveFile",
              [](const std::string& relativePath, const Bytes& bytes) { RM::SaveFile(relativePath, bytes); })
      .Static("DelFile", &RM::DelFile)
      .Static("ReadAllBytes", &RM::ReadAllBytes)
      .Static("ReadAllBytes2", &RM::ReadAllBytes2)
      .Static("ReadAllString",
              [](const std::string& relativePath) { return RM::ReadAllString(relativePath); })
      .Static("ReadAllString2", [](const std::string& fullPath) { return RM::ReadAllString2(fullPath); })
      .Static("GC", [](std::optional<bool> force) { RM::GC(force.value_or(false)); });
  engine::LuaClassBuilder<void>("Runtime.ProtoUtils").Static("LoadProtoFile", &ProtoUtils::LoadProtoFile);
  // Values are taken from the C++ enumerators, so renumbering those needs no edit here, but a new
  // enumerator stays unknown to Lua until it is listed.
  engine::LuaClassBuilder<void>("Runtime.LoaderMode")
      .Enumerators<LoaderMode>({{"Sync", LoaderMode::Sync}, {"Async", LoaderMode::Async}});
  engine::LuaClassBuilder<void>("Runtime.ResType")
      .Enumerators<ResType>({{"LoginRes", ResType::LoginRes},
                             {"HallRes", ResType::HallRes},
                             {"GameRes", ResType::GameRes},
                             {"LuaRes", ResType::LuaRes},
                             {"ProtoRes", ResType::ProtoRes},
                             {"MAX", ResType::MAX}});
}

}  // namespace Runtime
