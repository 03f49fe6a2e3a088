#include "lua/components/LuaCoroutineRunner.h"

#include <utility>

namespace Runtime {
namespace {

// Counts one running routine from its start to the end of its frame (stopped ones included).
struct RunningCount {
  explicit RunningCount(int& count) : count(count) { ++count; }
  ~RunningCount() { --count; }
  RunningCount(const RunningCount&) = delete;
  RunningCount& operator=(const RunningCount&) = delete;
  int& count;
};

engine::Routine Counted(engine::Routine routine, int& count) {
  RunningCount running(count);
  co_await std::move(routine);
}

}  // namespace

engine::RoutineHandle LuaCoroutineRunner::RunLuaRoutine(engine::LuaRef function, LuaErrorHandler onError,
                                                        std::vector<std::string> args) {
  return StartCoroutine(Counted(
      LuaRoutine(std::move(function), "LuaCoroutineRunner routine", std::move(onError), std::move(args)),
      running_));
}

}  // namespace Runtime
