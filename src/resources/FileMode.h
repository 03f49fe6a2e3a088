#pragma once

namespace Runtime {

// How a file is opened for writing.
enum class FileMode { CreateNew, Create, Open, OpenOrCreate, Truncate, Append };
enum class FileAccess { Read, Write, ReadWrite };

}  // namespace Runtime
