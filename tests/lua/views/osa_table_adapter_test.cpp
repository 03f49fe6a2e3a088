/*
 * Tests a table whose rows are tuples shown in text fields, with columns described by headers. The
 * fixture builds a row template and the Lua helpers that make headers and tuples; a test reloads
 * the table from Lua and compares the texts on show, or the columns and values read back. The
 * header's own naming rule is tested apart, without a view.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text.h"
#include "lua/views/LuaOSATableAdapter.h"
#include "lua/views/LuaOSATableHeader.h"
#include "osa_fixture.h"

namespace osatest {
namespace {

using Runtime::LuaOSATableAdapter;
using Runtime::LuaOSATableHeader;

// A table adapter on the view (global `scores`) whose rows, 50 high, show "IndexText" (the
// template's "#") and two columns; `rows(n)` makes n tuples {"p" .. i, i * 10}.
class OsaTableTest : public OsaTest {
 protected:
  OsaTableTest() {
    rowTemplate->SetActive(false);
    for (const char* child : {"IndexText", "Name", "Score"})
      engine::GameObject::Create(child, rowTemplate)->AddComponent<engine::Text>();
    // The mark tells a row whose index text was left alone from one that was given a label.
    rowTemplate->FindChild("IndexText")->GetComponent<engine::Text>()->setText("#");
    table->params().content = content;
    table->params().itemTemplate = rowTemplate;
    // At 50 each, six rows fill the 300, so the five rows of the label test are all on show.
    table->params().defaultItemSize = 50;
    table->SetViewportExtent(300);
    Global("scores", table);
    // SetValue counts columns from 0, while the Lua tables built here count from 1.
    Exec(R"(
      local T = engine.TableValueType
      headers = {Runtime.LuaOSATableHeader("name", T.STRING), Runtime.LuaOSATableHeader("score", T.INT)}
      function rows(count)
        local t = {}
        for i = 0, count - 1 do
          local tuple = Runtime.LuaOSATableHelper.CreateTupleWithEmptyValues(2)
          tuple:SetValue(0, "p" .. i)
          tuple:SetValue(1, i * 10)
          t[#t + 1] = tuple
        end
        return t
      end
    )");
  }
  // Each shown row as "label name score".
  std::string Rows() const {
    std::string shown;
    for (int i = 0; i < table->visibleCount(); ++i) {
      // visibleHolder gives the holder by its general type; the cast relies on this table making
      // its rows as TupleViewsHolder.
      auto& row = static_cast<engine::TupleViewsHolder&>(table->visibleHolder(i));
      shown += (i ? "," : "") + row.indexText()->text() + " " + row.valueText(0)->text() + " " +
               row.valueText(1)->text();
    }
    return shown;
  }

  engine::GameObject* rowTemplate = Box("Row", canvas, {400, 50});
  LuaOSATableAdapter* table = view->AddComponent<LuaOSATableAdapter>().get();
};

TEST_F(OsaTableTest, LabelsGoToTheFirstRowsOnlyAndLaterRowsKeepTheirIndexText) {
  Exec("scores:ReloadData(headers, rows(5), {'1st', '2nd', '3rd'}, false)");
  Frame();
  EXPECT_EQ(Rows(), "1st p0 0,2nd p1 10,3rd p2 20,# p3 30,# p4 40");
  EXPECT_EQ(Eval<std::string>("return scores._Indexes[3]"), "3rd");
  // No labels now: each row keeps the text it had.
  Exec("scores:ReloadData(headers, rows(5), {}, false)");
  EXPECT_EQ(Rows(), "1st p0 0,2nd p1 10,3rd p2 20,# p3 30,# p4 40");
  EXPECT_EQ(table->_Indexes.size(), 0u);
  // An empty table means no labels, while nil is refused as a bad third argument.
  EXPECT_NE(
      ErrorOf("scores:ReloadData(headers, rows(1), nil, false)").find("bad argument #3 to 'ReloadData'"),
      std::string::npos);
}

TEST_F(OsaTableTest, ColumnsComeFromHeadersOrPlainTablesAndCellsReadBackAsGiven) {
  // ipairs counts from 1, so the six values go to columns 1 to 6 and column 0 stays empty, which
  // is why the tuple is made with seven. The checks want the same kind back: 7 is still an
  // integer, and raw is the very same table.
  Exec(R"(
    local columns = {headers[1], {Name = "score", ValueType = engine.TableValueType.INT}}
    scores:ReloadData(columns, rows(2), {}, true)
    local tuple = Runtime.LuaOSATableHelper.CreateTupleWithEmptyValues(7)
    local raw = {}
    for column, value in ipairs({true, 7, 2.5, "text", raw, scores.gameObject}) do tuple:SetValue(column, value) end
    assert(tuple.Length == 7)
    assert(tuple:GetValue(0) == nil)
    assert(tuple:GetValue(1) == true and math.type(tuple:GetValue(2)) == "integer" and tuple:GetValue(3) == 2.5)
    assert(tuple:GetValue(4) == "text" and tuple:GetValue(5) == raw and tuple:GetValue(6) == scores.gameObject)
  )");
  const auto& columns = table->tuples()->columns();
  ASSERT_EQ(columns.count(), 2);
  // The plain table gave just a name, and the display name follows it.
  EXPECT_EQ(columns.Get(1).info.displayName, "score");
  EXPECT_EQ(columns.Get(1).info.valueType, engine::TableValueType::INT);
  EXPECT_TRUE(table->tuples()->columnSortingSupported());
  EXPECT_EQ(ErrorOf("Runtime.LuaOSATableHelper.CreateTupleWithEmptyValues(2):SetValue(2, 1)"),
            "engine.Tuple.SetValue: item index 2 outside 0..1");
}

TEST(LuaOSATableHeader, TheDisplayNameFollowsTheNameOnlyWhenTheNameChanges) {
  struct Step {
    const char* name;     // set when not null
    const char* display;  // set when not null
    const char* shown;
  } steps[] = {
      {nullptr, nullptr, "score"},
      {nullptr, "Points", "Points"},
      {"score", nullptr, "Points"},
      {"rank", nullptr, "rank"},
      {nullptr, "", ""},
      {"score", nullptr, "score"},
  };
  LuaOSATableHeader header("score", engine::TableValueType::INT);
  // The steps act on one header in turn. Setting "score" while that is already the name changes
  // nothing, so "Points" stays; "rank" is a new name and replaces it; "score" is new again after
  // "rank".
  for (const Step& s : steps) {
    if (s.name) header.SetName(s.name);
    if (s.display) header.SetDisplayName(s.display);
    EXPECT_EQ(header.DisplayName(), s.shown) << (s.name ? s.name : "") << "/" << (s.display ? s.display : "");
  }
  EXPECT_EQ(header.Info().name, "score");
  EXPECT_EQ(header.Info().enumType, "");
}

}  // namespace
}  // namespace osatest
