// ZanuSDK.ZanuSDKPay, the purchases front (Init, Pay(type, options), FinishPay(token),
// ReplacementOrder), its options ZanuSDK.ZanuSDKPayOptions.new() (ProductId, OrderId, ItemId: text
// or nil) and ZanuSDK.ZanuSDKPayType. Results reach the registry's PayCallback and ConsumeCallback.
#include <memory>

#include "engine/lua_bind/lua_class_builder.h"
#include "lua/binding/HostBindings.h"
#include "lua/binding/SDKOptionText.h"
#include "sdk/ZanuSDKOptions.h"
#include "sdk/ZanuSDKPay.h"

namespace Runtime {

void BindSDKPay() {
  using namespace ZanuSDK;
  using O = ZanuSDKPayOptions;
  engine::BindLuaShared<O>("ZanuSDK.ZanuSDKPayOptions");
  engine::LuaClassBuilder<void> options("ZanuSDK.ZanuSDKPayOptions");
  options.Static("new", [] { return std::make_shared<O>(); }).Method("ToJson", &O::ToJson);
  OptionText<O>(options, "ProductId", &O::ProductId, &O::ProductId);
  OptionText<O>(options, "OrderId", &O::OrderId, &O::OrderId);
  OptionText<O>(options, "ItemId", &O::ItemId, &O::ItemId);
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
