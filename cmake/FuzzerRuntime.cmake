# Sets CARDSHELL_HAVE_LIBFUZZER when the compiler links a libFuzzer target: clang with its fuzzer
# runtime (Debian's libclang-rt-14-dev, which clang only recommends). Without it the fuzz targets
# are left out with a note rather than failing the build.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
check_cxx_source_compiles([[
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
]] CARDSHELL_HAVE_LIBFUZZER)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(NOT CARDSHELL_HAVE_LIBFUZZER)
  message(STATUS "No libFuzzer runtime for ${CMAKE_CXX_COMPILER}: the fuzz targets are left out")
endif()
