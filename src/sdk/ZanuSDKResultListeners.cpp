/*
 * Routes a host callback to the registry function chosen by each proxy's constructor: Dispatch
 * checks the method name and unpacks the arguments by position, then Raise calls the slot.
 */
#include "sdk/ZanuSDKResultListeners.h"

namespace ZanuSDK {

void ZanuSDKResultListener::Raise(int resultCode, const std::string& data) const {
  // The slot is looked up at each result, so a callback set later still gets it; an empty one
  // drops the result.
  if (auto callback = slot_()) callback(resultCode, data);
}

void ZanuSDKResultListener::Dispatch(const std::string& method, const std::vector<engine::JavaValue>& args) {
  if (method == method_) Raise(Arg<int>(args, 0), Arg<std::string>(args, 1));
}

ZanuPayCallbackProxy::ZanuPayCallbackProxy()
    : ZanuSDKResultListener("com.example.Pay.ZanuSDKPayEvent", "payCallback", &ZanuSDKEvent::PayCallback) {}

// Same interface and method as the pay proxy; only the slot differs.
ZanuConsumeCallbackProxy::ZanuConsumeCallbackProxy()
    : ZanuSDKResultListener("com.example.Pay.ZanuSDKPayEvent", "payCallback",
                            &ZanuSDKEvent::ConsumeCallback) {}

ZanuShareCallbackProxy::ZanuShareCallbackProxy()
    : ZanuSDKResultListener("com.example.Share.ZanuSDKShareEvent", "shareCallback",
                            &ZanuSDKEvent::ShareCallback) {}

}  // namespace ZanuSDK
