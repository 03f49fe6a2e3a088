/*
 * Passes purchase calls to the Google Play module. ZanuSDKPay forwards to the single
 * ZanuSDKPay_Android_IAB, which sends the options as JSON. Init has to come before Buy, because it
 * registers the listener for purchase results.
 */
#include "sdk/ZanuSDKPay.h"

#include "sdk/ZanuSDKModule.h"

namespace ZanuSDK {

ZanuSDKPay_Android_IAB::ZanuSDKPay_Android_IAB() : googlePlayPaySDK(GetZanuSDKModule("ZanuSDKPayTypeIAP")) {}

void ZanuSDKPay_Android_IAB::Init() {
  // Calling Init again replaces both listeners and registers the new purchase one.
  callbackProxy = std::make_shared<ZanuPayCallbackProxy>();
  consumeProxy = std::make_shared<ZanuConsumeCallbackProxy>();
  googlePlayPaySDK.Call("init", callbackProxy->javaObject());
}

void ZanuSDKPay_Android_IAB::Buy(const ZanuSDKPayOptions& options) {
  googlePlayPaySDK.Call("buy", options.ToJson());
}

void ZanuSDKPay_Android_IAB::FinishPay(const std::string& identity) {
  // Before Init there is no consumption listener: the SDK gets none.
  googlePlayPaySDK.Call("consoumePurche", identity,
                        consumeProxy ? consumeProxy->javaObject() : engine::JavaObject());
}

// Method names reach the module as text, so they must keep the SDK's exact spelling.
void ZanuSDKPay_Android_IAB::ReplacementOrder() { googlePlayPaySDK.Call("getCachQuery"); }

void ZanuSDKPay::Init() { ZanuSDKPay_Android_IAB::Instance().Init(); }

void ZanuSDKPay::Pay(ZanuSDKPayType type, const ZanuSDKPayOptions& options) {
  // An ignored type gives the caller no return value or callback to notice it by.
  if (type == ZanuSDKPayTypeIAP) ZanuSDKPay_Android_IAB::Instance().Buy(options);
}

void ZanuSDKPay::FinishPay(const std::string& identity) {
  ZanuSDKPay_Android_IAB::Instance().FinishPay(identity);
}

void ZanuSDKPay::ReplacementOrder() { ZanuSDKPay_Android_IAB::Instance().ReplacementOrder(); }

}  // namespace ZanuSDK
