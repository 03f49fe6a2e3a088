#pragma once

#include <functional>

#include "resources/ResultObject.h"

namespace Runtime {

// Called once when a loader finishes: whether it succeeded, and what it loaded (or nothing).
using ResLoaderDelegate = std::function<void(bool isSuccess, const ResultObject& resultObj)>;

}  // namespace Runtime
