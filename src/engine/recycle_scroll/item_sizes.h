#pragma once

#include <vector>

namespace engine {

// The extent of every item along the scroll axis, and where each starts. Starts are prefix sums
// kept in a Fenwick tree, so a size measured while scrolling, the start of an item and the item at
// an offset each cost O(log n) among 100,000 items; inserting or removing rebuilds the tree.
class ItemSizes {
 public:
  void Reset(int count, double size);
  void Insert(int index, int count, double size);
  void Remove(int index, int count);
  // Returns the previous size.
  double Set(int index, double size);

  int count() const { return static_cast<int>(sizes_.size()); }
  double spacing() const { return spacing_; }
  void setSpacing(double spacing);
  double Size(int index) const { return sizes_[index]; }
  // From the first item's start to item `index`'s (index == count: past the last spacing).
  double Start(int index) const;
  // Every item with the spacing after each: the length of one cycle of a looping list.
  double Cycle() const { return Start(count()); }
  // The items alone, spacing between them, without the last one's trailing spacing.
  double Span() const { return count() == 0 ? 0 : Cycle() - spacing_; }
  // The item whose extent (with its trailing spacing) holds `offset`, clamped to [0, count - 1];
  // -1 when there are no items.
  int IndexAt(double offset) const;

 private:
  void Rebuild();

  std::vector<double> sizes_;
  std::vector<double> tree_;  // 1-based: sums of (size + spacing)
  double spacing_ = 0;
  int topBit_ = 0;
};

}  // namespace engine
