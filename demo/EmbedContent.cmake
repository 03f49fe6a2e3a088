# Writes OUTPUT, a C++ source defining app::DemoContentFiles(): the bytes of each file under DIR by
# its path relative to DIR. Run as a script: cmake -DDIR=... -DOUTPUT=... -P EmbedContent.cmake
# The embedding itself is EmbedFiles.cmake's; only the function's name differs.
set(final ${OUTPUT})
set(OUTPUT ${final}.files)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/EmbedFiles.cmake)
file(READ ${OUTPUT} source)
file(REMOVE ${OUTPUT})
string(REPLACE "EmbeddedFiles()" "DemoContentFiles()" source "${source}")
if(NOT source MATCHES "DemoContentFiles\\(\\)")
  message(FATAL_ERROR "EmbedFiles.cmake no longer defines EmbeddedFiles(); update EmbedContent.cmake")
endif()
file(WRITE ${final}.tmp "${source}")
file(COPY_FILE ${final}.tmp ${final} ONLY_IF_DIFFERENT)
file(REMOVE ${final}.tmp)
