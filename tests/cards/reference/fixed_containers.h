#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

namespace reference {

// A list of at most N ints kept inline.
template <size_t N>
class FixedList {
 public:
  FixedList() = default;
  FixedList(std::initializer_list<int> values) {
    for (int v : values) push_back(v);
  }
  template <typename It>
  FixedList(It first, It last) {
    for (; first != last; ++first) push_back(*first);
  }

  void push_back(int v) { items_[size_++] = v; }
  void clear() { size_ = 0; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  int& operator[](size_t i) { return items_[i]; }
  int operator[](size_t i) const { return items_[i]; }
  int* begin() { return items_.data(); }
  int* end() { return items_.data() + size_; }
  const int* begin() const { return items_.data(); }
  const int* end() const { return items_.data() + size_; }
  void erase(int* at) {
    std::copy(at + 1, end(), at);
    --size_;
  }
  template <typename It>
  void insert(int* at, It first, It last) {
    for (; first != last; ++first) {
      std::copy_backward(at, end(), end() + 1);
      *at++ = *first;
      ++size_;
    }
  }

 private:
  std::array<int, N> items_{};
  size_t size_ = 0;
};

// A map of at most N int keys to int counts, kept inline in insertion order.
template <size_t N>
class FixedCounts {
 public:
  using Entry = std::pair<int, int>;

  int& operator[](int key) {
    for (size_t i = 0; i < size_; ++i)
      if (items_[i].first == key) return items_[i].second;
    items_[size_] = {key, 0};
    return items_[size_++].second;
  }
  int at(int key) const {
    for (size_t i = 0; i < size_; ++i)
      if (items_[i].first == key) return items_[i].second;
    return 0;
  }
  size_t size() const { return size_; }
  const Entry* begin() const { return items_.data(); }
  const Entry* end() const { return items_.data() + size_; }

 private:
  std::array<Entry, N> items_{};
  size_t size_ = 0;
};

}  // namespace reference
