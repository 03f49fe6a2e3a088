#pragma once

#include <string>

namespace app {

// The one-line description of a command the front executable hands over to the runtime
// (`run`, `lua`, `bundle`, `script`, `init`, `remote`, `check`), by its name: the front lists it in
// the root's --help without linking the command, the runtime defines the command with it.
const std::string& CommandSummary(const std::string& name);

}  // namespace app
