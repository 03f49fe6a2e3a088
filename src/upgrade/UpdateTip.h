#pragma once

#include <string>

#include "engine/button.h"
#include "engine/object.h"
#include "engine/text.h"
#include "upgrade/UpdateContent.h"

namespace Runtime {

// The update dialog: the current and the new resource version, the download size and the kind of
// update. Any button removes the dialog before its action runs.
class UpdateTip : public engine::Component {
 public:
  engine::Ref<engine::Text> txtRemoteVersion;
  engine::Ref<engine::Text> txtNowVersion;
  engine::Ref<engine::Text> txtRemoteSize;
  engine::Ref<engine::Text> txtUpdateTip;
  engine::Ref<engine::Button> btnLater;
  engine::Ref<engine::Button> btnNow;
  engine::Ref<engine::Button> btnClose;

  // Called once per dialog; adds the click actions.
  void SetTip(UpdateContent content);

  // The size as shown: cut (not rounded) to two decimals, without trailing zeros.
  static std::string FormatSize(float megabytes);
};

}  // namespace Runtime
