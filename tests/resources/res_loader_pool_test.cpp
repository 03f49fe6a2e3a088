/*
 * Pins down the life of a loader in the pool: shared on request, counted by holders, queued when
 * unused, disposed by GC and sometimes requested again in between. Test loaders take a chosen
 * number of frames and note their disposal in a list, so both the moment and the order can be
 * checked. Unforced collections depend on engine time, which the tests advance with Frame. Later
 * tests cover when callbacks run and which object hosts the loading routine.
 */
#include "resources/ResLoaderPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/object.h"
#include "resources/ResourceModule.h"
#include "support/engine_fixture.h"
#include "test_loader.h"

namespace Runtime {
namespace {

using testloaders::OtherLoader;
using testloaders::TestLoader;

class ResLoaderPoolTest : public testsupport::EngineTest {
 protected:
  ResLoaderPoolTest() { pool().Reset(); }
  // Loaders left in the pool point to disposals_, so the pool is emptied here, while that member
  // still exists.
  ~ResLoaderPoolTest() override { pool().Reset(); }

  static ResLoaderPool& pool() { return ResLoaderPool::Instance(); }
  // The frames value sets how long the load takes; 0 ends it inside the request itself. A request
  // for a name already cached returns the existing loader and raises its count.
  std::shared_ptr<TestLoader> Create(const std::string& url, int frames = 0,
                                     ResLoaderDelegate callback = {}) {
    auto loader = pool().CreateLoader<TestLoader>(url, std::move(callback), frames);
    // An empty name gives no loader, hence the check.
    if (loader) loader->disposals = &disposals_;
    return loader;
  }

  std::vector<std::string> disposals_;
};

TEST_F(ResLoaderPoolTest, SharesOneLoaderPerClassAndName) {
  auto first = Create("a.unity3d");
  auto second = Create("a.unity3d");
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->RefCount(), 2);
  auto other = pool().CreateLoader<OtherLoader>("a.unity3d", {});
  // The two classes share a name, so both are cast to their common base to compare the objects.
  EXPECT_NE(std::static_pointer_cast<ResLoader>(other), std::static_pointer_cast<ResLoader>(first));
  EXPECT_EQ(other->RefCount(), 1);
  EXPECT_EQ(pool().CachedCount(), 2u);
  EXPECT_EQ(Create(""), nullptr) << "an empty name has no loader";
  EXPECT_EQ(pool().CachedCount(), 2u);
}

TEST_F(ResLoaderPoolTest, ReleasesCountDownToTheUnusedSet) {
  struct Case {
    const char* name;
    int holders;
    std::vector<bool> releases;  // force flag of each Release
    int refCount;
    bool readyDispose;
  };
  // In "one too many" the count goes 2, 1, 0 and then stays at 0. A forced release drops all
  // holders at once, here from 3 to 0.
  const Case cases[] = {
      {"one of two", 2, {false}, 1, false},
      {"both", 2, {false, false}, 0, true},
      {"one too many", 2, {false, false, false}, 0, true},
      {"forced", 3, {true}, 0, true},
      {"forced then plain", 1, {true, false}, 0, true},
  };
  for (const auto& c : cases) {
    pool().Reset();
    engine::LogCapture log;
    std::shared_ptr<TestLoader> loader;
    // Each round returns the same loader with one more reference, so the count ends at the number
    // of holders.
    for (int i = 0; i < c.holders; ++i) loader = Create(c.name);
    for (bool force : c.releases) loader->Release(force);
    EXPECT_EQ(loader->RefCount(), c.refCount) << c.name;
    EXPECT_EQ(loader->IsReadyDispose(), c.readyDispose) << c.name;
    EXPECT_EQ(pool().UnusedCount(), c.readyDispose ? 1u : 0u) << c.name;
    // A surplus release is silent as long as the loader has not been disposed; the next test shows
    // the other case.
    EXPECT_TRUE(log.lines().empty()) << c.name;
  }
}

TEST_F(ResLoaderPoolTest, ARepeatedReleaseOfADisposedLoaderIsRepairedAndReported) {
  auto old = Create("x");
  old->Release(false);
  pool().GC(true);
  auto fresh = Create("x");
  ASSERT_NE(fresh, old) << "a disposed loader is not reused";

  engine::LogCapture log;
  // The loader is already disposed, so this release is reported, the count is put back to 0 and
  // the loader is queued for disposal again.
  old->Release(false);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"RefCount < 0, it's impossible happened. Why? x"});
  EXPECT_EQ(old->RefCount(), 0);
  EXPECT_TRUE(old->IsReadyDispose());
  pool().GC(true);
  // Old and fresh share class and name. Disposing old may remove the cache entry only if it still
  // belongs to old, otherwise fresh would be lost and a third loader made.
  EXPECT_EQ(Create("x"), fresh) << "disposing the old loader again leaves its successor cached";
  EXPECT_EQ(fresh->RefCount(), 2);
}

