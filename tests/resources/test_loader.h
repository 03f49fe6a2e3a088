#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "resources/ResLoader.h"

namespace Runtime::testloaders {

// A loader for the pool's tests: its routine ends after `frames` frames (0: inside its first
// step), succeeding with the url's text as bytes or failing with no result.
class TestLoader : public ResLoader {
 public:
  void Init(const std::string& url, int frames = 0, bool succeed = true) {
    ResLoader::Init(url);
    succeed_ = succeed;
    StartRoutine(Run(Self<TestLoader>(), frames));
  }

  // What this loader holds and releases when disposed, as a bundle holds its dependencies.
  std::vector<std::shared_ptr<ResLoader>> held;
  std::vector<std::string>* disposals = nullptr;  // names of disposed loaders, in order
  bool throwOnDispose = false;
  bool routineEnded = false;

 protected:
  void OnDispose() override {
    if (disposals) disposals->push_back(Url());
    if (throwOnDispose) throw std::runtime_error("disposal failed");
    for (auto& loader : held) loader->Release(false);
    held.clear();
    ResLoader::OnDispose();
  }

 private:
  static engine::Routine Run(std::shared_ptr<TestLoader> self, int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    self->SetSuccess(self->succeed_);
    self->OnFinish(self->succeed_ ? ResultObject(std::make_shared<const Bytes>(ToBytes(self->Url())))
                                  : ResultObject());
    self->routineEnded = true;
  }

  bool succeed_ = true;
};

// Another loader class: the same name gives it a loader of its own.
class OtherLoader : public TestLoader {};

}  // namespace Runtime::testloaders
