#include "engine/routine_host.h"

#include <utility>

#include "engine/engine.h"
#include "engine/routine_state.h"

namespace engine {

RoutineHost::RoutineHost() = default;

RoutineHost::~RoutineHost() {
  // Routines still scheduled see the host gone at their next frame, whatever happens below.
  alive_.reset();
  StopAllCoroutines();
}

RoutineHandle RoutineHost::StartCoroutine(Routine routine) {
  std::erase_if(started_, [](const auto& weak) {
    auto state = weak.lock();
    return !state || state->done;
  });
  auto state = std::move(routine).Adopt();
  started_.push_back(state);
  return Engine::Get().scheduler().Start(RoutineOwner{alive_, this}, std::move(state));
}

void RoutineHost::StopCoroutine(const RoutineHandle& routine) {
  if (routine.state()) routine.state()->Stop();
}

void RoutineHost::StopAllCoroutines() {
  auto started = std::exchange(started_, {});
  for (auto& weak : started)
    if (auto state = weak.lock()) state->Stop();
}

}  // namespace engine
