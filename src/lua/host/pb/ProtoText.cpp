/*
 * Compiles .proto text into a FileDescriptorProto and collects what goes wrong as one string.
 * Tokenizer and parser report to the same TextErrors, so lexical and syntax errors come out
 * together in the order found.
 */
#include "lua/host/pb/ProtoText.h"

#include <google/protobuf/compiler/parser.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <limits>

#include "lua/host/pb/ProtobufLog.h"

namespace luapb {
namespace gp = google::protobuf;

namespace {

class TextErrors : public gp::io::ErrorCollector {
 public:
  explicit TextErrors(const std::string& fileName) : fileName_(fileName) {}
  void AddError(int line, gp::io::ColumnNumber column, const std::string& message) override {
    if (!text.empty()) text += "; ";
    text += fileName_ + ":" + std::to_string(line + 1) + ":" + std::to_string(column + 1) + ": " + message;
  }
  std::string text;

 private:
  // A reference, so the name must outlive the collector.
  const std::string& fileName_;
};

}  // namespace

std::optional<std::string> ParseProtoText(std::string_view text, const std::string& fileName,
                                          gp::FileDescriptorProto& file) {
  // ArrayInputStream takes its size as an int, so a longer text is refused before the cast.
  if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return fileName + ": too large";
  gp::io::ArrayInputStream input(text.data(), static_cast<int>(text.size()));
  TextErrors errors(fileName);
  gp::io::Tokenizer tokenizer(&input, &errors);
  gp::compiler::Parser parser;
  parser.RecordErrorsTo(&errors);
  // The parser's warnings (no syntax line) only go to the log; its errors come to `errors`.
  std::string warning;
  ProtobufLogCapture capture(warning);
  const bool parsed = parser.Parse(&tokenizer, &file);
  // Both are tested, so a reported error counts even if Parse returns true, and a silent failure
  // still gets a text. On failure `file` may be partly filled.
  if (!parsed || !errors.text.empty())
    return errors.text.empty() ? fileName + ": does not parse" : errors.text;
  // The parser does not set the name, which the schemas use as the file's key.
  file.set_name(fileName);
  return std::nullopt;
}

}  // namespace luapb
