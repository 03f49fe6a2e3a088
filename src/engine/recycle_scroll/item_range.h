#pragma once

namespace engine {

// The kit's range rules, thrown as std::out_of_range with the offending numbers in the text.
// An insertion point lies in [0, count].
void CheckInsertIndex(int index, int itemsCount);
// `count` items from `index`, all within [0, itemsCount); count >= 0.
void CheckItemRange(int index, int count, int itemsCount);
void CheckItemIndex(int index, int itemsCount);

}  // namespace engine
