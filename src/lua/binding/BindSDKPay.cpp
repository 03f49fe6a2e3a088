// ZanuSDK.ZanuSDKPay, the purchases front (Init, Pay(type, options), FinishPay(token),
// ReplacementOrder), its options ZanuSDK.ZanuSDKPayOptions.new() (ProductId, OrderId, ItemId: text
// or nil) and ZanuSDK.ZanuSDKPayType. Results reach the registry's PayCallback and ConsumeCallback.
#include <memory>

#include "engine/lua_bind/lua_class_builder.h"
#include "lua/binding/HostBindings.h"
#include "sdk/ZanuSDKOptions.h"
#include "sdk/ZanuSDKPay.h"

namespace Runtime {

void BindSDKPay() {
  using namespace ZanuSDK;
  using O = ZanuSDKPayOptions;
  engine::BindLuaShared<O>("ZanuSDK.ZanuSDKPayOptions");
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuSDKPayOptions")
      .Static("new", [] { return std::make_shared<O>(); })
      .Accessor(
          "ProductId", [](const O& o) { return o.ProductId(); }, [](O& o, OptionalText v) { o.ProductId(v); })
      .Accessor(
          "OrderId", [](const O& o) { return o.OrderId(); }, [](O& o, OptionalText v) { o.OrderId(v); })
      .Accessor(
          "ItemId", [](const O& o) { return o.ItemId(); }, [](O& o, OptionalText v) { o.ItemId(v); })
      .Method("ToJson", &O::ToJson);
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuSDKPayType")
      .Enumerators<ZanuSDKPayType>(
          {{"ZanuSDKPayTypeUnknown", ZanuSDKPayTypeUnknown}, {"ZanuSDKPayTypeIAP", ZanuSDKPayTypeIAP}});
  engine::LuaClassBuilder<void>("ZanuSDK.ZanuSDKPay")
      .Static("Init", &ZanuSDKPay::Init)
      .Static("Pay", &ZanuSDKPay::Pay)
      .Static("FinishPay", &ZanuSDKPay::FinishPay)
      .Static("ReplacementOrder", &ZanuSDKPay::ReplacementOrder);
}

}  // namespace Runtime
