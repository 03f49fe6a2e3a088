# A packager's install, moved: `cmake --install` into a fresh prefix outside the build tree, the
# prefix renamed, then the moved binary boots its embedded demo to the game's end. The jar must be
# found from the binary's own place, so CARDSHELL_HOST_JAR is unset.
#   cmake -DBUILD=BUILD_DIR -P installed_run.cmake   (the prefix goes under TMPDIR, else /tmp)
set(tmp /tmp)
if(NOT "$ENV{TMPDIR}" STREQUAL "")
  set(tmp $ENV{TMPDIR})
endif()
string(RANDOM LENGTH 8 tag)
set(top ${tmp}/cardshell-install-${tag})
file(REMOVE_RECURSE ${top})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${top}/prefix --strip
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status})")
endif()
file(RENAME ${top}/prefix ${top}/moved)
foreach(file bin/cardshell share/cardshell/cardshell-host.jar)
  if(NOT EXISTS ${top}/moved/${file})
    file(REMOVE_RECURSE ${top})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
# Nothing of the build tree is compiled into the stripped binary.
file(STRINGS ${top}/moved/bin/cardshell tree_paths REGEX "${BUILD}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=CARDSHELL_HOST_JAR ${top}/moved/bin/cardshell run --fps 0
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE ${top})
if(tree_paths)
  message(FATAL_ERROR "the installed binary names the build tree: ${tree_paths}")
endif()
if(NOT status EQUAL 0 OR NOT out MATCHES "game ended\n$")
  message(FATAL_ERROR "the moved install did not run the demo (exit ${status}):\n${out}${err}")
endif()
