#include "engine/outside_name.h"

namespace engine {
namespace {

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

std::optional<std::string> SegmentProblem(std::string_view segment) {
  if (segment.empty()) return "it has an empty segment";
  if (segment == "." || segment == "..") return "it has a \"" + std::string(segment) + "\" segment";
  return std::nullopt;
}

std::optional<std::string> CharacterProblem(std::string_view name) {
  for (char c : name) {
    if (IsControl(c)) return "it holds a control character";
    if (c == '\\') return "it holds a backslash";
  }
  if (name.size() >= 2 && name[1] == ':') return "it has a drive prefix";
  return std::nullopt;
}

// A bare name becomes a file on whatever storage the phone has: ":" names a drive or a stream on
// some, and trailing dots are dropped on others, so neither may appear at all.
std::optional<std::string> BareProblem(std::string_view name) {
  if (name.find('/') != std::string_view::npos) return "it is not a bare file name";
  if (auto problem = SegmentProblem(name)) return problem;
  if (name.find(':') != std::string_view::npos) return "it holds \":\"";
  if (name.find("..") != std::string_view::npos) return "it holds \"..\"";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> OutsideNameProblem(std::string_view name, NameShape shape) {
  if (name.empty()) return "it is empty";
  if (auto problem = CharacterProblem(name)) return problem;
  if (name.front() == '/') return "it is absolute";
  if (shape == NameShape::Bare) return BareProblem(name);
  if (name.back() == '/') name.remove_suffix(1);
  for (std::size_t start = 0;;) {
    auto end = name.find('/', start);
    if (auto problem = SegmentProblem(name.substr(start, end - start))) return problem;
    if (end == std::string_view::npos) return std::nullopt;
    start = end + 1;
  }
}

}  // namespace engine
