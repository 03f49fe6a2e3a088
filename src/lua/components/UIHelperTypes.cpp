/*
 * Registers TabMenu in the type registry; the lambda initialises a function-local static, so later
 * calls find the work done.
 */
#include "lua/components/UIHelperTypes.h"

#include "engine/type_builder.h"
#include "lua/components/TabMenu.h"

namespace Runtime {

void RegisterUIHelperTypes() {
  static const bool registered = [] {
    engine::TypeRegistry::Instance()
        .Register<TabMenu, engine::Component>("Runtime.TabMenu")
        .Property("DefaultIndex", &TabMenu::DefaultIndex, &TabMenu::setDefaultIndex);
    return true;
  }();
  (void)registered;
}

}  // namespace Runtime
