#pragma once

#include <string>

namespace Runtime {

// Joins two parts of a path or web address as the platform's path join does on the phone: a "/"
// goes between them unless the first already ends with one; an empty part adds nothing; a second
// part that starts with "/" replaces the first.
std::string PathCombine(const std::string& first, const std::string& second);

}  // namespace Runtime
