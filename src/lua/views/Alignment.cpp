/*
 * Maps an alignment to a fraction; Middle shares the default branch with unknown values.
 */
#include "lua/views/Alignment.h"

namespace Runtime {

float AlignmentFraction(Alignment alignment) {
  switch (alignment) {
    case Alignment::Upper:
      return 0.0f;
    case Alignment::Lower:
      return 1.0f;
    default:
      return 0.5f;
  }
}

}  // namespace Runtime
