#pragma once

namespace Runtime {

// Registers the widgets and effects with the type registry, once; templates and scripts name them
// then ("Runtime.UISwitch").
void RegisterUIWidgetTypes();

}  // namespace Runtime
