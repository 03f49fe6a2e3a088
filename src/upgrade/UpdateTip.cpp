#include "upgrade/UpdateTip.h"

#include <algorithm>
#include <charconv>

#include "localization/LocalizationManager.h"
#include "upgrade/DialogClick.h"

namespace Runtime {
namespace {

std::string L(const std::string& text) { return LocalizationManager::Instance().Get(text); }

std::string Highlighted(const std::string& text) { return "<color=#e7f6ff>" + text + "</color>"; }

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

std::string UpdateTip::FormatSize(float megabytes) {
  // The float's own shortest decimal text is cut, so 3.0 stays 3 and 0.29 stays 0.29 (cutting the
  // binary value widened to double would show 2.99 and 0.28).
  char buffer[64];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, megabytes, std::chars_format::fixed).ptr;
  std::string text(buffer, end);
  if (auto point = text.find('.'); point != std::string::npos) {
    text.resize(std::min(text.size(), point + 3));
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

void UpdateTip::SetTip(UpdateContent content) {
  if (txtNowVersion) txtNowVersion->setText(L("当前版本") + "：" + Highlighted(content.curVersion));
  if (txtRemoteVersion) txtRemoteVersion->setText(L("最新版本") + "：" + Highlighted(content.remoteVersion));
  if (txtRemoteSize)
    txtRemoteSize->setText(L("更新大小") + "：" + Highlighted(FormatSize(content.updateSize) + "M"));
  auto kind = content.isForceUpdate ? L("强制更新") : L("可选更新");
  if (txtUpdateTip)
    txtUpdateTip->setText(L("为了给您提供更好的游戏体验，我们发布了最新的版本，本次更新属于") +
                          "<color=#ffdf4a>" + kind + "</color>。");
  SetShown(btnClose, !content.isForceUpdate);
  SetShown(btnLater, !content.isForceUpdate);
  AddDismissingClick(btnClose.get(), gameObject(), content.laterFunc);
  AddDismissingClick(btnNow.get(), gameObject(), content.nowFunc);
  AddDismissingClick(btnLater.get(), gameObject(), content.laterFunc);
}

}  // namespace Runtime
