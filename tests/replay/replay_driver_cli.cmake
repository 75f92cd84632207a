# Runs the real velmoria-replay: its arguments, its exit statuses and one whole trace.
# Called by ctest with -DREPLAY=<driver> -DFIXTURES=<folder of .script and .trace files>.

function(expect_run expected_status)
  execute_process(COMMAND ${REPLAY} ${ARGN}
    INPUT_FILE /dev/null
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "velmoria-replay ${ARGN}: status ${status}, expected ${expected_status}\n${err}")
  endif()
  if(expected_status EQUAL 2)
    string(REGEX MATCHALL "\n" breaks "${err}")
    list(LENGTH breaks lines)
    if(NOT err MATCHES "^velmoria-replay: " OR NOT lines EQUAL 1 OR NOT out STREQUAL "")
      message(FATAL_ERROR "velmoria-replay ${ARGN}: wants one message line and no output, got\n${err}")
    endif()
  endif()
  set(last_out "${out}" PARENT_SCOPE)
endfunction()

expect_run(0 --help)
if(NOT last_out MATCHES "usage: velmoria-replay")
  message(FATAL_ERROR "--help prints no usage")
endif()
expect_run(0 --seed 0)
expect_run(0 --seed 4294967295)
expect_run(0)
foreach(bad "--seed;4294967296" "--seed;-1" "--seed;+1" "--seed;12x" "--seed;" "--seed" "--sed;1" "extra"
            "--seed;1;--seed;2" "--help;--help")
  expect_run(2 ${bad})
endforeach()

# A whole game through the binary, compared with its recorded trace.
execute_process(COMMAND ${REPLAY} --seed 60
  INPUT_FILE ${FIXTURES}/seed-60-won.script
  RESULT_VARIABLE status OUTPUT_VARIABLE out)
file(READ ${FIXTURES}/seed-60-won.trace expected)
if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "velmoria-replay --seed 60 does not give seed-60-won.trace")
endif()

# A malformed line: the message names it, and the trace stops after the last good command.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/bad.script "paint\nclick 1 2 3\n")
execute_process(COMMAND ${REPLAY} --seed 0
  INPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/bad.script
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR NOT err MATCHES "^velmoria-replay: line 2: " OR NOT out MATCHES "> paint\ndraw [0-9 ]+\n$")
  message(FATAL_ERROR "malformed line: status ${status}\n${err}\n${out}")
endif()
