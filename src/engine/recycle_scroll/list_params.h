#pragma once

#include "engine/object.h"
#include "engine/recycle_scroll/scroll_axis.h"

namespace engine {

// How a recycling list lays out its items, set before it starts.
struct RecyclingListParams {
  ScrollAxis axis = ScrollAxis::Vertical;
  // The size an item has until it is measured.
  float defaultItemSize = 100;
  float spacing = 0;
  float paddingStart = 0;
  float paddingEnd = 0;
  // The items repeat without end in both directions; padding does not apply.
  bool loop = false;
  Ref<GameObject> itemTemplate;
  // Where holders are placed; its size along the axis is set to the content's.
  Ref<GameObject> content;
};

}  // namespace engine
