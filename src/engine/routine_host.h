#pragma once

#include <memory>
#include <vector>

#include "engine/routine.h"

namespace engine {

// Hosts routines for an owner that is not a component (a service such as a loader pool): they
// run on the engine's scheduler like a component's, and end when the host stops them or is
// destroyed. Main thread only.
class RoutineHost {
 public:
  RoutineHost();
  ~RoutineHost();
  RoutineHost(const RoutineHost&) = delete;
  RoutineHost& operator=(const RoutineHost&) = delete;

  // The first step runs inside the call.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& routine);
  void StopAllCoroutines();

 private:
  // Expires with the host, which is how the scheduler sees it gone.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
  // What was started here, so the host stops it without asking which engine is current.
  std::vector<std::weak_ptr<RoutineState>> started_;
};

}  // namespace engine
