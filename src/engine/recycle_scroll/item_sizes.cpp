#include "engine/recycle_scroll/item_sizes.h"

namespace engine {

void ItemSizes::Reset(int count, double size) {
  sizes_.assign(count, size);
  Rebuild();
}

void ItemSizes::Insert(int index, int count, double size) {
  sizes_.insert(sizes_.begin() + index, count, size);
  Rebuild();
}

void ItemSizes::Remove(int index, int count) {
  sizes_.erase(sizes_.begin() + index, sizes_.begin() + index + count);
  Rebuild();
}

void ItemSizes::setSpacing(double spacing) {
  spacing_ = spacing;
  Rebuild();
}

double ItemSizes::Set(int index, double size) {
  double old = sizes_[index];
  sizes_[index] = size;
  for (int i = index + 1; i <= count(); i += i & -i) tree_[i] += size - old;
  return old;
}

double ItemSizes::Start(int index) const {
  double sum = 0;
  for (int i = index; i > 0; i -= i & -i) sum += tree_[i];
  return sum;
}

int ItemSizes::IndexAt(double offset) const {
  if (sizes_.empty()) return -1;
  // The number of items that end (with their spacing) at or before `offset`.
  int position = 0;
  for (int bit = topBit_; bit > 0; bit >>= 1) {
    int next = position + bit;
    if (next <= count() && tree_[next] <= offset) {
      position = next;
      offset -= tree_[next];
    }
  }
  return position < count() ? position : count() - 1;
}

void ItemSizes::Rebuild() {
  int n = count();
  tree_.assign(n + 1, 0);
  for (int i = 1; i <= n; ++i) {
    tree_[i] += sizes_[i - 1] + spacing_;
    if (int parent = i + (i & -i); parent <= n) tree_[parent] += tree_[i];
  }
  topBit_ = 1;
  while (topBit_ * 2 <= n) topBit_ *= 2;
}

}  // namespace engine
