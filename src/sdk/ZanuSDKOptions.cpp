/*
 * Turns the option classes into compact JSON through one shared helper, which writes the keys in
 * the order they are listed.
 */
#include "sdk/ZanuSDKOptions.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <utility>

namespace ZanuSDK {
namespace {

std::string CompactObject(std::initializer_list<std::pair<const char*, const OptionalText*>> members) {
  // Starts as an object because a default json value is null, which an empty list would leave
  // unchanged.
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [key, value] : members) {
    // An empty text still counts as present: it is written as "", and only a missing one as null.
    if (*value) {
      json[key] = **value;
    } else {
      json[key] = nullptr;
    }
  }
  return json.dump();
}

}  // namespace

std::string ZanuSDKPayOptions::ToJson() const {
  return CompactObject({{"product_id", &productId_}, {"order_id", &orderId_}});
}

std::string ZanuSDKShareOptions::ToJson() const {
  return CompactObject({{"image_path", &imagePath_}, {"link", &link_}});
}

std::string ZanuSDKInviteOptions::ToJson() const {
  return CompactObject({{"Title", &title_}, {"Message", &message_}});
}

}  // namespace ZanuSDK