TEST_F(ResLoaderPoolTest, ALoaderRequestedAgainBeforeTheCollectionIsRelivedWithItsResult) {
  auto loader = Create("r");
  loader->Release(false);
  ASSERT_TRUE(loader->IsReadyDispose());
  // The count goes from 0 back to 1, and the loader leaves the unused set with its finished
  // result, so nothing is loaded twice.
  auto again = Create("r");
  EXPECT_EQ(again, loader);
  EXPECT_EQ(again->RefCount(), 1);
  EXPECT_FALSE(again->IsReadyDispose());
  EXPECT_TRUE(again->IsCompleted());
  EXPECT_TRUE(again->IsSuccess());
  EXPECT_EQ(pool().UnusedCount(), 0u);
  pool().GC(true);
  EXPECT_TRUE(disposals_.empty()) << "a relived loader is not collected";
}

TEST_F(ResLoaderPoolTest, AnUnforcedCollectionWaitsMoreThanSixtySecondsOfEngineTime) {
  struct Case {
    double elapsed;
    bool force;
    bool collects;
  };
  // The limit is exclusive: at exactly 60 s nothing happens, at 60.5 s the pass runs. Force
  // ignores the time.
  const Case cases[] = {{30, false, false}, {30, true, true}, {60, false, false}, {60.5, false, true}};
  for (const auto& c : cases) {
    pool().Reset();  // the last collection is now
    disposals_.clear();
    Create("u")->Release(false);
    Frame(c.elapsed);
    pool().GC(c.force);
    EXPECT_EQ(disposals_.size(), c.collects ? 1u : 0u) << c.elapsed << (c.force ? " forced" : "");
    EXPECT_EQ(pool().CachedCount(), c.collects ? 0u : 1u) << c.elapsed;
  }
}

TEST_F(ResLoaderPoolTest, ACollectionStartsTheIntervalAgain) {
  Frame(61);
  pool().GC(false);
  Create("u")->Release(false);
  // The pass at 61 s restarts the interval, so at 91 s only 30 s have gone by and at 122 s it is
  // 61 s.
  Frame(30);
  pool().GC(false);
  EXPECT_TRUE(disposals_.empty()) << "30 s after the last collection";
  Frame(31);
  pool().GC(false);
  EXPECT_EQ(disposals_, std::vector<std::string>{"u"});
}

TEST_F(ResLoaderPoolTest, DisposingAHolderDisposesWhatItReleasesInTheSamePass) {
  auto top = Create("top");
  auto middle = Create("middle");
  auto bottom = Create("bottom");
  top->held = {middle};
  middle->held = {bottom};
  // Setting held takes no reference by itself, so each one is retained to match the release its
  // holder makes when disposed. Middle and bottom go 1, 2, 1 and are then kept by their holders
  // alone.
  middle->Retain(), bottom->Retain();              // the holders' references
  middle->Release(false), bottom->Release(false);  // the callers' ones
  top->Release(false);
  pool().GC(true);
  EXPECT_EQ(disposals_, (std::vector<std::string>{"top", "middle", "bottom"}));
  EXPECT_EQ(pool().CachedCount(), 0u);
  EXPECT_EQ(pool().UnusedCount(), 0u);
}

TEST_F(ResLoaderPoolTest, AFailingDisposalEndsThePassQuietlyAndTheRestWaitsForTheNext) {
  auto first = Create("first");
  auto failing = Create("failing");
  auto last = Create("last");
  failing->throwOnDispose = true;
  // Disposal follows the order of release, which places the failing loader between the other two.
  for (auto* loader : {first.get(), failing.get(), last.get()}) loader->Release(false);
  engine::LogCapture log;
  pool().GC(true);
  EXPECT_EQ(disposals_, (std::vector<std::string>{"first", "failing"}));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(last->IsReadyDispose());
  // Only last is still queued. The failing loader was taken out before its disposal threw, so it
  // is not tried again.
  EXPECT_EQ(pool().UnusedCount(), 1u);
  pool().GC(false);
  EXPECT_EQ(disposals_.size(), 2u) << "the failed pass counts as a collection";
  pool().GC(true);
  EXPECT_EQ(disposals_, (std::vector<std::string>{"first", "failing", "last"}));
  EXPECT_EQ(pool().CachedCount(), 0u);
}

