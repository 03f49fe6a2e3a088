/*
 * Tests a paged carousel that Lua drives: how reloads, jumps, timed scrolls and drags reach the
 * scroller, the selection and the pages on show. The fixture builds the view and a page whose Lua
 * functions note what they are told, and the tests compare those notes with the scroller's
 * position and the selected index. Reading the trace also empties it, so a bare Trace() marks the
 * point from which the next check counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/snap_scroll/scroller.h"
#include "fsv_fixture.h"
#include "lua/views/LuaFSVPageView.h"
#include "lua/views/LuaFSVPageViewCell.h"

namespace fsvtest {
namespace {

using Runtime::LuaFSVPageView;
using Runtime::LuaFSVPageViewCell;

// A page that notes its content and every place it is told (with anything past the place).
constexpr const char* kNotingPage = R"(
  local Page = {}
  Page.__index = Page
  function Page.new() return setmetatable({}, Page) end
  function Page:updateContent(item) self.item = item.luaData.i note("content", item.luaData.name) end
  function Page:updatePosition(position, more)
    self.place = position
    note("place", self.item, position, tostring(more))
  end
  return Page
)";

// A carousel of pages a quarter of its window apart, global `pages` in Lua, its selection changes
// noted; its scroller is the one its object gets.
class FsvPageViewTest : public FsvTest {
 protected:
  // The members declared below are initialised in their order before this body runs: the box comes
  // ahead of the view component that is added to it, and the template exists by the time it is
  // handed over.
  FsvPageViewTest() {
    cellTemplate->AddComponent<LuaFSVPageViewCell>()->luaScript = Script(kNotingPage);
    cellTemplate->SetActive(false);
    pages->setCellTemplate(cellTemplate);
    pages->setCellInterval(0.25f);
    ExposeView(pages, "pages");
    Exec("pages:SetSelectionChanged(function(index) note('selected', index) end) done = 0");
  }

  int Done() { return testsupport::LuaEval<int>(L(), "return done").value_or(-1); }

  engine::GameObject* pagesObject = Box("Pages", canvas, {200, 200});
  engine::GameObject* cellTemplate = engine::GameObject::Create("PageTemplate", canvas);
  LuaFSVPageView* pages = pagesObject->AddComponent<LuaFSVPageView>().get();
};

TEST_F(FsvPageViewTest, AReloadIsNeverDeferredAndPagesAreToldTheirPlaceOnly) {
  Exec("pages:ReloadLuaData(items(10, 'p'))");
  // The page at the scroller's position sits at 0.5 and each next one 0.25 further, so pages 0, 1
  // and 2 stand at 0.5, 0.75 and 1.0. The closing nil shows that no value came after the place.
  EXPECT_EQ(Trace(), "content p0,place 0 0.5 nil,content p1,place 1 0.75 nil,content p2,place 2 1.0 nil")
      << "before the view starts";
  EXPECT_EQ(pages->scroller->totalCount(), 10);
  Exec(R"(
    local items = {}
    for i = 0, 3 do items[#items + 1] = Runtime.LuaFSVItemData.new({i = i, name = "q" .. i}) end
    pages:ReloadData(items)
  )");
  EXPECT_EQ(pages->scroller->totalCount(), 4);
  EXPECT_EQ(Trace(), "content q0,place 0 0.5 nil,content q1,place 1 0.75 nil,content q2,place 2 1.0 nil");
}

TEST_F(FsvPageViewTest, ScrollsAndJumpsOutsideThePagesOrToTheSelectedOneAreIgnored) {
  Exec("pages:ReloadLuaData(items(10, 'p'))");
  Frame();
  Exec("pages:JumpTo(4)");
  EXPECT_EQ(pages->SelectedIndex(), 4);
  Trace();
  // The callbacks count too: an ignored scroll must not report completion. Twenty frames outlast
  // the 0.2 seconds, so a scroll begun by mistake would have shown itself by then.
  for (const char* call : {"pages:ScrollTo(-1, 0.2, function() done = done + 1 end)",
                           "pages:ScrollTo(10, 0.2, function() done = done + 1 end)",
                           "pages:ScrollTo(4, 0.2, function() done = done + 1 end)", "pages:JumpTo(-1)",
                           "pages:JumpTo(10)", "pages:JumpTo(4)"}) {
    Exec(call);
    Frames(20);
    EXPECT_EQ(pages->SelectedIndex(), 4) << call;
    EXPECT_FLOAT_EQ(pages->scroller->position(), 4) << call;
    EXPECT_EQ(Trace(), "") << call;
  }
  EXPECT_EQ(Done(), 0);
}

TEST_F(FsvPageViewTest, AScrollSelectsAtOnceEasesOutCircularlyAndCompletesOnce) {
  Exec("pages:ReloadLuaData(items(10, 'p'))");
  Frame();
  Trace();
  Exec("pages:ScrollTo(8, 1, function() done = done + 1 end)");
  EXPECT_EQ(Trace(), "selected 8");
  Frames(30);
  // OutCirc at half the time gives sqrt(1 - 0.5 * 0.5) = 0.866, so a scroll from 0 to 8 stands
  // near 6.93.
  EXPECT_NEAR(pages->scroller->position(), 8 * std::sqrt(0.75f), 0.01f) << "halfway on the OutCirc curve";
  Frames(31);
  EXPECT_FLOAT_EQ(pages->scroller->position(), 8);
  EXPECT_EQ(Done(), 1);
  EXPECT_EQ(Trace().find("selected"), std::string::npos) << "selected once";
  // With an easing as the third argument the callback moves to fourth place. Linear from 8 to 2 is
  // at 8 - 6 * 0.5 = 5 after half the second.
  Exec("pages:ScrollTo(2, 1, engine.snap_scroll.Ease.Linear, function() done = done + 1 end)");
  Frames(30);
  EXPECT_NEAR(pages->scroller->position(), 5, 0.01f);
}

TEST_F(FsvPageViewTest, TheScrollerDrivesThePagesOnceTheViewStarts) {
  // Inertia is off so that the drag's own travel decides where the snap ends, not the speed at
  // release.
  Exec(R"(
    drags = {}
    pages:SetStartDrag(function() drags[#drags + 1] = "start" end)
    pages:SetEndDrag(function() drags[#drags + 1] = "end" end)
    pages:ReloadLuaData(items(10, 'p'))
    pages.scroller.inertia = false
    pages:JumpTo(2)
  )");
  EXPECT_EQ(Trace().find("place 2 0.5"), std::string::npos) << "not started: the scroller alone moved";
  Frame();
  EXPECT_NE(Trace().find("place 2 0.5 nil"), std::string::npos) << "the pages follow at the start";
  // Up across the whole viewport: one page on, then the snap selects it.
  Drag({0, -100}, {{0, -50}, {0, 0}, {0, 100}});
  Frames(60);
  EXPECT_EQ(testsupport::LuaEval<std::string>(L(), "return table.concat(drags, ',')"), "start,end");
  EXPECT_EQ(pages->SelectedIndex(), 3);
  EXPECT_FLOAT_EQ(pages->scroller->position(), 3);
  std::string trace = Trace();
  EXPECT_NE(trace.find("place 3 0.5 nil"), std::string::npos) << trace;
  EXPECT_NE(trace.find("selected 3"), std::string::npos) << trace;
}

TEST_F(FsvPageViewTest, APageEnabledAgainIsToldItsLastPlaceOnceMore) {
  Exec("pages:ReloadLuaData(items(10, 'p'))");
  Frame();
  Exec("pages:JumpTo(1)");
  // At position 1, page 2 stands at 0.5 + (2 - 1) * 0.25 = 0.75.
  auto* page = dynamic_cast<LuaFSVPageViewCell*>(pages->VisibleCells().at(2));
  ASSERT_NE(page, nullptr);
  EXPECT_FLOAT_EQ(page->currentPosition, 0.75f);
  Trace();
  page->gameObject()->SetActive(false);
  page->gameObject()->SetActive(true);
  // There is no content entry: enabling the page again repeats its place but does not fill it
  // anew.
  EXPECT_EQ(Trace(), "place 2 0.75 nil");
}

}  // namespace
}  // namespace fsvtest
