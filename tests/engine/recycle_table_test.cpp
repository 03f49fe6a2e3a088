#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/recycle_scroll/table_list.h"
#include "engine/text.h"
#include "ui_fixture.h"

namespace engine {
namespace {

TEST(RecycleTableValueTest, CellsCompareAndShowByTheirKind) {
  struct Case {
    TableValue a, b;
    int order;
    const char* textA;
  };
  const Case cases[] = {
      {std::monostate{}, std::int64_t{1}, -1, ""},
      {std::int64_t{3}, std::int64_t{-2}, 1, "3"},
      {std::int64_t{9007199254740993}, std::int64_t{9007199254740992}, 1, "9007199254740993"},
      {2.5, std::int64_t{3}, -1, "2.5"},
      {true, false, 1, "true"},
      {std::string("apple"), std::string("banana"), -1, "apple"},
      {std::string("b"), std::string("b"), 0, "b"},
      {std::string("1"), std::int64_t{1}, 0, "1"},
      {Ref<Object>(), std::shared_ptr<void>(), 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompareTableValues(c.a, c.b), c.order) << c.textA;
    EXPECT_EQ(CompareTableValues(c.b, c.a), -c.order) << c.textA;
    EXPECT_EQ(TableValueText(c.a), c.textA);
  }
}

std::shared_ptr<Tuple> Row(std::string name, std::int64_t score) {
  auto tuple = CreateTupleWithEmptyValues(2);
  tuple->SetValue(0, std::move(name));
  tuple->SetValue(1, score);
  return tuple;
}

std::shared_ptr<TableColumns> ScoreColumns() {
  return std::make_shared<TableColumns>(std::vector<ColumnInfo>{{"name", "Name", TableValueType::STRING, ""},
                                                                {"score", "Score", TableValueType::INT, ""}});
}

std::vector<std::string> Names(const TupleProvider& provider) {
  std::vector<std::string> names;
  for (int row = 0; row < provider.count(); ++row)
    names.push_back(TableValueText(provider.Get(row).GetValue(0)));
  return names;
}

TEST(RecycleTupleProviderTest, SortsStablyByOneColumnAndBack) {
  TupleProvider provider(ScoreColumns(), {Row("ann", 3), Row("bob", 1), Row("cy", 3), Row("dee", 2)}, true);
  EXPECT_TRUE(provider.Sort(1, SortDirection::Ascending));
  EXPECT_EQ(Names(provider), (std::vector<std::string>{"bob", "dee", "ann", "cy"}));
  EXPECT_EQ(provider.columns().Get(1).sort, SortDirection::Ascending);
  EXPECT_TRUE(provider.Sort(1, SortDirection::Descending));
  EXPECT_EQ(Names(provider), (std::vector<std::string>{"ann", "cy", "dee", "bob"}));
  EXPECT_TRUE(provider.Sort(0, SortDirection::None));
  EXPECT_EQ(Names(provider), (std::vector<std::string>{"ann", "bob", "cy", "dee"}));
  EXPECT_EQ(provider.columns().Get(1).sort, SortDirection::None);
  EXPECT_THROW(provider.Sort(2, SortDirection::Ascending), std::out_of_range);
  EXPECT_THROW(provider.Get(4), std::out_of_range);

  TupleProvider fixed(ScoreColumns(), {Row("b", 2), Row("a", 1)}, false);
  EXPECT_FALSE(fixed.Sort(0, SortDirection::Ascending));
  EXPECT_EQ(Names(fixed), (std::vector<std::string>{"b", "a"}));
}

TEST(RecycleTupleTest, ValuesOutsideTheTupleAreRefused) {
  auto tuple = CreateTupleWithEmptyValues(3);
  EXPECT_EQ(tuple->length(), 3);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(tuple->GetValue(2)));
  EXPECT_THROW(tuple->SetValue(3, true), std::out_of_range);
  EXPECT_THROW(tuple->GetValue(-1), std::out_of_range);
}

// A table that labels its rows from a list, as scripts' tables do.
class LabelledTable : public TableList {
 public:
  std::vector<std::string> labels;

 protected:
  void UpdateViewsHolder(ItemViewsHolder& holder) override {
    TableList::UpdateViewsHolder(holder);
    auto& row = static_cast<TupleViewsHolder&>(holder);
    if (row.indexText() && holder.itemIndex() < static_cast<int>(labels.size()))
      row.indexText()->setText(labels[holder.itemIndex()]);
  }
};

class RecycleTableTest : public UiTest {};

TEST_F(RecycleTableTest, RowsShowTheirTuplesAndLabelsAndFollowSorting) {
  GameObject* view = Box("Table", canvas, {400, 1000});
  GameObject* content = GameObject::Create("Content", view);
  GameObject* rowTemplate = Box("Row", canvas, {400, 100});
  rowTemplate->SetActive(false);
  for (const char* child : {"IndexText", "Name", "Score"})
    GameObject::Create(child, rowTemplate)->AddComponent<Text>();
  rowTemplate->FindChild("IndexText")->GetComponent<Text>()->setText("-");
  auto* table = view->AddComponent<LabelledTable>().get();
  table->params().content = content;
  table->params().itemTemplate = rowTemplate;
  table->SetViewportExtent(450);
  table->labels = {"1st", "2nd", "3rd"};
  table->ResetTable(std::make_shared<TupleProvider>(
      ScoreColumns(), std::vector{Row("ann", 3), Row("bob", 1), Row("cy", 5), Row("dee", 2), Row("eve", 4)},
      true));
  Frame();

  ASSERT_EQ(table->visibleCount(), 5);
  std::vector<std::string> shown;
  for (int i = 0; i < table->visibleCount(); ++i) {
    auto& row = static_cast<TupleViewsHolder&>(table->visibleHolder(i));
    ASSERT_EQ(row.valueTextCount(), 2);
    shown.push_back(row.indexText()->text() + " " + row.valueText(0)->text() + " " +
                    row.valueText(1)->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"1st ann 3", "2nd bob 1", "3rd cy 5", "- dee 2", "- eve 4"}));

  EXPECT_TRUE(table->SortByColumn(1, SortDirection::Descending));
  auto& top = static_cast<TupleViewsHolder&>(table->visibleHolder(0));
  EXPECT_EQ(top.valueText(0)->text(), "cy");
  EXPECT_EQ(top.indexText()->text(), "1st");
}

}  // namespace
}  // namespace engine
