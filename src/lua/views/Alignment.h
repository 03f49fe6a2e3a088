#pragma once

namespace Runtime {

// Where a scroll or jump puts its target cell in the viewport.
enum class Alignment { Upper = 0, Middle = 1, Lower = 2 };

// The kit's alignment fraction: 0 for Upper, 1 for Lower, 0.5 for anything else (scripts pass
// plain integers).
float AlignmentFraction(Alignment alignment);

}  // namespace Runtime
