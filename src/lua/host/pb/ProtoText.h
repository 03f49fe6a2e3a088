#pragma once

#include <google/protobuf/descriptor.pb.h>

#include <optional>
#include <string>
#include <string_view>

namespace luapb {

// Parses the text of a .proto file with libprotobuf's own parser into `file`, named `fileName`.
// Returns the errors ("name:line:column: message", lines and columns from 1) when it does not parse.
// Imports are only named: they are resolved when the file is loaded into the schemas.
std::optional<std::string> ParseProtoText(std::string_view text, const std::string& fileName,
                                          google::protobuf::FileDescriptorProto& file);

}  // namespace luapb
