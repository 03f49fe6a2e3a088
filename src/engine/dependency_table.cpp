#include "engine/dependency_table.h"

#include <set>
#include <stdexcept>
#include <utility>

#include "engine/escaped_text.h"
#include "engine/json_parse.h"
#include "engine/outside_name.h"

namespace engine {
namespace {

using nlohmann::json;

const std::vector<std::string>& DirectOf(const DependencyTable& table, std::string_view bundle) {
  static const std::vector<std::string> none;
  auto it = table.find(bundle);
  return it == table.end() ? none : it->second;
}

// One bundle on the walk's path, and how many of its dependencies were taken.
struct Step {
  std::string_view name;
  std::size_t next = 0;
};

std::string CycleText(const std::vector<Step>& path, std::string_view back) {
  std::string text = "dependency cycle: ";
  bool on = false;
  for (const auto& step : path) {
    on = on || step.name == back;
    if (on) text += std::string(step.name) + " -> ";
  }
  return text + std::string(back);
}

std::string CheckedName(const json& value, std::string_view what) {
  if (!value.is_string()) throw std::invalid_argument(std::string(what) + " must be a text");
  auto name = value.get<std::string>();
  if (auto problem = OutsideNameProblem(name, NameShape::Bare))
    throw std::invalid_argument(std::string(what) + " " + QuotedExcerpt(name, 200) + ": " + *problem);
  return name;
}

}  // namespace

void CheckNoDependencyCycle(const DependencyTable& table) {
  // Walked without recursion, so a long chain cannot exhaust the stack.
  std::set<std::string_view, std::less<>> done, onPath;
  for (const auto& [root, deps] : table) {
    if (done.count(root)) continue;
    std::vector<Step> path{{root}};
    onPath.insert(root);
    while (!path.empty()) {
      auto& top = path.back();
      const auto& direct = DirectOf(table, top.name);
      if (top.next == direct.size()) {
        done.insert(top.name);
        onPath.erase(top.name);
        path.pop_back();
        continue;
      }
      std::string_view dep = direct[top.next++];
      if (onPath.count(dep)) throw std::invalid_argument(CycleText(path, dep));
      if (done.count(dep)) continue;
      onPath.insert(dep);
      path.push_back({dep});
    }
  }
}

std::vector<std::string> AllDependencies(const DependencyTable& table, std::string_view bundle) {
  std::vector<std::string> order;
  std::set<std::string_view, std::less<>> seen{bundle};
  std::vector<Step> path{{bundle}};
  while (!path.empty()) {
    auto& top = path.back();
    const auto& direct = DirectOf(table, top.name);
    if (top.next == direct.size()) {
      if (path.size() > 1) order.emplace_back(top.name);
      path.pop_back();
      continue;
    }
    std::string_view dep = direct[top.next++];
    if (seen.insert(dep).second) path.push_back({dep});
  }
  return order;
}

DependencyTable ParseDependencyTable(std::string_view text) {
  json document;
  try {
    document = ParseJson(text);
  } catch (const json::parse_error& e) {
    throw std::invalid_argument(std::string("not valid JSON: ") + e.what());
  }
  if (!document.is_object() || !document.contains("bundles") || !document["bundles"].is_object())
    throw std::invalid_argument("no \"bundles\" object");
  DependencyTable table;
  for (const auto& [name, deps] : document["bundles"].items()) {
    auto bundle = CheckedName(name, "bundle name");
    if (!deps.is_array()) throw std::invalid_argument("the dependencies of " + bundle + " must be an array");
    auto& direct = table[bundle];
    for (const auto& dep : deps) direct.push_back(CheckedName(dep, "a dependency of " + bundle));
  }
  CheckNoDependencyCycle(table);
  return table;
}

std::string DependencyTableJson(const DependencyTable& table) {
  json bundles = json::object();
  for (const auto& [name, deps] : table) bundles[name] = deps;
  return json{{"bundles", bundles}}.dump(2) + "\n";
}

}  // namespace engine
