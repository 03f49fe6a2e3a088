#include "engine/snap_scroll/cell.h"

#include "engine/snap_scroll/scroll_view.h"

namespace engine::snap_scroll {

void Cell::Attach(ScrollView* view, int index) {
  view_ = view;
  index_ = index;
}

}  // namespace engine::snap_scroll
