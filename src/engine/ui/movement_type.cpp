#include "engine/ui/movement_type.h"

#include <stdexcept>
#include <string>

namespace engine {

MovementType CheckedMovementType(MovementType type) {
  switch (type) {
    case MovementType::Unrestricted:
    case MovementType::Elastic:
    case MovementType::Clamped:
      return type;
  }
  throw std::invalid_argument("no movement type " + std::to_string(static_cast<int>(type)));
}

}  // namespace engine
