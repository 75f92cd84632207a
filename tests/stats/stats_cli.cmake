# Runs the real velmoria-stats. Called by ctest with -DSTATS=<program> -DREPLAY=<replay driver>.

function(expect_bad)
  execute_process(COMMAND ${STATS} ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 2 OR NOT out STREQUAL "")
    message(FATAL_ERROR "velmoria-stats ${ARGN}: status ${status}, output '${out}'; wants 2 and none")
  endif()
  # One line that names the program, then the usage.
  if(NOT err MATCHES "^velmoria-stats: [^\n]+\nusage: velmoria-stats ")
    message(FATAL_ERROR "velmoria-stats ${ARGN}: wants a message line and the usage, got\n${err}")
  endif()
endfunction()

foreach(bad "--deals;0" "--deals;-5" "--deals;1e3" "--deals" "--deals;100000001" "--seed;4294967296"
            "--seed;x" "--threads;0" "--threads;1025" "--player;lazy" "--player" "--fast" "extra")
  expect_bad(${bad})
endforeach()

execute_process(COMMAND ${STATS} --help RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "^usage: velmoria-stats ")
  message(FATAL_ERROR "--help: status ${status}\n${out}")
endif()

# A small run in JSON: one object with both players.
execute_process(COMMAND ${STATS} --deals 20 --seed 60 --threads 2 --player greedy --json
  RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "^{\"deals\": 20, \"first_seed\": 60, \"threads\": 2, \"greedy\": {\"games\": 20, \"won\": [0-9]+")
  message(FATAL_ERROR "--json: status ${status}\n${out}")
endif()

# The winning script for seed 684, whose first deal is lost by every line that lays the
# cards that fit at once, played by the replay driver to the win.
execute_process(COMMAND ${STATS} --solve --seed 684 RESULT_VARIABLE status OUTPUT_VARIABLE script)
if(NOT status EQUAL 0 OR NOT script MATCHES "^# seed 684: the first deal can be won")
  message(FATAL_ERROR "--solve --seed 684: status ${status}\n${script}")
endif()
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/seed-684-solved.script "${script}")
execute_process(COMMAND ${REPLAY} --seed 684
  INPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/seed-684-solved.script
  RESULT_VARIABLE status OUTPUT_VARIABLE trace)
string(REGEX MATCHALL "\nnote [^\n]*" notes "${trace}")
if(NOT status EQUAL 0 OR NOT notes MATCHES "^\nnote \"Поздравляем ! " OR NOT trace MATCHES "\ndraw [0-9 ]+\n$")
  message(FATAL_ERROR "the solved script for seed 684 does not end in the win:\n${notes}")
endif()
list(LENGTH notes count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the solved script for seed 684 shows ${count} notes")
endif()
