#pragma once

#include <mutex>

struct FT_LibraryRec_;

namespace engine {

// The process's FreeType library. Faces are made and dropped under its lock (FreeType's library
// is not safe to share otherwise); a face's own calls need none. It is never freed: faces held by
// the process's fonts may outlive any static.
struct FreeTypeLibrary {
  FT_LibraryRec_* library;
  std::mutex lock;
};
FreeTypeLibrary& TheFreeTypeLibrary();

}  // namespace engine
