/*
 * Turns the SDK's sign-in and sign-out calls, which arrive as a method name with arguments, into
 * calls of the callbacks registered in ZanuSDKEvent. Dispatch picks the handler by name, and the
 * handler raises its slot if one is set. A missing Facebook client also opens a dialog that can
 * lead to a web page.
 */
#include "sdk/ZanuLogin.h"

#include "boot/AppConfiguration.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "localization/LocalizationManager.h"
#include "sdk/NativeInterface.h"
#include "sdk/ZanuSDKEvent.h"

namespace ZanuSDK {
namespace {

constexpr int kFacebookClientMissing = -1001;

void OfferFacebookPage() {
  const auto& texts = Runtime::LocalizationManager::Instance();
  NativeInterface::ShowAlertDialogOK(
      texts.Get("提示"), texts.Get("请先安装Facebook客户端"), texts.Get("确定"), [] {
        std::string url = Runtime::AppConfiguration::Instance().Remote().FacebookUrl().value_or("");
        engine::Log::Info("跳转到 facebook url " + url);
        // With no address configured the app stays open, since quitting would leave the player
        // with nowhere to go.
        if (url.empty()) return;
        auto& app = engine::Engine::Get().app();
        app.OpenURL(url);
        app.Quit();
      });
}

}  // namespace

ZanuLogin::ZanuLogin() : HostListener("com.example.Login.ZanuSDKLoginEvent") {}

void ZanuLogin::onLogin(int resultCode, const std::string& data) {
  if (resultCode == kFacebookClientMissing) OfferFacebookPage();
  // auto copies the callback out of its slot, so it stays alive while running even if it sets a
  // new LoginCallback.
  if (auto callback = ZanuSDKEvent::LoginCallback()) callback(resultCode, data);
}

void ZanuLogin::Dispatch(const std::string& method, const std::vector<engine::JavaValue>& args) {
  // Any other method name is ignored.
  if (method == "onLogin") onLogin(Arg<int>(args, 0), Arg<std::string>(args, 1));
}

ZanuLoginOut::ZanuLoginOut() : HostListener("com.example.Login.ZanuSDKLoginEvent") {}

void ZanuLoginOut::onLoginOut() {
  if (auto callback = ZanuSDKEvent::LogoutCallback()) callback();
}

void ZanuLoginOut::Dispatch(const std::string& method, const std::vector<engine::JavaValue>&) {
  if (method == "onLoginOut") onLoginOut();
}

}  // namespace ZanuSDK
