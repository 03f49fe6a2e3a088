/*
 * Tells the engine's type registry about the widgets and effects: the name of each, its base type
 * and the members reachable by name. Plain fields are bound directly, while members whose change
 * needs more work go through a getter and a setter. All of it runs inside the initializer of one
 * static, on the first call.
 */
#include "ui/UIWidgetTypes.h"

#include "engine/type_builder.h"
#include "ui/ButtonScaleEffect.h"
#include "ui/DropdownExtend.h"
#include "ui/GradientText.h"
#include "ui/Mask2DEffect.h"
#include "ui/MaskEffect.h"
#include "ui/PointerEvent.h"
#include "ui/SliderExtend.h"
#include "ui/UISwitch.h"

namespace Runtime {

void RegisterUIWidgetTypes() {
  static const bool registered = [] {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<ButtonScaleEffect, engine::Component>("Runtime.ButtonScaleEffect")
        .Field("duration", &ButtonScaleEffect::duration)
        .Field("disVector3", &ButtonScaleEffect::disVector3);
    // Its callbacks and drag flags are not listed, so they are set from code and not through the
    // registry.
    registry.Register<PointerEvent, engine::Component>("Runtime.PointerEvent");
    // The fields only: IsOn and Interactable refresh the buttons and raise the event, which a
    // template or a copy must not do.
    registry.Register<UISwitch, engine::Component>("Runtime.UISwitch")
        .Property("btnOn", &UISwitch::btnOn, &UISwitch::setBtnOn)
        .Property("btnOff", &UISwitch::btnOff, &UISwitch::setBtnOff)
        .Field("isOn", &UISwitch::isOn)
        .Field("interactable", &UISwitch::interactable);
    // The second template argument is the engine widget this type extends, not the plain Component
    // used above.
    registry.Register<DropdownExtend, engine::Dropdown>("Runtime.DropdownExtend");
    registry.Register<SliderExtend, engine::Slider>("Runtime.SliderExtend");
    // Bound as properties, so a write by name runs the setter instead of changing a member
    // directly.
    registry.Register<GradientText, engine::BaseMeshEffect>("Runtime.GradientText")
        .Property("GradientType", &GradientText::GradientType, &GradientText::setGradientType)
        .Property("BlendMode", &GradientText::BlendMode, &GradientText::setBlendMode)
        .Property("Offset", &GradientText::Offset, &GradientText::setOffset);
    registry.Register<MaskEffect, engine::Mask>("Runtime.MaskEffect");
    registry.Register<Mask2DEffect, engine::RectMask2D>("Runtime.Mask2DEffect");
    return true;
  }();
  (void)registered;
}

}  // namespace Runtime
