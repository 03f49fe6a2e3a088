// The text helpers: CommonUtils's measure and the no-break text component.
#include <optional>
#include <string>

#include "engine/font/font_value.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "lua/binding/HostBindings.h"
#include "ui/CommonUtils.h"
#include "ui/NonSpaceBreakingTextComponent.h"
#include "ui/TextUtilTypes.h"

namespace Runtime {

// Gives Lua the text measure and the no-break space constant, registering the component types
// first because the second builder is given no name of its own.
void BindTextUtils() {
  RegisterTextUtilTypes();
  // Only the style may be left out: CalculateTextLengh(text, font, 20) measures in
  // FontStyle::Normal.
  engine::LuaClassBuilder<void>("CommonUtils")
      .Static("CalculateTextLengh", [](const std::string& text, engine::Font* font, int fontSize,
                                       std::optional<engine::FontStyle> fontStyle) {
        return CommonUtils::CalculateTextLengh(text, font, fontSize,
                                               fontStyle.value_or(engine::FontStyle::Normal));
      });
  // The constant is copied into a std::string on each read.
  engine::LuaClassBuilder<NonSpaceBreakingTextComponent>().StaticAccessor(
      "no_breaking_space", [] { return std::string(NonSpaceBreakingTextComponent::no_breaking_space); });
}

}  // namespace Runtime
