#pragma once

namespace Runtime::Pattern {

// One lazily created instance of a plain class, for the whole run. T needs a public
// parameterless constructor; the instance is made on first use and never replaced.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    static T ms_Instance;
    return ms_Instance;
  }

 protected:
  Singleton() = default;
};

}  // namespace Runtime::Pattern
