// Runtime.CryptUtil and Runtime.Encrypt.AesHelper: protected scripts and texts, as Lua strings.
#include <optional>
#include <string>

#include "engine/lua_bind/lua_class_builder.h"
#include "lua/binding/HostBindings.h"
#include "lua/binding/LuaBytes.h"
#include "lua/host/AesHelper.h"
#include "lua/host/CryptUtil.h"

namespace Runtime {
void BindCrypt() {
  using Data = std::optional<std::string>;
  constexpr auto View = OptionalView;
  engine::LuaClassBuilder<void>("Runtime.CryptUtil")
      .Static("DeCryptToBytes", [](const Data& data) { return CryptUtil::DeCryptToBytes(View(data)); })
      .Static("Decode", [](const Data& data) { return CryptUtil::Decode(View(data)); })
      .Static("LuaToBytes", [](const Data& data) { return CryptUtil::LuaToBytes(View(data)); })
      .Static("LuaToString", [](const Data& data) { return CryptUtil::LuaToString(View(data)); });
  engine::LuaClassBuilder<void>("Runtime.Encrypt.AesHelper")
      .Static("Encrypt", [](const std::string& text, const std::string& key,
                            const std::string& iv) { return Encrypt::AesHelper::Encrypt(text, key, iv); })
      .Static("Decrypt", [](const std::string& text, const std::string& key,
                            const std::string& iv) { return Encrypt::AesHelper::Decrypt(text, key, iv); })
      .Static("DecryptToBytes", [](const std::string& text, const std::string& key, const std::string& iv) {
        return Encrypt::AesHelper::DecryptToBytes(text, key, iv);
      });
}

}  // namespace Runtime
