#pragma once

#include <vector>

#include "engine/snap_scroll/cell.h"
#include "engine/snap_scroll/scroll_view.h"
#include "engine/type_builder.h"
#include "ui_fixture.h"

namespace engine {

// A cell that notes what the kit tells it.
class NoteCell : public snap_scroll::Cell {
 public:
  int initialized = 0;
  std::vector<int> bound;
  float position = -1, normalized = -1, local = 0;

  void Initialize() override { ++initialized; }
  void UpdateContent(int index) override { bound.push_back(index); }
  void UpdatePosition(float value) override { position = value; }
  void UpdatePlacedPosition(float normalizedPosition, float localPosition) override {
    normalized = normalizedPosition;
    local = localPosition;
  }
};

// A 200 x 200 view on the canvas and a hidden cell template 50 high.
class SnapScrollTest : public UiTest {
 protected:
  SnapScrollTest() {
    TypeRegistry::Instance().Register<NoteCell, snap_scroll::Cell>("test.NoteCell");
    cellTemplate->transform().sizeDelta = {200, 50};
    cellTemplate->AddComponent<NoteCell>();
    cellTemplate->SetActive(false);
  }

  // The items of the cells the view shows, in order.
  static std::vector<int> Shown(const snap_scroll::ScrollView& view) {
    std::vector<int> items;
    for (snap_scroll::Cell* cell : view.VisibleCells()) items.push_back(cell->index());
    return items;
  }
  static NoteCell* CellOf(const snap_scroll::ScrollView& view, int item) {
    for (snap_scroll::Cell* cell : view.VisibleCells())
      if (cell->index() == item) return dynamic_cast<NoteCell*>(cell);
    return nullptr;
  }
  // Every cell made from the template so far, shown or not (the template's own left out).
  std::vector<NoteCell*> Made() const {
    std::vector<NoteCell*> cells;
    Collect(*view, cells);
    return cells;
  }
  static std::vector<int> Range(int first, int last) {
    std::vector<int> items;
    for (int i = first; i <= last; ++i) items.push_back(i);
    return items;
  }

  GameObject* view = Box("View", canvas, {200, 200});
  GameObject* cellTemplate = GameObject::Create("CellTemplate", canvas);

 private:
  static void Collect(const GameObject& object, std::vector<NoteCell*>& cells) {
    if (auto cell = object.GetComponent<NoteCell>()) cells.push_back(cell.get());
    for (auto& child : object.children()) Collect(*child, cells);
  }
};

}  // namespace engine
