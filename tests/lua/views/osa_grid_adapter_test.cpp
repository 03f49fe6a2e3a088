/*
 * Tests a grid that lays its items out in lines of cells and lets a Lua delegate fill each cell.
 * The fixture's delegate notes what is filled and cleared, so a test changes the items or scrolls
 * and then reads from the trace which cells were touched. Lua speaks of single items while the
 * view moves by lines, so counts and offsets are checked beside the trace.
 */
#include <gtest/gtest.h>

#include <string>

#include "lua/views/LuaOSAGridAdapter.h"
#include "osa_fixture.h"

namespace osatest {
namespace {

using Runtime::LuaOSAGridAdapter;

// A grid adapter on the view (global `grid`) of lines of four 100 x 100 cells, four lines in view;
// `delegate` notes each cell it fills and gives the cell a wrapper that notes its clearing.
class OsaGridTest : public OsaTest {
 protected:
  OsaGridTest() {
    cellTemplate->SetActive(false);
    grid->params().content = content;
    grid->gridParams().cellTemplate = cellTemplate;
    grid->gridParams().cellsPerLine = 4;
    grid->SetViewportExtent(300);
    Global("grid", grid);
    // A wrapper is made at each filling, so its clear note carries the item it was made for,
    // whatever the cell shows later.
    Exec(R"(
      delegate = {}
      function delegate.osaGridUpdateViewsHolder(self, cell, data)
        assert(self == delegate)
        note(cell.ItemIndex .. "=" .. data.i)
        cell.luaItemWarpper = {i = data.i, onClear = function(w) note("clear", w.i) end}
      end
    )");
  }

  // The trace without the cells' clearing.
  static std::string Bindings(const std::string& trace) {
    std::string kept;
    for (const auto& entry : Entries(trace))
      if (entry.rfind("clear", 0) != 0) kept += (kept.empty() ? "" : ",") + entry;
    return kept;
  }

  engine::GameObject* cellTemplate = Box("Cell", canvas, {100, 100});
  LuaOSAGridAdapter* grid = view->AddComponent<LuaOSAGridAdapter>().get();
};

TEST_F(OsaGridTest, CellsComeFromTheCellTemplateAndAreFilledOnlyOnceTheDelegateIsSet) {
  Exec("grid:ResetItems(items(30))");
  Frame();
  EXPECT_EQ(Trace(), "");
  EXPECT_EQ(content->children().size(), 4u) << "four lines in view";
  EXPECT_EQ(content->children()[0]->children().size(), 4u);
  EXPECT_EQ(content->children()[0]->children()[0]->name(), "Cell");
  Exec("grid:SetLuaDelegate(delegate) grid:SkipTo(8)");  // line 2 at the top
  EXPECT_EQ(Trace(), "16=16,17=17,18=18,19=19,20=20,21=21,22=22,23=23")
      << "lines 2 and 3 were in view already: they keep their binding";
  EXPECT_DOUBLE_EQ(grid->scrollOffset(), 200);
}

TEST_F(OsaGridTest, InsertingAndRemovingChangeTheItemsAndBindEveryCellAgain) {
  struct Case {
    const char* code;
    const char* first;  // the items of the first line after it
    int count;
  } cases[] = {
      {"grid:InsertItemsAt(1, {{i = 100}, {i = 101}})", "0=0,1=100,2=101,3=1", 22},
      {"grid:RemoveItemsFrom(1, 2)", "0=0,1=1,2=2,3=3", 20},
      {"grid:AppendItems({{i = 200}})", "0=0,1=1,2=2,3=3", 21},
      {"grid:AppendItems(grid:GetDatas())", "0=0,1=1,2=2,3=3", 42},
  };
  Exec("grid:SetLuaDelegate(delegate) grid:ResetItems(items(20))");
  Frame();
  Trace();
  // The cases run on one grid in turn, so each count builds on the last: 20 + 2 = 22, 22 - 2 = 20,
  // 20 + 1 = 21, and 21 + 21 = 42 when the grid is given its own items.
  for (const Case& c : cases) {
    Exec(c.code);
    std::string trace = Bindings(Trace());
    EXPECT_EQ(trace.substr(0, std::string(c.first).size()), c.first) << c.code << ": " << trace;
    EXPECT_NE(trace.find("15="), std::string::npos) << "every line in view again: " << trace;
    EXPECT_EQ(grid->Count(), c.count) << c.code;
    EXPECT_EQ(grid->cellsCount(), c.count) << c.code;
  }
  // An insert may name the place after the last item, so its range ends at 42, while a removal has
  // to stay within 0 to 41: 40 + 3 - 1 = 42 is one too far.
  EXPECT_EQ(ErrorOf("grid:InsertItemsAt(43, items(1))"),
            "Runtime.LuaOSAGridAdapter.InsertItemsAt: insert index 43 outside 0..42");
  EXPECT_EQ(ErrorOf("grid:RemoveItemsFrom(40, 3)"),
            "Runtime.LuaOSAGridAdapter.RemoveItemsFrom: items 40..42 outside 0..41");
  EXPECT_EQ(grid->Count(), 42);
  EXPECT_EQ(Trace(), "");
}

TEST_F(OsaGridTest, CellsLeavingTheViewAreClearedAndFetchingMoreAsksTheGridsFunction) {
  // The list's function is on the delegate as well, so a grid asking the wrong one would start the
  // trace with its note.
  Exec(R"(
    function delegate.osaGridRetrieveDatas(self, n) note("retrieve", n) return items(n, 30) end
    function delegate.osaListRetrieveDatas() note("not the grid's") end
    grid:SetLuaDelegate(delegate)
    grid:ResetItems(items(30))
  )");
  Frame();
  Trace();
  Exec("grid:ScrollToLast(0)");
  std::string trace = Trace();
  EXPECT_NE(trace.find("clear 0,"), std::string::npos) << trace;
  EXPECT_NE(trace.find("29=29"), std::string::npos) << trace;
  Exec("grid:RetrieveDataAndUpdate(6)");
  // The wait ends between these two frames: nothing is asked after 0.15 seconds, and 0.25 seconds
  // in all is past it.
  Frame(0.15);
  EXPECT_EQ(Trace(), "");
  Frame(0.1);
  trace = Trace();
  EXPECT_EQ(trace.substr(0, 10), "retrieve 6") << trace;
  EXPECT_EQ(grid->Count(), 36);
}

}  // namespace
}  // namespace osatest
