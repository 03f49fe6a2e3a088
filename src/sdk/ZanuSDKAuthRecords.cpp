/*
 * Writes a sign-in record as compact JSON; ordered_json keeps insertion order, where plain json
 * would sort the keys.
 */
#include "sdk/ZanuSDKAuthRecords.h"

#include <nlohmann/json.hpp>

namespace ZanuSDK {

std::string LoginCallbackInfo::ToJson() const {
  nlohmann::ordered_json json;
  json["userid"] = userid;
  json["name"] = name;
  json["email"] = email;
  json["access_token"] = access_token;
  // dump throws if a field is not valid UTF-8.
  return json.dump();
}

}  // namespace ZanuSDK
