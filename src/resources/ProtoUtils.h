#pragma once

#include <string>

namespace Runtime {

// Reads protocol-definition files (protected like scripts; signed too when the app requires signed
// scripts, since a schema decides what the game makes of its server's messages).
class ProtoUtils {
 public:
  ProtoUtils() = delete;

  // The decoded text of `fileName`: from "Assets/Proto/" under the working directory in the local
  // resource mode (empty text for a missing file), else the text asset of that name in the proto
  // bundle, which must be loaded and complete (std::runtime_error when the asset is not there).
  // The readers' errors for damaged protected data pass through.
  static std::string LoadProtoFile(const std::string& fileName);
};

}  // namespace Runtime
