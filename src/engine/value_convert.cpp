#include "engine/value_convert.h"

#include <stdexcept>
#include <vector>

namespace engine {

using nlohmann::json;

namespace {

std::vector<float> Numbers(const json& value, std::size_t count) {
  if (!value.is_array() || value.size() != count)
    throw std::invalid_argument("expected " + std::to_string(count) + " numbers");
  std::vector<float> out;
  for (const auto& n : value) {
    if (!n.is_number()) throw std::invalid_argument("expected numbers");
    out.push_back(n.get<float>());
  }
  return out;
}

}  // namespace

Vector2 ReadVector2(const json& value) {
  auto n = Numbers(value, 2);
  return {n[0], n[1]};
}

Vector3 ReadVector3(const json& value) {
  auto n = Numbers(value, 3);
  return {n[0], n[1], n[2]};
}

Color ReadColor(const json& value) {
  auto n = Numbers(value, 4);
  return {n[0], n[1], n[2], n[3]};
}

}  // namespace engine
