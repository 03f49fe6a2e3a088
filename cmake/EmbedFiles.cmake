# Writes OUTPUT, a C++ source defining app::EmbeddedResource(name): the text of each file under
# DIR, by its path relative to DIR. Run as a script: cmake -DDIR=... -DOUTPUT=... -P EmbedFiles.cmake
file(GLOB_RECURSE files RELATIVE ${DIR} ${DIR}/*)
list(SORT files)
set(body "")
foreach(name ${files})
  file(READ ${DIR}/${name} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND body "  {\"${name}\", {${bytes} 0}},\n")
endforeach()
file(WRITE ${OUTPUT}.tmp "// Generated from ${DIR}; do not edit.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

const std::map<std::string, std::vector<char>>& EmbeddedFiles() {
  static const std::map<std::string, std::vector<char>> files = {
${body}  };
  return files;
}

}  // namespace app
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
