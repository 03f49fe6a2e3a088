#include "lua/components/LuaAnimationEventTrace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace Runtime {
namespace {

class LuaAnimationEventTraceTest : public testsupport::EngineTest {
 protected:
  engine::Ref<LuaAnimationEventTrace> trace_ =
      engine::GameObject::Create("Animated")->AddComponent<LuaAnimationEventTrace>();
  std::vector<std::string> notes_;
};

TEST_F(LuaAnimationEventTraceTest, EachReceiverCallsTheCallbackOfItsArgumentTypeWhenOneIsSet) {
  trace_->OnHandleAnimationEventS("before any callback");
  trace_->OnHandleAnimationEventI(1);
  trace_->OnHandleAnimationEventF(1.5f);
  trace_->SetAnimationEventS([this](const std::string& arg) { notes_.push_back("S " + arg); });
  trace_->SetAnimationEventI([this](int arg) { notes_.push_back("I " + std::to_string(arg)); });
  trace_->OnHandleAnimationEventS("hit");
  trace_->OnHandleAnimationEventI(-3);
  trace_->OnHandleAnimationEventF(0.25f);
  trace_->SetAnimationEventF([this](float arg) { notes_.push_back("F " + std::to_string(arg)); });
  trace_->SetAnimationEventI(nullptr);
  trace_->OnHandleAnimationEventF(0.25f);
  trace_->OnHandleAnimationEventI(4);
  EXPECT_EQ(notes_, (std::vector<std::string>{"S hit", "I -3", "F 0.250000"}));
}

TEST_F(LuaAnimationEventTraceTest, DestructionClearsTheCallbacks) {
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watch = held;
  trace_->SetAnimationEventS([this, held](const std::string& arg) { notes_.push_back(arg); });
  trace_->SetAnimationEventI([held](int) {});
  trace_->SetAnimationEventF([held](float) {});
  held.reset();
  auto keep = std::static_pointer_cast<LuaAnimationEventTrace>(trace_->shared_from_this());
  engine::DestroyImmediate(trace_->gameObject());
  EXPECT_TRUE(watch.expired()) << "the callbacks are let go with the component's destruction";
  keep->OnHandleAnimationEventS("after destruction");
  EXPECT_TRUE(notes_.empty());
}

}  // namespace
}  // namespace Runtime
