/*
 * Carries the data of purchase, share and invitation requests, where each text may be missing.
 * Accessors come in pairs with one name: without an argument they read, with one they write.
 * ToJson reads the fields when called, so later changes do not reach text already made.
 */
#pragma once

#include <optional>
#include <string>

namespace ZanuSDK {

using OptionalText = std::optional<std::string>;

// A purchase request. ToJson writes {"product_id":..,"order_id":..}; ItemId is not sent. A missing
// text is written as null.
class ZanuSDKPayOptions {
 public:
  virtual ~ZanuSDKPayOptions() = default;

  // The reference points into this object, so it must not outlive it and shows any later change.
  const OptionalText& ProductId() const { return productId_; }
  void ProductId(OptionalText value) { productId_ = std::move(value); }
  const OptionalText& OrderId() const { return orderId_; }
  void OrderId(OptionalText value) { orderId_ = std::move(value); }
  const OptionalText& ItemId() const { return itemId_; }
  void ItemId(OptionalText value) { itemId_ = std::move(value); }

  // Virtual, so ZanuSDKPay_Android_IAB::Buy, which takes a base reference, sends a derived class's
  // own JSON.
  virtual std::string ToJson() const;

 private:
  // Missing until set, so a fresh object writes both product_id and order_id as null.
  OptionalText productId_;
  OptionalText orderId_;
  OptionalText itemId_;
};

// A share request: {"image_path":..,"link":..}.
class ZanuSDKShareOptions {
 public:
  // Both arguments have the same type, so swapping path and url compiles without complaint;
  // std::nullopt marks either as missing.
  ZanuSDKShareOptions(OptionalText path, OptionalText url)
      : imagePath_(std::move(path)), link_(std::move(url)) {}

  const OptionalText& imagePath() const { return imagePath_; }
  void imagePath(OptionalText value) { imagePath_ = std::move(value); }
  const OptionalText& link() const { return link_; }
  void link(OptionalText value) { link_ = std::move(value); }

  std::string ToJson() const;

 private:
  OptionalText imagePath_;
  OptionalText link_;
};

// An invitation: {"Title":..,"Message":..}.
class ZanuSDKInviteOptions {
 public:
  // The title comes first and the message second.
  ZanuSDKInviteOptions(OptionalText title, OptionalText msg)
      : title_(std::move(title)), message_(std::move(msg)) {}

  const OptionalText& Title() const { return title_; }
  void Title(OptionalText value) { title_ = std::move(value); }
  const OptionalText& Message() const { return message_; }
  void Message(OptionalText value) { message_ = std::move(value); }

  std::string ToJson() const;

 private:
  OptionalText title_;
  OptionalText message_;
};

}  // namespace ZanuSDK
