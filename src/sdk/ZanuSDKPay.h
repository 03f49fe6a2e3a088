#pragma once

#include <memory>
#include <string>

#include "boot/Singleton.h"
#include "engine/java_object.h"
#include "sdk/ZanuSDKOptions.h"
#include "sdk/ZanuSDKResultListeners.h"

namespace ZanuSDK {

enum ZanuSDKPayType { ZanuSDKPayTypeUnknown = -1, ZanuSDKPayTypeIAP = 0 };

class IZanuSDKPay {
 public:
  virtual ~IZanuSDKPay() = default;
  virtual void Init() = 0;
  virtual void Buy(const ZanuSDKPayOptions& options) = 0;
  virtual void FinishPay(const std::string& identity) = 0;
  virtual void ReplacementOrder() = 0;
};

// Google Play purchases through the "ZanuSDKPayTypeIAP" module, fetched when the instance is made.
class ZanuSDKPay_Android_IAB : public IZanuSDKPay,
                               public Runtime::Pattern::Singleton<ZanuSDKPay_Android_IAB> {
 public:
  ZanuSDKPay_Android_IAB();

  // Makes both listeners and registers the purchase listener; FinishPay uses the consumption one.
  void Init() override;
  void Buy(const ZanuSDKPayOptions& options) override;
  // `identity` is the purchase token to consume; the result arrives at ConsumeCallback.
  void FinishPay(const std::string& identity) override;
  // Asks the SDK to report the purchases it still holds, as purchase results.
  void ReplacementOrder() override;

  engine::JavaObject googlePlayPaySDK;
  std::shared_ptr<ZanuPayCallbackProxy> callbackProxy;
  std::shared_ptr<ZanuConsumeCallbackProxy> consumeProxy;
};

class ZanuSDKPay {
 public:
  static void Init();
  // Only ZanuSDKPayTypeIAP buys; any other type is ignored.
  static void Pay(ZanuSDKPayType type, const ZanuSDKPayOptions& options);
  static void FinishPay(const std::string& identity);
  static void ReplacementOrder();
};

}  // namespace ZanuSDK
