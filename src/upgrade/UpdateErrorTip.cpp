#include "upgrade/UpdateErrorTip.h"

#include "upgrade/DialogClick.h"

namespace Runtime {

void UpdateErrorTip::SetTip(const std::string& msg, std::function<void()> retryCb) {
  if (txtTip) txtTip->setText(msg);
  AddDismissingClick(btnRetry.get(), gameObject(), retryCb);
  AddDismissingClick(btnClose.get(), gameObject(), retryCb);
}

}  // namespace Runtime
