/*
 * Tests a scrolling list that makes views only for the items on show, measures and recycles them,
 * and asks a Lua delegate to choose and fill them. MakeList() builds the list and a delegate whose
 * notes go to the trace; a test then resets the items, runs a frame so that the views exist, and
 * reads the trace, the counts or the scroll offset. Several tests make a new list for each case
 * and destroy it before the next. The react hooks let a test call back into the list from inside
 * one of its own events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object.h"
#include "lua/views/LuaOSAListAdapter.h"
#include "osa_fixture.h"

namespace osatest {
namespace {

using Runtime::LuaOSAListAdapter;

// A list adapter on the view (global `list`), 300 high, items 100 high until measured; the Lua
// delegate `delegate` notes each binding and gives the holder a wrapper that notes its events,
// and sizes the views to `height` when that global is set. `react.update`, `react.create` and
// `react.clear` (and the other events' names) run when those happen.
class OsaListTest : public OsaTest {
 protected:
  // Whole entries are compared, so "update 1" is not counted in "update 10" as a plain text search
  // would do.
  static int Occurrences(const std::vector<std::string>& entries, const std::string& entry) {
    return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
  }
  // Called by the tests and not by the constructor, because some need several lists in turn or a
  // looping one. It starts with fresh react and delegate tables, so nothing a case put into them
  // reaches the next.
  LuaOSAListAdapter& MakeList(bool loop = false) {
    list = view->AddComponent<LuaOSAListAdapter>().get();
    list->params().content = content;
    list->params().itemTemplate = itemTemplate;
    list->params().loop = loop;
    list->SetViewportExtent(300);
    Global("list", list);
    Exec(R"(
      react = {}
      delegate = {}
      function delegate.osaListUpdateViewsHolder(self, holder, data)
        assert(self == delegate)
        note("update", data.i)
        local function noter(what)
          return function(w)
            note(what, w.i)
            if react[what] then react[what]() end
          end
        end
        holder.luaItemWarpper = {i = data.i, onMarkForRebuild = noter("mark"), onClear = noter("clear"),
                                 onBeforeDestroy = noter("destroy")}
        if height then holder.root.transform.sizeDelta = engine.Vector2.new(400, height) end
        if react.update then react.update() end
      end
      function delegate.osaListCreateViewsHolder() if react.create then react.create() end end
      list:SetLuaDelegate(delegate)
    )");
    return *list;
  }
  std::string VisibleNames() const {
    std::string names;
    for (int i = 0; i < list->visibleCount(); ++i)
      names += (i ? "," : "") + list->visibleHolder(i).root()->name();
    return names;
  }

  LuaOSAListAdapter* list = nullptr;
};

TEST_F(OsaListTest, TheDelegateChoosesATemplatePerItemAndNilOrNoFunctionMeansTheListsOwn) {
  struct Case {
    const char* create;  // the delegate's osaListCreateViewsHolder, or nothing
    const char* names;
  } cases[] = {
      {"nil", "Item,Item,Item,Item"},
      {"function(self, i) note('create', i) if i % 2 == 1 then return other end end",
       "Item,Other,Item,Other"},
      {"function(self, i) return other.transform end", "Other,Other,Other,Other"},
      {"function() return 'not an object' end", "Item,Item,Item,Item"},
      {"nil setmetatable(delegate, {__index = function(_, k) error('no ' .. k) end})", "Item,Item,Item,Item"},
  };
  engine::GameObject* other = Box("Other", canvas, {400, 100});
  other->SetActive(false);
  Global("other", other);
  // The create text is pasted after an assignment, so nil removes the function, and the last case
  // goes on to set a metatable whose lookups raise an error. That error counts as having no
  // function, and the list's own template is used.
  for (const Case& c : cases) {
    MakeList();
    Exec(std::string("delegate.osaListCreateViewsHolder = ") + c.create + " list:ResetItems(items(10))");
    Frame();
    EXPECT_EQ(VisibleNames(), c.names) << c.create;
    // Three items of 100 fill the 300, and a fourth, starting right at the end, counts as visible.
    EXPECT_EQ(content->children().size(), 4u) << "only the visible items have views";
    for (auto& child : content->children()) EXPECT_TRUE(child->activeSelf());
    Trace();
    engine::DestroyImmediate(list);
    for (auto& child : content->children()) engine::DestroyImmediate(child.get());
  }
}

TEST_F(OsaListTest, ItemsAreMeasuredWhenFirstShownAndAllAgainAfterTheViewIsResized) {
  MakeList();
  Exec("height = 50 list:ResetItems(items(10))");
  Frame();
  // Measured at 50, seven items fill the 300 (the seventh starts at its end).
  std::string trace = Trace();
  for (int i = 0; i <= 6; ++i) {
    // One binding each, although the size goes from 100 to 50 while the views are laid out:
    // measuring must not fill a view twice.
    EXPECT_EQ(Occurrences(Entries(trace), "update " + std::to_string(i)), 1) << trace;
    EXPECT_EQ(Occurrences(Entries(trace), "mark " + std::to_string(i)), 1) << trace;
  }
  EXPECT_EQ(Occurrences(Entries(trace), "update 7"), 0);
  EXPECT_DOUBLE_EQ(list->ItemSize(3), 50);
  // A model's flag drops once it has been measured, so of the ten models the seven shown read
  // false and the last three true.
  EXPECT_EQ(Eval<std::string>(R"(
      local flags = {}
      for _, model in ipairs(list:GetDatas()) do flags[#flags + 1] = tostring(model.HasPendingVisualSizeChange) end
      return table.concat(flags, ' '))"),
            "false false false false false false false true true true");

  // Shown again after scrolling away: bound and recycled, not marked again.
  Exec("list:SkipTo(9) list:SkipTo(0)");
  trace = Trace();
  EXPECT_EQ(Occurrences(Entries(trace), "clear 0"), 1) << trace;
  EXPECT_EQ(Occurrences(Entries(trace), "update 0"), 1) << trace;
  EXPECT_EQ(Occurrences(Entries(trace), "mark 0"), 0) << trace;

  // A new size of the view itself: every item waits to be measured again.
  list->SetViewportExtent(200);
  trace = Trace();
  EXPECT_EQ(Occurrences(Entries(trace), "mark 0"), 1) << trace;
  EXPECT_EQ(Eval<int>("local n = 0 for _, m in ipairs(list:GetDatas()) do n = n + "
                      "(m.HasPendingVisualSizeChange and 1 or 0) end "
                      "return n"),
            10)
      << "0..3 measured again at the size they had: no change reported, so they wait as the rest do";
}

TEST_F(OsaListTest, FetchingMoreAsksTheDelegateAfterAFifthOfASecondAndAppends) {
  struct Case {
    const char* setup;
    const char* trace;
    int count;
  } cases[] = {
      {"function delegate.osaListRetrieveDatas(self, n) note('retrieve', n) return items(n, 5) end",
       "retrieve 20", 25},
      {"function delegate.osaListRetrieveDatas(self, n) note('retrieve', n) return {} end", "retrieve 20", 5},
      {"", "", 5},
      {"delegate.osaListRetrieveDatas = function() note('retrieve') end list:SetLuaDelegate(nil)", "", 5},
      {"function delegate.osaListRetrieveDatas(self, n) note('retrieve', n) return items(n) end "
       "view:SetActive(false)",
       "", 5},
  };
  Global("view", view);
  for (const Case& c : cases) {
    MakeList();
    Exec("delegate.osaListUpdateViewsHolder = nil list:ResetItems(items(5))");
    Frame();
    // The setup runs ahead of the request, so in the last case the view is already inactive when
    // Lua asks. Making it active again below does not bring the request back.
    Exec(std::string(c.setup) + " list:RetrieveDataAndUpdate(20)");
    Frame(0.15);
    // A note made this early is thrown away here and would be missing from the check after the
    // second frame, so asking too soon fails as well.
    Trace();
    EXPECT_EQ(list->Count(), 5) << c.setup;
    view->SetActive(true);
    Frame(0.1);
    EXPECT_EQ(Trace(), c.trace) << c.setup;
    EXPECT_EQ(list->Count(), c.count) << c.setup;
    Frames(30);
    EXPECT_EQ(Trace(), "") << "once: " << c.setup;
    engine::DestroyImmediate(list);
  }
}

TEST_F(OsaListTest, AppendingPassesTheFrozenEndEdgeAndALoopingListIsReplaced) {
  struct Case {
    bool loop, freeze;
    int count, first;
    double offset;
  } cases[] = {
      {false, false, 15, 0, 700},
      {false, true, 15, 0, 1200},
      {true, false, 5, 10, 0},
  };
  // Ten items are 1000 high, so the end of the 300 view is at offset 700. Five more make 1500 and
  // move the end to 1200, which only the frozen end edge follows. The looping list drops its old
  // items: it holds 10 to 14 and stands at 0.
  for (const Case& c : cases) {
    MakeList(c.loop);
    Exec("list:ResetItems(items(10))");
    Frame();
    if (!c.loop) Exec("list:SkipTo(9)");
    double before = list->scrollOffset();
    Exec(std::string("list:AppendItems(items(5, 10), ") + (c.freeze ? "true" : "false") + ")");
    EXPECT_EQ(list->Count(), c.count) << c.loop << c.freeze;
    EXPECT_EQ(Eval<int>("return list:GetDatas()[1].luaData.i"), c.first);
    EXPECT_DOUBLE_EQ(list->scrollOffset(), c.offset) << "from " << before;
    engine::DestroyImmediate(list);
  }
  // The second form: ready models, moved from another list.
  MakeList();
  // GetDatas gives this list's own three models, which are appended after themselves and make six.
  Exec("list:ResetItems(items(3)) local models = list:GetDatas() list:AppendItems(models, false)");
  EXPECT_EQ(
      Eval<std::string>("local t = {} for _, m in ipairs(list:GetDatas()) do t[#t + 1] = m.luaData.i end "
                        "return table.concat(t, ' ')"),
      "0 1 2 0 1 2");
}

TEST_F(OsaListTest, DestroyingTheListTellsEveryHolderAndDropsTheDelegate) {
  MakeList();
  // The wrapper still calls the original, so the notes go on, and it keeps in a global the holder
  // that showed item 0. Lua's hold on it lasts past the list's end, which the closing checks need.
  Exec(R"(
    local update = delegate.osaListUpdateViewsHolder
    delegate.osaListUpdateViewsHolder = function(self, holder, data)
      update(self, holder, data)
      if data.i == 0 then kept = holder end
    end
    list:ResetItems(items(10))
  )");
  Frame();
  EXPECT_EQ(Eval<int>("return kept.ItemIndex"), 0);
  EXPECT_EQ(Eval<std::string>("return kept.root.name"), "Item");
  // 0 to 3 leave the view: three holders are recycled for 7 to 9 (the kept one for 7), the fourth
  // is disabled and kept for later.
  Exec("list:SkipTo(8)");
  EXPECT_EQ(Eval<int>("return kept.ItemIndex"), 7);
  Trace();
  // Holds the list object past the destruction of its view, so that its delegate can still be
  // looked at.
  auto keep = list->shared_from_this();
  engine::DestroyImmediate(view);
  std::string trace = Trace();
  // The disabled holder still has the wrapper made for item 3, the last it was filled with, and so
  // reports 3.
  EXPECT_EQ(trace, "destroy 7,destroy 8,destroy 9,destroy 3") << "the visible ones and the disabled one";
  EXPECT_FALSE(list->luaAdapterDelegate);
  EXPECT_FALSE(Eval<bool>("return kept.alive"));
  EXPECT_NE(ErrorOf("return kept.ItemIndex").find("the views holder has been destroyed"), std::string::npos);
}

TEST_F(OsaListTest, LuaCannotChangeTheItemsOrScrollWhileTheViewsAreMadeFilledClearedOrDestroyed) {
  struct Case {
    const char* when;
    const char* change;
  } cases[] = {
      {"update", "list:ResetItems(items(2))"},        {"create", "list:RemoveItemsFrom(0, 1)"},
      {"update", "list.Data:RemoveItems(0, 1)"},      {"clear", "list:SkipTo(0)"},
      {"clear", "list:AppendItems(items(1), false)"}, {"destroy", "list:ResetItems({})"},
  };
  for (const Case& c : cases) {
    MakeList();
    Exec(std::string("react.") + c.when + " = function() " + c.change + " end list:ResetItems(items(10))");
    // The refusals are looked for in the log. The capture spans all that follows because the hooks
    // fire at different points: create and update when views are shown, clear when SkipTo(9)
    // pushes items out, destroy when the list goes.
    engine::LogCapture log;
    Frame();
    Exec("list:SkipTo(9)");
    EXPECT_EQ(list->Count(), 10) << c.change;
    EXPECT_EQ(list->visibleCount(), 3) << c.change << ": 7 to 9 at the end";
    engine::DestroyImmediate(list);
    EXPECT_TRUE(log.Contains("cannot change while the views are being made, filled, cleared or destroyed"))
        << c.when << ": " << c.change;
    for (auto& child : content->children()) engine::DestroyImmediate(child.get());
  }
}

TEST_F(OsaListTest, AnIndexOutsideTheItemsIsALuaErrorNamingTheOperationAndChangesNothing) {
  struct Case {
    const char* code;
    const char* error;
  } cases[] = {
      {"list:InsertItemsAt(7, items(1))",
       "Runtime.LuaOSAListAdapter.InsertItemsAt: insert index 7 outside 0..6"},
      {"list:InsertItemsAt(-1, items(1))",
       "Runtime.LuaOSAListAdapter.InsertItemsAt: insert index -1 outside 0..6"},
      {"list:RemoveItemsFrom(3, 10)", "Runtime.LuaOSAListAdapter.RemoveItemsFrom: items 3..12 outside 0..5"},
      {"list:RemoveItemsFrom(0, -1)", "Runtime.LuaOSAListAdapter.RemoveItemsFrom: negative item count -1"},
      {"list:SkipTo(-1)", "Runtime.LuaOSAListAdapter.SkipTo: item index -1 outside 0..5"},
      {"list:ScrollTo(6, 0.5)", "Runtime.LuaOSAListAdapter.ScrollTo: item index 6 outside 0..5"},
      {"list.Data:GetItem(6)", "Runtime.LuaListItemDataStore.GetItem: item index 6 outside 0..5"},
      {"list:InsertItemsAt(0, nil)", "bad argument #2 to 'InsertItemsAt' (expected table, got nil)"},
      {"list:ResetItems()", "bad argument #1 to 'ResetItems' (expected table, got no value)"},
  };
  MakeList();
  Exec("list:ResetItems(items(6))");
  Frame();
  Trace();
  // With six items an insert may go to 0 to 6, since 6 appends, while the other calls name 0 to 5.
  // Removing ten from 3 would reach 3 + 10 - 1 = 12, the end the message gives. A nil table and an
  // absent one are told apart in the text.
  for (const Case& c : cases) {
    EXPECT_NE(ErrorOf(c.code).find(c.error), std::string::npos) << ErrorOf(c.code);
    EXPECT_EQ(list->Count(), 6) << c.code;
    EXPECT_EQ(list->visibleCount(), 4) << c.code;
  }
  EXPECT_EQ(Trace(), "") << "nothing was bound again";
  // The refused calls leave a working list: six items are 600 high, so its end is at 600 - 300 =
  // 300. Forty frames outlast the half second.
  Exec("list:ScrollToLast(0.5)");
  Frames(40);
  EXPECT_DOUBLE_EQ(list->scrollOffset(), 300);
}

}  // namespace
}  // namespace osatest
