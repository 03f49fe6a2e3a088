#pragma once

namespace engine {

// How a scroll view treats content moved past its edges: left there, pulled back elastically, or
// never let past them.
enum class MovementType { Unrestricted, Elastic, Clamped };

// `type` itself; throws std::invalid_argument for a value the enumeration does not name (a
// template's or a script's integer).
MovementType CheckedMovementType(MovementType type);

}  // namespace engine
