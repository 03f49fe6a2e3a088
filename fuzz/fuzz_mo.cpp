// .mo catalogues as the localization loads them and `cardshell mo` prints them: a bad one is an
// error, never a crash. Each original is looked up (through the file's own hash table first), then
// a text that is none, which builds the index.
#include <exception>
#include <ostream>

#include "fuzz_input.h"
#include "localization/MoFile.h"
#include "localization/MoFileJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::shared_ptr<Runtime::MoFile> file;
  try {
    file = Runtime::MoFile::Load(fuzz::AsFile(data, size, "input.mo").string());
    if (!file) return 0;
    for (const auto& entry : file->translations()) (void)file->Query(entry.original);
    (void)file->Find("\x01 no such original");
    std::ostream nowhere(nullptr);  // the printing is what is driven, not its text
    Runtime::WriteMoFileJson(nowhere, *file);
  } catch (const std::exception&) {
  }
  return 0;
}
