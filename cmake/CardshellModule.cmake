# One library per source folder: cardshell_library(NAME <target> [SOURCES <stems...>]
# [EXCLUDE <stems...>] [LINKS <targets...>]) takes the calling folder's .cpp files whose names match
# a SOURCES pattern ("web_*" takes web_*.cpp; default "*", every .cpp of the folder itself) and no
# EXCLUDE pattern, so a folder that holds several libraries splits by file name, not by moving files.
# Sources include headers as "folder/file.h" from src/.
function(cardshell_sources out)
  cmake_parse_arguments(ARG "" "SUFFIX" "SOURCES;EXCLUDE" ${ARGN})
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES "*")
  endif()
  set(found "")
  foreach(kind SOURCES EXCLUDE)
    set(files "")
    foreach(stem ${ARG_${kind}})
      file(GLOB matched CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${stem}${ARG_SUFFIX})
      list(APPEND files ${matched})
    endforeach()
    if(kind STREQUAL "SOURCES")
      set(found ${files})
    elseif(files)
      list(REMOVE_ITEM found ${files})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(cardshell_library)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;EXCLUDE;LINKS" ${ARGN})
  cardshell_sources(sources SUFFIX .cpp SOURCES ${ARG_SOURCES} EXCLUDE ${ARG_EXCLUDE})
  add_library(${ARG_NAME} STATIC ${sources})
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_LINKS})
endfunction()

# Tests of one folder: *_test.cpp become the unit executable test_<name>,
# *_itest.cpp the integration executable itest_<name>; each case is a ctest test. SOURCES and
# EXCLUDE pick files by the start of their names as cardshell_library does ("web_*" takes
# web_*_test.cpp and web_*_itest.cpp). SUPPORT names the tests/support library to link (default
# test_support_net, the whole of it; test_support is the part on the engine's core alone);
# WITHOUT_SUPPORT leaves tests/support (and the engine it links) out for a library below the engine.
function(cardshell_tests)
  cmake_parse_arguments(ARG "WITHOUT_SUPPORT" "NAME;SUPPORT" "LINKS;SOURCES;EXCLUDE" ${ARGN})
  set(support test_support_net)
  if(ARG_SUPPORT)
    set(support ${ARG_SUPPORT})
  endif()
  if(ARG_WITHOUT_SUPPORT)
    set(support "")
  endif()
  include(GoogleTest)
  cardshell_sources(unit SUFFIX _test.cpp SOURCES ${ARG_SOURCES} EXCLUDE ${ARG_EXCLUDE})
  cardshell_sources(integration SUFFIX _itest.cpp SOURCES ${ARG_SOURCES} EXCLUDE ${ARG_EXCLUDE})
  foreach(kind unit integration)
    if(kind STREQUAL "unit")
      set(files ${unit})
      set(exe test_${ARG_NAME})
    else()
      set(files ${integration})
      set(exe itest_${ARG_NAME})
    endif()
    if(files)
      add_executable(${exe} ${files})
      target_link_libraries(${exe} PRIVATE ${ARG_LINKS} ${support} GTest::gtest GTest::gmock GTest::gtest_main)
      gtest_discover_tests(${exe} PROPERTIES LABELS ${kind} DISCOVERY_TIMEOUT 60
                           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    endif()
  endforeach()
endfunction()
