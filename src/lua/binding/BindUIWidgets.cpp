// The input widgets in Lua: Runtime.ButtonScaleEffect (duration and disVector3 are properties),
// Runtime.PointerEvent (the callbacks assigned directly: pe.onClick = function() end, the drag
// callbacks receiving the event data as a table), Runtime.UISwitch (IsOn, Interactable,
// ChangeSwitchState, the event onSwitchChanged), Runtime.DropdownExtend (SetOnClikEvent,
// SetDestroyBlockerEvent, JunmpTo, mDropdownList) and Runtime.SliderExtend (SetPointerUpEvent,
// SetPointerDownEvent).
#include <functional>

#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_event.h"
#include "engine/lua_bind/lua_pointer_event.h"
#include "lua/binding/HostBindings.h"
#include "ui/ButtonScaleEffect.h"
#include "ui/DropdownExtend.h"
#include "ui/PointerEvent.h"
#include "ui/SliderExtend.h"
#include "ui/UISwitch.h"
#include "ui/UIWidgetTypes.h"

namespace Runtime {
namespace {

// A callback member read and written from Lua as a function (nil clears it).
template <class T, class F>
void CallbackAccessor(engine::LuaClassBuilder<T>& builder, const char* name, F T::*member) {
  builder.Accessor(
      name, [member](const T& object) { return object.*member; },
      [member](T& object, F callback) { object.*member = std::move(callback); });
}

void BindButtonScaleEffect() {
  engine::LuaClassBuilder<ButtonScaleEffect>()
      .Accessor("orgVector3", [](const ButtonScaleEffect& e) { return e.orgVector3; })
      .Accessor("isPointDown", [](const ButtonScaleEffect& e) { return e.isPointDown; });
}

void BindPointerEvent() {
  engine::LuaClassBuilder<PointerEvent> builder;
  CallbackAccessor(builder, "onClick", &PointerEvent::onClick);
  CallbackAccessor(builder, "onBeginDragon", &PointerEvent::onBeginDragon);
  CallbackAccessor(builder, "onDrag", &PointerEvent::onDrag);
  CallbackAccessor(builder, "onEndDrag", &PointerEvent::onEndDrag);
  builder.Accessor("isCurMove", [](const PointerEvent& e) { return e.isCurMove; })
      .StaticAccessor("sOneMove", [] { return PointerEvent::sOneMove; });
}

void BindUISwitch() {
  engine::LuaClassBuilder<UISwitch>()
      .Accessor("IsOn", &UISwitch::IsOn, &UISwitch::setIsOn)
      .Accessor("Interactable", &UISwitch::Interactable, &UISwitch::setInteractable)
      .Method("ChangeSwitchState", &UISwitch::ChangeSwitchState);
  engine::LuaEventBinding<UISwitch, bool>::Bind(engine::LuaClassBuilder<UISwitch>().cls(), "onSwitchChanged",
                                                "Runtime.UISwitch.SwitchEvent", &UISwitch::switchChanged);
}

void BindDropdownExtend() {
  engine::LuaClassBuilder<DropdownExtend>()
      .Method("SetOnClikEvent", &DropdownExtend::SetOnClikEvent)
      .Method("SetDestroyBlockerEvent", &DropdownExtend::SetDestroyBlockerEvent)
      .Method("JunmpTo", &DropdownExtend::JunmpTo)
      .Accessor("mDropdownList", [](const DropdownExtend& d) { return d.mDropdownList; });
}

void BindSliderExtend() {
  engine::LuaClassBuilder<SliderExtend>()
      .Method("SetPointerUpEvent", &SliderExtend::SetPointerUpEvent)
      .Method("SetPointerDownEvent", &SliderExtend::SetPointerDownEvent);
}

}  // namespace

void BindUIWidgets() {
  RegisterUIWidgetTypes();
  BindButtonScaleEffect();
  BindPointerEvent();
  BindUISwitch();
  BindDropdownExtend();
  BindSliderExtend();
}

}  // namespace Runtime
