#pragma once

#include <string>

namespace ZanuSDK {

// What a sign-in is asked for: the sign-in type (whose enumerator name is also the SDK module's
// name) and the options as JSON text.
class ZanuSDKAuthOptions {
 public:
  enum ZanuSDKAuthType {
    ZanuSDKAuthTypeUnknown = -1,
    ZanuSDKAuthTypeGoogle = 0,
    ZanuSDKAuthTypeFacebook = 1,
    ZanuSDKAuthTypeAppAuth = 2,
  };

  virtual ~ZanuSDKAuthOptions() = default;
  virtual ZanuSDKAuthType AuthType() const { return ZanuSDKAuthTypeUnknown; }
  virtual std::string ToJson() const = 0;

  // The enumerator's name ("ZanuSDKAuthTypeGoogle"), the module name GetZanuSDK takes.
  static std::string AuthTypeName(ZanuSDKAuthType type);
};

class ZanuSDKAuthGoogleOptions : public ZanuSDKAuthOptions {
 public:
  ZanuSDKAuthType AuthType() const override { return ZanuSDKAuthTypeGoogle; }
  std::string ToJson() const override { return ""; }
};

class ZanuSDKAuthFacebookOptions : public ZanuSDKAuthOptions {
 public:
  ZanuSDKAuthType AuthType() const override { return ZanuSDKAuthTypeFacebook; }
  std::string ToJson() const override { return ""; }
};

class ZanuSDKAuthAppleIdOptions : public ZanuSDKAuthOptions {
 public:
  ZanuSDKAuthType AuthType() const override { return ZanuSDKAuthTypeAppAuth; }
  std::string ToJson() const override { return ""; }
};

}  // namespace ZanuSDK
