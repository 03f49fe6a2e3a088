#include "engine/zip_memory_writer.h"

#include <minizip/zip.h>

#include <stdexcept>

#include "engine/escaped_text.h"
#include "engine/zip_memory.h"

namespace engine {
namespace {

// General purpose bit 11: the entry's name is UTF-8.
constexpr uLong kUtf8NameFlag = 1u << 11;

zipFile Zip(void* zip) { return static_cast<zipFile>(zip); }

}  // namespace

ZipMemoryWriter::ZipMemoryWriter(ZipEntryTime time) : time_(time), sink_(std::make_unique<ZipMemorySink>()) {
  auto functions = ZipMemorySinkFunctions();
  zip_ = zipOpen2_64(sink_.get(), APPEND_STATUS_CREATE, nullptr, &functions);
  if (!zip_) throw std::runtime_error("cannot start a zip archive in memory");
}

ZipMemoryWriter::~ZipMemoryWriter() {
  if (zip_) zipClose(Zip(zip_), nullptr);
}

void ZipMemoryWriter::Add(const std::string& name, const std::string& bytes) {
  if (!zip_) throw std::logic_error("the zip archive is finished");
  zip_fileinfo info{};
  time_.Fill(info.tmz_date);
  if (zipOpenNewFileInZip4_64(Zip(zip_), name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                              nullptr, 0, 0, kUtf8NameFlag, 0) != ZIP_OK ||
      (!bytes.empty() &&
       zipWriteInFileInZip(Zip(zip_), bytes.data(), static_cast<unsigned>(bytes.size())) != ZIP_OK) ||
      zipCloseFileInZip(Zip(zip_)) != ZIP_OK)
    throw std::runtime_error("cannot write the zip entry " + QuotedExcerpt(name, 200));
}

std::string ZipMemoryWriter::Finish() {
  if (!zip_) throw std::logic_error("the zip archive is finished");
  int result = zipClose(Zip(zip_), nullptr);
  zip_ = nullptr;
  if (result != ZIP_OK) throw std::runtime_error("cannot complete the zip archive");
  return std::move(sink_->bytes);
}

}  // namespace engine
