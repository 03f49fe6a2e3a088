# One Lua test file through the real executable, as ctest runs it:
#   cmake -DCARDSHELL=EXE -DFILE=TEST.lua -DWORK=DIR -P run_lua_test.cmake
# In a fresh DIR: an application directory (its build configuration, the shipped files the test
# writes), `cardshell lua --step` with the log in a file the test reads, the runner script next to
# this one. The test fails unless the run exits 0 and says the file passed; the run's output is
# shown, and on failure its log too.
get_filename_component(here ${CMAKE_CURRENT_LIST_FILE} DIRECTORY)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/app/resources ${WORK}/app/shipped)
file(WRITE ${WORK}/app/resources/appconfig.json
     [[{"select": 0, "configs": [{"name": "t", "is_open_upgrade": false}]}]])
set(log ${WORK}/log.txt)
execute_process(
  COMMAND ${CARDSHELL} lua --step 0.0166666666666666667 --timeout 60 --app ${WORK}/app --log ${log}
          ${here}/runner.lua ${FILE} ${log} ${CARDSHELL} ${WORK}/app
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}${err}")
string(FIND "${out}" "${FILE} passed\n" passed)
if(NOT status EQUAL 0 OR passed EQUAL -1)
  if(EXISTS ${log})
    file(READ ${log} logged)
    message("The log:\n${logged}")
  endif()
  # Said by a plain message: CMake wraps a fatal error's text at spaces, wherever the path ends.
  if(status EQUAL 0)
    message("${FILE} failed: the run ended before the file's end (the app quit)")
  else()
    message("${FILE} failed (exit status ${status})")
  endif()
  message(FATAL_ERROR "the Lua test failed")
endif()
