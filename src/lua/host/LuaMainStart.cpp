/*
 * Turns the entry script's stored bytes into text and runs it through a component on a new object,
 * reporting a failed read or creation as a boot outcome.
 */
#include "lua/host/LuaMainStart.h"

#include <exception>

#include "boot/BootOutcome.h"
#include "engine/object.h"
#include "lua/components/LuaBehaviour.h"
#include "lua/host/ScriptReader.h"

namespace Runtime {

void StartLuaMain(const std::optional<Bytes>& storedScript) {
  std::string script;
  try {
    script = ReadScriptText(ViewOf(storedScript), UnsignedScriptForm::DecryptOnly);
  } catch (const std::exception& e) {
    ReportBootOutcome({BootOutcome::Kind::GameFailed, e.what()});
    throw;
  }
  auto luaMain = engine::GameObject::Create("LuaMain");
  // Inactive while the component is added, so that it cannot wake before luaScript is set.
  luaMain->SetActive(false);
  auto behaviour = luaMain->AddComponent<LuaBehaviour>();
  behaviour->luaScript = script;
  luaMain->SetActive(true);
  if (behaviour && behaviour->creationError())
    ReportBootOutcome({BootOutcome::Kind::GameFailed, *behaviour->creationError()});
}

}  // namespace Runtime
