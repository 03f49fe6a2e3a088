#pragma once

#include <memory>
#include <string>

#include "engine/asset.h"

namespace engine {

// An entry's stored bytes as they are; any entry of a bundle loads as one. The bytes are shared
// with the bundle that read them, so loading a text asset copies nothing.
class TextAsset final : public Asset {
 public:
  TextAsset(std::string name, std::shared_ptr<const std::string> bytes)
      : Asset(std::move(name)), bytes_(bytes ? std::move(bytes) : std::make_shared<const std::string>()) {}

  const std::string& bytes() const { return *bytes_; }
  // The same bytes, read as UTF-8 text (not checked).
  const std::string& text() const { return *bytes_; }

 private:
  std::shared_ptr<const std::string> bytes_;
};

}  // namespace engine
