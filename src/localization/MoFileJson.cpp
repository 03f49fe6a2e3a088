#include "localization/MoFileJson.h"

#include <string>

namespace Runtime {
namespace {

std::string Quoted(const std::string& text) { return nlohmann::json(text).dump(); }

// The members of one object at the second level of a two-space indented document.
class MemberWriter {
 public:
  explicit MemberWriter(std::ostream& out) : out_(out) {}
  void Add(const std::string& name, const std::string& value) {
    out_ << (empty_ ? "{\n" : ",\n") << "    " << Quoted(name) << ": " << Quoted(value);
    empty_ = false;
  }
  void Close() { out_ << (empty_ ? "{}" : "\n  }"); }

 private:
  std::ostream& out_;
  bool empty_ = true;
};

}  // namespace

nlohmann::json MoFileToJson(const MoFile& file) {
  nlohmann::json translations = nlohmann::json::object();
  for (const auto& [original, translation] : file.translations()) translations[original] = translation;
  return {{"headers", file.headers()}, {"translations", std::move(translations)}};
}

void WriteMoFileJson(std::ostream& out, const MoFile& file) {
  out << "{\n  \"headers\": ";
  MemberWriter headers(out);
  for (const auto& [name, value] : file.headers()) headers.Add(name, value);
  headers.Close();
  out << ",\n  \"translations\": ";
  MemberWriter translations(out);
  auto entries = file.translations();
  for (std::size_t index : file.OrderByOriginal()) {
    MoFile::Entry entry = entries[index];
    translations.Add(entry.original, entry.translation);
  }
  translations.Close();
  out << "\n}";
}

}  // namespace Runtime
