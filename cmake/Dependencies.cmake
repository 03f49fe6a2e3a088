# Every third-party library comes from the system (Debian packages installed by scripts/bootstrap).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
if(BUILD_TESTING)
  find_package(GTest REQUIRED)
endif()
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
# Lua built as C++: a Lua error unwinds C++ frames (destructors run) instead of jumping over them.
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.4-c++)
# The "pb" Lua module: descriptor pool, dynamic messages and the .proto parser.
pkg_check_modules(PROTOBUF REQUIRED IMPORTED_TARGET protobuf)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
# Image decoding for textures in bundles: Debian builds the stb headers into one library.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
if(CARDSHELL_BENCH)
  find_package(benchmark REQUIRED)
endif()
# lua-cjson's pkg-config file requires the C build of Lua, which must not be loaded beside the C++
# one. The library leaves the Lua API unresolved, so it is linked alone and binds to the C++ build.
find_library(LUA_CJSON_LIBRARY NAMES lua5.4-cjson REQUIRED)
add_library(LuaCjson INTERFACE IMPORTED)
target_link_libraries(LuaCjson INTERFACE ${LUA_CJSON_LIBRARY} PkgConfig::LUA)
# Debian builds cpp-httplib as a library (with OpenSSL, zlib and brotli), found through pkg-config.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
