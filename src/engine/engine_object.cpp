#include "engine/engine_object.h"

#include <atomic>

namespace engine {

namespace {

// Objects are made on the main thread today; loaders may make assets elsewhere.
std::atomic<int> nextInstanceId{1};

}  // namespace

Object::Object() : instanceId_(nextInstanceId.fetch_add(1, std::memory_order_relaxed)) {}

Object::~Object() = default;

}  // namespace engine
