/*
 * Checks the list view from Lua and C++ together: scripts load items, scroll and set callbacks,
 * while the tests read the selection, the scroller's position and the cells' notes. One item is
 * one cell, so scroller positions are in items, and a position p puts item i's centre at ((i - p)
 * * 50 + 25) / 200 of the viewport. The first reload waits for the frame's end, whereas later ones
 * bind at once. The last cases replace the cell script or the view object with broken ones and
 * count the logged errors.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/snap_scroll/scroller.h"
#include "fsv_fixture.h"
#include "lua/views/LuaFSVListView.h"
#include "lua/views/LuaFSVListViewCell.h"

namespace fsvtest {
namespace {

using Runtime::LuaFSVListView;
using Runtime::LuaFSVListViewCell;

// A vertical list 200 high of cells 50 high (four fill it), global `list` in Lua, not yet set up;
// its Lua object `view` keeps the cells that announce themselves in `nodes`.
class FsvListViewTest : public FsvTest {
 protected:
  FsvListViewTest() {
    cellTemplate->transform().sizeDelta = {200, 50};
    cellTemplate->AddComponent<LuaFSVListViewCell>()->luaScript = Script(kNotingCell);
    cellTemplate->SetActive(false);
    list->setCellTemplate(cellTemplate);
    list->setCellSize(50);
    ExposeView(list, "list");
  }

  // The normalized position of the cell showing item `item`.
  float NormalizedOf(int item) {
    // A hidden cell keeps the number of its last item, so the number alone could match a stale
    // cell. Without a match the script returns nothing and the result is -1.
    return testsupport::LuaEval<float>(L(),
                                       "for _, n in ipairs(nodes) do if n.item == " + std::to_string(item) +
                                           " and n.cell.gameObject.activeSelf then return n.n end end")
        .value_or(-1);
  }

  engine::GameObject* listObject = Box("List", canvas, {200, 200});
  engine::GameObject* cellTemplate = engine::GameObject::Create("CellTemplate", canvas);
  LuaFSVListView* list = listObject->AddComponent<LuaFSVListView>().get();
};

TEST_F(FsvListViewTest, AReloadBeforeSetUpDeliversTheFrameLastListAtItsEnd) {
  Exec("list:ReloadData(items(3, 'a')) list:ReloadData(items(10, 'b'))");
  EXPECT_EQ(Trace(), "");
  EXPECT_FALSE(list->initialized());
  Frame();
  EXPECT_EQ(list->itemCount(), 10);
  // The four cells are all created and initialized before the first is bound, and "true" says that
  // self.cell was already set when initialize ran.
  EXPECT_EQ(Trace(),
            "new,initialize true,new,initialize true,new,initialize true,new,initialize true,"
            "content b0,content b1,content b2,content b3");
  EXPECT_EQ(CellCount(), 4);
  Exec("list:ReloadData(items(2, 'c'))");
  EXPECT_EQ(Trace(), "content c0,content c1") << "set up: delivered at once";
}

TEST_F(FsvListViewTest, AScrollToTheSelectedIndexDoesNothingAndNeverCompletes) {
  Exec("list:ReloadData(items(100, 'i')) done = 0 list:ScrollTo(20, 0.2, function() done = done + 1 end)");
  EXPECT_EQ(list->SelectedIndex(), -1) << "deferred to the end of the frame";
  Frames(20);
  EXPECT_EQ(list->SelectedIndex(), 20);
  // Four cells fit, so the middle one starts 1.5 cells below the top: 20 - 1.5 = 18.5.
  EXPECT_FLOAT_EQ(list->scroller()->position(), 18.5f) << "Middle by default";
  // Neither call may run its callback: 20 is already selected and -1 is no item. The count
  // therefore stays at 1 from the first scroll.
  Exec(
      "list:ScrollTo(20, 0.2, function() done = done + 1 end) list:ScrollTo(-1, 0.2, function() done = 9 "
      "end)");
  Frames(20);
  EXPECT_EQ(testsupport::LuaEval<int>(L(), "return done"), 1);
  Trace();
  Exec("list:ScrollTo(21, 0, engine.snap_scroll.Ease.Linear, Runtime.Alignment.Upper)");
  EXPECT_EQ(list->SelectedIndex(), 21);
  // The selection changes at once but the scroller is still at 18.5, where the viewport reaches to
  // 22.5 and so touches five cells, 18 to 22.
  EXPECT_EQ(Trace(), "content i18,content i19,content i20,content i21,content i22")
      << "the shown cells again";
  Frame();
  EXPECT_FLOAT_EQ(list->scroller()->position(), 21);
}

TEST_F(FsvListViewTest, AnAlignmentPutsTheTargetAtItsFractionOfTheViewport) {
  struct Case {
    int alignment;
    float position, normalized;
  };
  Exec("list:ReloadData(items(100, 'i'))");
  Frame();
  // Lower, value 2, leaves three cells above the target: 20 - 3 = 17, and (3 * 50 + 25) / 200 =
  // 0.875. The values 7 and -1 lie outside the three alignments and land like Middle. Unlike
  // ScrollTo, JumpTo moves even when its index is already selected, so one index serves for all
  // cases.
  for (Case c : {Case{0, 20, 0.125f}, Case{1, 18.5f, 0.5f}, Case{2, 17, 0.875f}, Case{7, 18.5f, 0.5f},
                 Case{-1, 18.5f, 0.5f}}) {
    Exec("list:JumpTo(20, " + std::to_string(c.alignment) + ")");
    EXPECT_FLOAT_EQ(list->scroller()->position(), c.position) << c.alignment;
    EXPECT_FLOAT_EQ(NormalizedOf(20), c.normalized) << c.alignment;
  }
  EXPECT_EQ(list->SelectedIndex(), 20);
}

TEST_F(FsvListViewTest, AnIndexBeyondTheLastItemGoesToTheKitUnchanged) {
  Exec("list:ReloadData(items(100, 'i'))");
  Frame();
  Exec("list:ScrollTo(150, 0, 0, 0)");
  Frame();
  EXPECT_EQ(list->SelectedIndex(), 150);
  // The selection keeps 150, but the position stops at 100 - 4 = 96, where the last four items
  // fill the viewport.
  EXPECT_FLOAT_EQ(list->scroller()->position(), 96);
}

TEST_F(FsvListViewTest, DragsAndClicksReachTheirCallbacks) {
  Exec(R"(
    drags = {}
    list:SetStartDrag(function() drags[#drags + 1] = "start" end)
    list:SetEndDrag(function() drags[#drags + 1] = "end" end)
    list:SetCellClicked(function(index) note("clicked", index) end)
    list:ReloadData(items(100, 'i'))
  )");
  Frame();
  Trace();
  Drag({0, 0}, {{0, 20}, {0, 60}});
  Frame();
  EXPECT_EQ(testsupport::LuaEval<std::string>(L(), "return table.concat(drags, ',')"), "start,end");
  // Clears the notes of cells bound during the drag, leaving the click's note alone in the trace.
  Trace();
  Exec("for _, n in ipairs(nodes) do if n.item == 2 then n.cell:Click() end end");
  EXPECT_EQ(Trace(), "clicked 2");
}

TEST_F(FsvListViewTest, AFailingCellIsInertAndLoggedOnceForThatCell) {
  struct Case {
    const char* script;
    const char* error;
  };
  // The scripts fail at successive stages: the class table, its constructor, loading, a method
  // call, and finally the mere lookup of a method, which raises through __index.
  for (Case c :
       {Case{"return 5", "returned no class table"}, Case{"return {}", "has no \"new\""},
        Case{"error('broken script')", "broken script"},
        Case{"return {new = function() return {updatePosition = function() error('moved') end} end}",
             "moved"},
        Case{"return {new = function() return setmetatable({}, {__index = function() error('unreadable') "
             "end}) end}",
             "unreadable"}}) {
    auto cellObject = cellTemplate->GetComponent<LuaFSVListViewCell>();
    cellObject->luaScript = Script(c.script);
    // Taking the template away and setting it again makes the list build its cells anew from the
    // changed script.
    list->setCellTemplate(nullptr);
    list->setCellTemplate(cellTemplate);
    engine::LogCapture log;
    Exec("list:ReloadData(items(100, 'i'))");
    Frame();
    // Half steps move the cells repeatedly, giving a failing updatePosition many chances to log
    // again. They also bring a fifth cell into view, which has to report its own failure.
    for (int i = 1; i <= 10; ++i) {
      list->scroller()->JumpTo(i * 0.5f);
      Frame();
    }
    auto errors = log.Texts(engine::LogLevel::Error);
    int cells = 0;
    // Only the list's own children are counted; the template hangs under the canvas and stays out.
    for (auto& child : listObject->children())
      if (child->GetComponent<LuaFSVListViewCell>()) ++cells;
    EXPECT_EQ(static_cast<int>(errors.size()), cells) << c.script;
    for (const auto& error : errors) EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST_F(FsvListViewTest, AViewObjectWithoutAddNodeStopsTheSetUp) {
  // The empty table replaces the fixture's view before set-up. The trace then shows the order: the
  // cell object is created first, and the missing addNode stops it before initialize.
  Exec("list:SetLuaInstance({}) list:ReloadData(items(1, 'i'))");
  engine::LogCapture log;
  Frame();
  auto errors = log.Texts(engine::LogLevel::Error);
  // Has to be fatal, since the next line reads errors[0].
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("the view object has no \"addNode\""), std::string::npos) << errors[0];
  EXPECT_EQ(Trace(), "new") << "no initialize, no content";
}

}  // namespace
}  // namespace fsvtest
