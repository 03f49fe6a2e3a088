#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Each bundle's direct dependencies, by bundle name ("hall.unity3d" → {"common.unity3d"}), in
// the order they were given. A dependency the table does not list itself has none.
using DependencyTable = std::map<std::string, std::vector<std::string>, std::less<>>;

// Throws std::invalid_argument naming the first cycle found ("dependency cycle: a.unity3d ->
// b.unity3d -> a.unity3d"), a bundle depending on itself included.
void CheckNoDependencyCycle(const DependencyTable& table);

// Every dependency of `bundle`, direct and indirect, each once, dependencies before the bundles
// that need them: depth first over the direct dependencies in their order, a bundle listed after
// everything it depends on (post-order). For a table without cycles; `bundle` itself is left out.
std::vector<std::string> AllDependencies(const DependencyTable& table, std::string_view bundle);

// The stored form, {"bundles": {"a.unity3d": ["b.unity3d", ...], ...}}. Parsing checks every
// name (a bare file name, as bundles are named relative to their roots) and refuses a cycle;
// both throw std::invalid_argument saying what is wrong.
DependencyTable ParseDependencyTable(std::string_view json);
std::string DependencyTableJson(const DependencyTable& table);

}  // namespace engine