TEST_F(ResLoaderPoolTest, CallbacksRunOnceInOrderWhenTheLoadEndsLater) {
  std::vector<std::string> calls;
  auto record = [&](const char* who) {
    // The inner lambda copies who, because the parameter is gone by the time the callback runs.
    return [&calls, who](bool isSuccess, const ResultObject& result) {
      auto bytes = result.bytes();
      calls.push_back(std::string(who) + (isSuccess ? " ok " : " failed ") +
                      (bytes ? ToText(*bytes) : "null"));
    };
  };
  auto loader = Create("late", 2, record("first"));
  // The loader already exists, so this request only adds a callback to the load in progress.
  Create("late", 2, record("second"));
  Frame();
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(loader->IsCompleted());
  Frames(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"first ok late", "second ok late"}));
  EXPECT_TRUE(loader->IsCompleted());

  calls.clear();
  // The last argument makes the load fail; the callback still runs, with a result that holds no
  // bytes.
  pool().CreateLoader<TestLoader>("bad", record("third"), 1, false);
  Frames(2);
  EXPECT_EQ(calls, std::vector<std::string>{"third failed null"});
}

TEST_F(ResLoaderPoolTest, ACallbackAddedAfterTheLoadEndedIsNeverCalled) {
  int called = 0;
  auto count = [&](bool, const ResultObject&) { ++called; };
  auto loader = Create("now", 0, count);
  EXPECT_TRUE(loader->IsCompleted()) << "the routine ended inside its first step";
  // Even the callback passed with the first request is not called, since that load ended inside
  // the request. A caller has to check IsCompleted instead of relying on the callback.
  Create("now", 0, count);
  loader->AddCallback(count);
  Frames(2);
  EXPECT_EQ(called, 0);
}

TEST_F(ResLoaderPoolTest, ACallbackMayCollectItsOwnLoader) {
  std::vector<int> calls;
  auto loader = Create("self", 1, [&](bool, const ResultObject&) {
    calls.push_back(1);
    // The count is already 0 when the load ends, so this pass disposes the loader while its
    // callbacks are being called. The second one must still run although disposal drops the
    // loader's callbacks.
    pool().GC(true);
  });
  loader->AddCallback([&](bool, const ResultObject&) { calls.push_back(2); });
  loader->Release(false);
  Frames(2);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_EQ(disposals_, std::vector<std::string>{"self"});
}

TEST_F(ResLoaderPoolTest, ALoaderCollectedWhileLoadingFinishesItsRoutineUnseen) {
  int called = 0;
  auto loading = Create("slow", 3, [&](bool, const ResultObject&) { ++called; });
  std::weak_ptr<TestLoader> watch = loading;
  loading->Release(false);
  pool().GC(true);
  EXPECT_EQ(disposals_, std::vector<std::string>{"slow"});
  auto next = Create("slow", 3);
  EXPECT_NE(next, loading) << "the next request makes a new loader";
  // Gives up the test's own reference; with the pool's gone too, only the running routine keeps
  // the loader alive.
  loading.reset();
  EXPECT_FALSE(watch.expired()) << "the running routine keeps its loader";
  // Four frames are enough for both three-frame loads, the abandoned one and its successor.
  Frames(4);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(called, 0) << "disposal dropped the callbacks";
  EXPECT_TRUE(next->IsCompleted());
}

TEST_F(ResLoaderPoolTest, RoutinesRunOnTheRegisteredResourceModule) {
  auto object = engine::GameObject::Create("AppMain");
  // Adding the component makes it the host for routines started from now on.
  object->AddComponent<ResourceModule>();
  auto onModule = Create("module", 2);
  engine::DestroyImmediate(object.get());
  Frames(3);
  EXPECT_FALSE(onModule->IsCompleted()) << "destroying the module stopped the routine it hosted";

  // A new name is needed, as the stopped loader is still cached under the old one and would be
  // returned unfinished.
  auto onPool = Create("pool", 2);
  Frames(3);
  EXPECT_TRUE(onPool->IsCompleted()) << "with no module the pool hosts the routine";
}

}  // namespace
}  // namespace Runtime
