// Tweens from Lua: shortcuts on transforms and graphics (`t:DOScale(v, 1)`, `image:DOFade(0, 0.5)`)
// and `engine.DOTween.To(getter, setter, to, duration)` for any number, each giving an engine.Tween
// whose settings chain (`:SetEase(engine.Ease.OutBack):OnComplete(f)`). They advance with game
// time, once a frame.
#include <functional>
#include <memory>
#include <optional>

#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/lua_bind/engine_bindings.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/tween.h"

namespace engine {
namespace {

// Registers Tween as a shared handle, then reopens the class by its full name to add the methods.
// The setters return the tween itself so that calls can be chained; shared_from_this requires the
// tween to be owned by a shared_ptr already.
void BindTween() {
  LuaClassBuilder<void>(BindLuaShared<Tween>("engine.Tween").fullName)
      .Method("SetEase",
              [](Tween& tween, Ease ease) {
                // Ease arrives as one of the values bound under engine.Ease in BindEnumerations.
                tween.SetEase(ease);
                return tween.shared_from_this();
              })
      .Method("SetLoops",
              [](Tween& tween, int loops, std::optional<LoopType> type) {
                // Without a type the loops restart: SetLoops(3) does the same as SetLoops(3,
                // engine.LoopType.Restart).
                tween.SetLoops(loops, type.value_or(LoopType::Restart));
                return tween.shared_from_this();
              })
      .Method("OnComplete",
              [](Tween& tween, std::function<void()> callback) {
                // The callback is taken by value and moved, so the tween receives the function
                // object without another copy.
                tween.OnComplete(std::move(callback));
                return tween.shared_from_this();
              })
      .Method("OnKill",
              [](Tween& tween, std::function<void()> callback) {
                tween.OnKill(std::move(callback));
                return tween.shared_from_this();
              })
      .Method("Kill",
              [](Tween& tween, std::optional<bool> complete) { tween.Kill(complete.value_or(false)); })
      .Method("IsActive", &Tween::IsActive)
      .Method("IsComplete", &Tween::IsComplete);
}

// Pairs each name a script can use with its C++ enumerator. The list is written by hand, so an
// enumerator added to Ease has no name in Lua until it gets a line here.
void BindEnumerations() {
  using E = Ease;
  // Strings on the left are what scripts spell, so renaming one breaks scripts that use it even
  // though the C++ side still compiles.
  LuaClassBuilder<void>("engine.Ease")
      .Enumerators<E>({{"Linear", E::Linear},
                       {"InSine", E::InSine},
                       {"OutSine", E::OutSine},
                       {"InOutSine", E::InOutSine},
                       {"InQuad", E::InQuad},
                       {"OutQuad", E::OutQuad},
                       {"InOutQuad", E::InOutQuad},
                       {"InCubic", E::InCubic},
                       {"OutCubic", E::OutCubic},
                       {"InOutCubic", E::InOutCubic},
                       {"InQuart", E::InQuart},
                       {"OutQuart", E::OutQuart},
                       {"InOutQuart", E::InOutQuart},
                       {"InQuint", E::InQuint},
                       {"OutQuint", E::OutQuint},
                       {"InOutQuint", E::InOutQuint},
                       {"InExpo", E::InExpo},
                       {"OutExpo", E::OutExpo},
                       {"InOutExpo", E::InOutExpo},
                       {"InCirc", E::InCirc},
                       {"OutCirc", E::OutCirc},
                       {"InOutCirc", E::InOutCirc},
                       {"InElastic", E::InElastic},
                       {"OutElastic", E::OutElastic},
                       {"InOutElastic", E::InOutElastic},
                       {"InBack", E::InBack},
                       {"OutBack", E::OutBack},
                       {"InOutBack", E::InOutBack},
                       {"InBounce", E::InBounce},
                       {"OutBounce", E::OutBounce},
                       {"InOutBounce", E::InOutBounce}});
  // Restart is also what SetLoops falls back to when a script leaves the type out.
  LuaClassBuilder<void>("engine.LoopType")
      .Enumerators<LoopType>({{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}});
}

}  // namespace

// Needs BindTransform to have run, as RegisterEngineLuaBindings arranges: the transform shortcuts
// below are added to the engine.Transform class, which is set up there.
void BindTweens() {
  BindTween();
  BindEnumerations();
  // Static functions are called with a dot and take no tween. KillAll treats a missing argument as
  // false, as Kill does on a single tween.
  LuaClassBuilder<void>("engine.DOTween")
      .Static(
          "To",
          [](std::function<double()> getter, std::function<void(double)> setter, float to, float duration) {
            // Lua's numbers come in as double and are narrowed to float for the tween, so a whole
            // number beyond 24 bits can be rounded: a getter that returns 16777217 starts the
            // tween at 16777216. The closures own the getter and the setter, which must outlive
            // this call because the tween uses them as it advances.
            return DOTo([getter] { return static_cast<float>(getter()); },
                        [setter = std::move(setter)](float value) { setter(value); }, to, duration);
          })
      .Static("KillAll",
              [](std::optional<bool> complete) { Engine::Get().tweens().KillAll(complete.value_or(false)); });
  // The receiver is the scene object, because a transform in Lua is a view of it. The returned
  // tween goes back to Lua, so its settings can be chained onto the shortcut.
  LuaClassBuilder<GameObject>("engine.Transform")
      .Method("DOLocalMove", [](GameObject& object, Vector3 to,
                                float duration) { return DOLocalMove(object, to, duration); })
      .Method("DOLocalRotate", [](GameObject& object, Vector3 to,
                                  float duration) { return DOLocalRotate(object, to, duration); })
      .Method("DOScale",
              [](GameObject& object, Vector3 to, float duration) { return DOScale(object, to, duration); });
  // No name is given here, so the class is found from the type Graphic. DOColor takes a whole
  // target colour, while DOFade takes only a target alpha.
  LuaClassBuilder<Graphic>()
      .Method("DOColor",
              [](Graphic& graphic, Color to, float duration) { return DOColor(graphic, to, duration); })
      .Method("DOFade",
              [](Graphic& graphic, float alpha, float duration) { return DOFade(graphic, alpha, duration); });
}

}  // namespace engine
