// The text and mask effects in Lua: Runtime.GradientText (GradientType, BlendMode and Offset are
// properties; EffectGradient an engine.Gradient shared with the effect; the enumerations
// Runtime.GradientText.Type and Runtime.GradientText.Blend), Runtime.MaskEffect and
// Runtime.Mask2DEffect (nothing of their own to call).
#include <memory>

#include "engine/gradient.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_shared.h"
#include "lua/binding/HostBindings.h"
#include "ui/GradientText.h"
#include "ui/UIWidgetTypes.h"

namespace Runtime {

void BindUIEffects() {
  RegisterUIWidgetTypes();
  engine::LuaClassBuilder<GradientText>().Accessor("EffectGradient", &GradientText::EffectGradient,
                                                   &GradientText::setEffectGradient);
  using Type = GradientText::Type;
  using Blend = GradientText::Blend;
  engine::LuaClassBuilder<void>("Runtime.GradientText.Type")
      .Enumerators<Type>({{"Horizontal", Type::Horizontal}, {"Vertical", Type::Vertical}});
  engine::LuaClassBuilder<void>("Runtime.GradientText.Blend")
      .Enumerators<Blend>(
          {{"Override", Blend::Override}, {"Add", Blend::Add}, {"Multiply", Blend::Multiply}});
}

}  // namespace Runtime
