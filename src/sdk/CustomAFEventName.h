#pragma once

namespace ZanuSDK {

// Analytics event names; each value is its name.
struct CustomAFEventName {
  static constexpr const char* Share = "Share";
  static constexpr const char* Invite = "Invite";
  static constexpr const char* Af_Purchase = "Af_Purchase";
  static constexpr const char* Patch_Check = "Patch_Check";
  static constexpr const char* Patch_Start = "Patch_Start";
  static constexpr const char* Patch_Finish = "Patch_Finish";
  static constexpr const char* Hotfix_page = "Hotfix_page";
  static constexpr const char* Welcome_page = "Welcome_page";
};

}  // namespace ZanuSDK
