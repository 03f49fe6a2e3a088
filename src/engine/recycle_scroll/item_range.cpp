#include "engine/recycle_scroll/item_range.h"

#include <stdexcept>
#include <string>

namespace engine {

void CheckInsertIndex(int index, int itemsCount) {
  if (index < 0 || index > itemsCount)
    throw std::out_of_range("insert index " + std::to_string(index) + " outside 0.." +
                            std::to_string(itemsCount));
}

void CheckItemRange(int index, int count, int itemsCount) {
  if (count < 0) throw std::out_of_range("negative item count " + std::to_string(count));
  if (index < 0 || index > itemsCount - count)
    throw std::out_of_range("items " + std::to_string(index) + ".." + std::to_string(index + count - 1) +
                            " outside 0.." + std::to_string(itemsCount - 1));
}

void CheckItemIndex(int index, int itemsCount) {
  if (index < 0 || index >= itemsCount)
    throw std::out_of_range("item index " + std::to_string(index) + " outside 0.." +
                            std::to_string(itemsCount - 1));
}

}  // namespace engine
