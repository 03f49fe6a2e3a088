/*
 * Registers the no-break-space text component with its `text` field, inside a static's initializer
 * that runs on the first call.
 */
#include "ui/TextUtilTypes.h"

#include "engine/type_builder.h"
#include "ui/NonSpaceBreakingTextComponent.h"

void RegisterTextUtilTypes() {
  static const bool registered = [] {
    engine::TypeRegistry::Instance()
        .Register<NonSpaceBreakingTextComponent, engine::Component>("NonSpaceBreakingTextComponent")
        .Field("text", &NonSpaceBreakingTextComponent::text);
    return true;
  }();
  (void)registered;
}
