/*
 * Drives the grid view from Lua over whole engine frames and checks what its cells noted, where
 * they stand and which callbacks ran. Lua, the selection and clicks count in items, while the
 * scroller counts in rows, so with three columns item i belongs to row i / 3, rounded down. Calls
 * made before the first frame take effect at that frame's end, so each case loads its items and
 * then runs a frame. Reading the trace also empties it, which separates one step's notes from the
 * next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/snap_scroll/scroller.h"
#include "fsv_fixture.h"
#include "lua/views/LuaFSVGridView.h"
#include "lua/views/LuaFSVGridViewCell.h"

namespace fsvtest {
namespace {

using Runtime::LuaFSVGridView;
using Runtime::LuaFSVGridViewCell;

// A vertical grid 200 high of rows 50 high with three cells 60 apart (four rows fill it), global
// `grid` in Lua, not yet set up.
class FsvGridViewTest : public FsvTest {
 protected:
  FsvGridViewTest() {
    cellTemplate->transform().sizeDelta = {60, 50};
    cellTemplate->AddComponent<LuaFSVGridViewCell>()->luaScript = Script(kNotingCell);
    cellTemplate->SetActive(false);
    grid->setCellTemplate(cellTemplate);
    grid->setCellSize(50);
    grid->setColumnCount(3);
    grid->setCrossCellSize(60);
    ExposeView(grid, "grid");
  }

  // "item:normalized:local" of each shown cell, in item order.
  std::string Places() {
    // The activeSelf filter must come before the sort: a cell that was never bound has a nil item,
    // and comparing nil with a number is an error in Lua.
    return testsupport::LuaEval<std::string>(L(), R"(
      local shown = {}
      for _, n in ipairs(nodes) do
        if n.cell.gameObject.activeSelf then shown[#shown + 1] = n end
      end
      table.sort(shown, function(a, b) return a.item < b.item end)
      local t = {}
      for _, n in ipairs(shown) do t[#t + 1] = ("%d:%g:%g"):format(n.item, n.n, n.l) end
      return table.concat(t, ",")
    )")
        .value_or("");
  }

  engine::GameObject* gridObject = Box("Grid", canvas, {200, 200});
  engine::GameObject* cellTemplate = engine::GameObject::Create("CellTemplate", canvas);
  LuaFSVGridView* grid = gridObject->AddComponent<LuaFSVGridView>().get();
};

TEST_F(FsvGridViewTest, AReloadBeforeSetUpFillsTheRowGroupsAtTheFramesEnd) {
  Exec("grid:ReloadData(items(2, 'a')) grid:ReloadData(items(7, 'b'))");
  EXPECT_EQ(Trace(), "");
  Frame();
  EXPECT_EQ(CellCount(), 9) << "three rows of three, each cell announced";
  std::string setUp;
  for (int i = 0; i < 9; ++i) setUp += "new,initialize true,";
  EXPECT_EQ(Trace(), setUp + "content b0,content b1,content b2,content b3,content b4,content b5,content b6")
      << "the cells past the last item hidden, not bound";
  // A row's centre lies at (row * 50 + 25) / 200 of the viewport, and locally at 100 minus that
  // distance: row 1 gives 75 / 200 = 0.375 and 100 - 75 = 25.
  EXPECT_EQ(Places(), "0:0.125:75,1:0.125:75,2:0.125:75,3:0.375:25,4:0.375:25,5:0.375:25,6:0.625:-25")
      << "placed by their rows";
  Exec("for _, n in ipairs(nodes) do if n.item == 4 then n.cell:Click() end end");
  EXPECT_EQ(Trace(), "") << "no click callback set";
  Exec("grid:SetCellClicked(function(index) note('clicked', index) end)");
  Exec("for _, n in ipairs(nodes) do if n.item == 4 then n.cell:Click() end end");
  EXPECT_EQ(Trace(), "clicked 4") << "the item, not the row";
}

TEST_F(FsvGridViewTest, ScrollsAndJumpsNameItemsAndSelectOnce) {
  Exec(R"(
    grid:ReloadData(items(60, 'i'))
    done = 0
    grid:JumpTo(7, Runtime.Alignment.Upper)
  )");
  Frame();
  EXPECT_EQ(grid->context().SelectedIndex, 7);
  EXPECT_FLOAT_EQ(grid->scroller()->position(), 2) << "item 7 is in row 2";
  // Drops the notes of the first binding, so that the check below sees only what ScrollTo binds.
  Trace();
  // Item 7 is already selected, so only the second scroll may count: 31 / 3 puts it in row 10,
  // where Upper leaves the scroller.
  Exec(R"(
    grid:ScrollTo(7, 0.2, function() done = done + 1 end)
    local Ease, Alignment = engine.snap_scroll.Ease, Runtime.Alignment
    grid:ScrollTo(31, 0.2, Ease.Linear, Alignment.Upper, function() done = done + 1 end)
  )");
  EXPECT_EQ(grid->context().SelectedIndex, 31);
  EXPECT_NE(Trace(), "") << "the shown cells bound again";
  Frames(20);
  EXPECT_FLOAT_EQ(grid->scroller()->position(), 10);
  EXPECT_EQ(testsupport::LuaEval<int>(L(), "return done"), 1) << "the selected index never completes";
  // The inner parentheses cut pcall's results down to its success flag, dropping the error
  // message.
  EXPECT_EQ(testsupport::LuaEval<bool>(L(), "return (pcall(function() return grid.SelectedIndex end))"),
            false)
      << "a grid shows no selected index";
}

TEST_F(FsvGridViewTest, DragsReachTheirCallbacks) {
  Exec(R"(
    drags = {}
    grid:SetStartDrag(function() drags[#drags + 1] = "start" end)
    grid:SetEndDrag(function() drags[#drags + 1] = "end" end)
    grid:ReloadData(items(60, 'i'))
  )");
  Frame();
  Drag({0, 0}, {{0, 20}, {0, 60}});
  Frame();
  EXPECT_EQ(testsupport::LuaEval<std::string>(L(), "return table.concat(drags, ',')"), "start,end");
  EXPECT_GT(grid->scroller()->position(), 0);
}

}  // namespace
}  // namespace fsvtest
