# Runs the real velmoria-stats. Called by ctest with -DSTATS=<program> -DREPLAY=<replay driver>
# -DWORK=<a folder for its files> -DSANITIZED=<ON when built with the sanitizers>
# -DTHREAD_SANITIZED=<ON when built with ThreadSanitizer>.

file(MAKE_DIRECTORY ${WORK})

function(expect_bad)
  execute_process(COMMAND ${STATS} ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 2 OR NOT out STREQUAL "")
    message(FATAL_ERROR "velmoria-stats ${ARGN}: status ${status}, output '${out}'; wants 2 and none")
  endif()
  # One line that names the program and points to --help, as its siblings say it.
  if(NOT err MATCHES "^velmoria-stats: [^\n]+ \\(try --help\\)\n$")
    message(FATAL_ERROR "velmoria-stats ${ARGN}: wants one message line, got\n${err}")
  endif()
endfunction()

foreach(bad "--deals;0" "--deals;-5" "--deals;1e3" "--deals" "--seed;0;--deals;10;--part;0/0"
            "--deals;4294967297;--player;greedy" "--deals;10;--part;1/2" "--seed;4294967296"
            "--seed;x" "--threads;0" "--threads;1025" "--player;lazy" "--player" "--fast" "extra"
            "--memory;63" "--memory" "--list;--json" "--merge" "--merge;--json"
            # Options that mean nothing with --solve or --merge are refused, not ignored.
            "--solve;--deals;5" "--solve;--threads;2" "--solve;--player;solver" "--solve;--list"
            "--merge;a.json;--seed;1" "--merge;a.json;--deals;5" "--solve;--merge;a.json"
            # Checkpoints: a file and an interval in range, for a run that is no list.
            "--checkpoint" "--resume" "--checkpoint;c;--checkpoint-seconds;0"
            "--checkpoint;c;--checkpoint-seconds;86401" "--checkpoint-seconds;5"
            "--list;--checkpoint;c" "--resume;c;--list" "--solve;--checkpoint;c"
            "--merge;a.json;--resume;c" "--solve;--progress" "--merge;a.json;--progress"
            # An option given twice: the last one would count unseen.
            "--deals;10;--deals;3" "--solve;--seed;684;--seed;1" "--merge;a.json;--merge;b.json")
  expect_bad(${bad})
endforeach()

execute_process(COMMAND ${STATS} --help RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "^usage: velmoria-stats ")
  message(FATAL_ERROR "--help: status ${status}\n${out}")
endif()

# Runs velmoria-stats and wants status 0; the output goes into the variable named `out`.
function(run_ok out)
  execute_process(COMMAND ${STATS} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE text
    ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "velmoria-stats ${ARGN}: status ${status}\n${err}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Wants `json` (a JSON text) to hold `expected` at the path given.
function(expect_json json expected)
  string(JSON value ERROR_VARIABLE error GET "${json}" ${ARGN})
  if(error OR NOT value STREQUAL "${expected}")
    message(FATAL_ERROR "${ARGN}: '${value}' (${error}), wants '${expected}' in\n${json}")
  endif()
endfunction()

# Both players in JSON, parsed back: the greedy player's 40 deals from seed 60 (60 and 81 come
# out) and the solver's seeds that it settles quickly.
run_ok(greedy --deals 40 --seed 60 --threads 2 --player greedy --json)
expect_json("${greedy}" velmoria-stats program)
expect_json("${greedy}" 40 deals)
expect_json("${greedy}" 60 runs 0 first_seed)
expect_json("${greedy}" 2 runs 0 threads)
expect_json("${greedy}" 40 greedy games)
expect_json("${greedy}" 2 greedy won)
expect_json("${greedy}" 81 greedy first_won_seeds 1)
expect_json("${greedy}" 2 greedy lines_checked)
string(JSON failed LENGTH "${greedy}" greedy lines_failed)
if(NOT failed EQUAL 0)
  message(FATAL_ERROR "greedy lines failed:\n${greedy}")
endif()
string(JSON solver_given ERROR_VARIABLE absent GET "${greedy}" solver)
if(NOT absent)
  message(FATAL_ERROR "--player greedy reports the solver:\n${greedy}")
endif()
run_ok(solver --deals 3 --seed 132 --player solver --json)
expect_json("${solver}" 3 solver games)
expect_json("${solver}" 1 solver won)
expect_json("${solver}" 134 solver first_won_seeds 0)
expect_json("${solver}" 1 solver lines_checked)

# Without --threads, one thread a CPU the program may use: under taskset, those of its mask,
# not the machine's. The first CPU of the suite's own mask, which may be any.
execute_process(COMMAND sh -c "cpu=$(taskset -pc $$ | sed 's/.*: //; s/[-,].*//'); exec taskset -c \"$cpu\" \"$0\" --deals 40 --seed 60 --player greedy --json" ${STATS}
  RESULT_VARIABLE status OUTPUT_VARIABLE pinned ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "velmoria-stats under taskset: status ${status}\n${err}")
endif()
expect_json("${pinned}" 1 runs 0 threads)

# The list: a JSON object a line, in seed order.
run_ok(list --deals 3 --seed 133 --list)
string(REGEX MATCHALL "[^\n]+" lines "${list}")
list(LENGTH lines count)
if(NOT count EQUAL 3 OR NOT list MATCHES "\n$")
  message(FATAL_ERROR "--list: wants 3 lines\n${list}")
endif()
list(GET lines 1 deal)
expect_json("${deal}" 134 seed)
expect_json("${deal}" ON winnable)
expect_json("${deal}" OFF greedy_won)
string(JSON laid GET "${deal}" greedy_cards_laid)
string(JSON states GET "${deal}" solver_states)
string(JSON milliseconds GET "${deal}" milliseconds)
if(NOT laid MATCHES "^[0-9]+$" OR NOT states GREATER 0 OR NOT milliseconds MATCHES "^[0-9.e-]+$")
  message(FATAL_ERROR "--list: a deal without its figures: ${deal}")
endif()

# Four lists at once appended to one file: each write is whole lines, so that no line of one
# run breaks into another's.
file(REMOVE ${WORK}/together.list)
execute_process(COMMAND sh -c "for first in 1 5001 10001 15001; do \"$0\" --deals 5000 --seed $first --player greedy --list --threads 2 >>\"$1\" & done; wait"
    ${STATS} ${WORK}/together.list RESULT_VARIABLE status)
file(STRINGS ${WORK}/together.list lines)
list(FILTER lines EXCLUDE REGEX "^{\"seed\":[0-9]+,\"greedy_won\":(true|false),\"greedy_cards_laid\":[0-9]+,\"milliseconds\":[0-9.e-]+}$")
file(SIZE ${WORK}/together.list size)
if(NOT status EQUAL 0 OR NOT lines STREQUAL "" OR size LESS 300000)
  message(FATAL_ERROR "four lists into one file: status ${status}, ${size} bytes, broken lines:\n${lines}")
endif()

# A list stopped by SIGTERM in the middle ends after a whole line, and lists as it goes: the
# signal goes once the first line has come through a pipe (a FIFO, so that the shell knows the
# program's pid), the rest is copied whole. The status is the signal's, and standard error
# names the seeds listed, which are the lines written.
file(REMOVE ${WORK}/stopped.list ${WORK}/stopped.fifo)
execute_process(COMMAND sh -c "mkfifo \"$2\" && { \"$0\" --deals 100000000 --seed 1 --list --player greedy --threads 4 >\"$2\" 2>\"$3\" & pid=$!; { IFS= read -r first && kill -TERM $pid && printf '%s\\n' \"$first\" && cat; } <\"$2\" >\"$1\"; wait $pid; }"
    ${STATS} ${WORK}/stopped.list ${WORK}/stopped.fifo ${WORK}/stopped.err RESULT_VARIABLE status)
file(READ ${WORK}/stopped.err stop_message)
file(STRINGS ${WORK}/stopped.list listed)
list(LENGTH listed listed_count)
file(READ ${WORK}/stopped.list stopped_list)
string(LENGTH "${stopped_list}" stopped_size)
math(EXPR last_at "${stopped_size} - 1")
if(stopped_size GREATER 0)
  string(SUBSTRING "${stopped_list}" ${last_at} 1 last_byte)
endif()
math(EXPR last_seed "${listed_count}")
if(NOT status EQUAL 143 OR listed_count EQUAL 0 OR NOT last_byte STREQUAL "\n"
   OR NOT stop_message MATCHES "^velmoria-stats: stopped by SIGTERM: ${listed_count} of 100000000 deals finished, seeds 1 ... ${last_seed} listed\n$")
  message(FATAL_ERROR "a list stopped by SIGTERM: status ${status}, ${listed_count} lines, standard error:\n${stop_message}")
endif()

# Two runs over separate seeds add up to the run over both.
run_ok(whole --deals 600 --seed 1 --player greedy --json)
run_ok(first --deals 250 --seed 1 --player greedy --json)
run_ok(second --deals 350 --seed 251 --player greedy --json --threads 3)
file(WRITE ${WORK}/first.json "${first}")
file(WRITE ${WORK}/second.json "${second}")
run_ok(merged --merge ${WORK}/second.json ${WORK}/first.json --json)
foreach(path "deals" "greedy;games" "greedy;won" "greedy;interval95;0" "greedy;interval95;1"
             "greedy;mean_cards_laid" "greedy;games_by_cards_not_laid" "greedy;first_won_seeds"
             "greedy;lines_checked")
  string(JSON expected GET "${whole}" ${path})
  expect_json("${merged}" "${expected}" ${path})
endforeach()
expect_json("${merged}" 251 runs 1 first_seed)
expect_json("${merged}" 3 runs 1 threads)
run_ok(merged_text --merge ${WORK}/first.json ${WORK}/second.json)
if(NOT merged_text MATCHES "^velmoria-stats: 600 deals, seeds 1 ... 600, 2 runs added up\n")
  message(FATAL_ERROR "--merge as text:\n${merged_text}")
endif()

# Inputs that do not add up are refused, with the file named.
run_ok(solver_only --deals 2 --seed 132 --player solver --json)
file(WRITE ${WORK}/solver.json "${solver_only}")
file(WRITE ${WORK}/empty.json "{}")
file(WRITE ${WORK}/broken.json "{\"program\": ")
file(MAKE_DIRECTORY ${WORK}/folder)
foreach(refused
    "first.json,first.json|first.json' overlap seeds 1 ... 250 of '.*first.json'"
    "second.json,whole.json|overlap"
    "first.json,solver.json|solver.json' has the solver only, '.*first.json' the greedy player only"
    "empty.json|empty.json': not a velmoria-stats report"
    "broken.json|broken.json': not JSON"
    "missing.json|cannot read '.*missing.json': No such file or directory"
    "folder|cannot read '.*folder': Is a directory")
  string(REPLACE "|" ";" parts "${refused}")
  list(GET parts 0 names_shown)
  list(GET parts 1 wanted)
  string(REPLACE "," ";" names "${names_shown}")
  set(paths "")
  foreach(name ${names})
    list(APPEND paths ${WORK}/${name})
  endforeach()
  file(WRITE ${WORK}/whole.json "${whole}")
  execute_process(COMMAND ${STATS} --merge ${paths} RESULT_VARIABLE status OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(NOT status EQUAL 1 OR NOT out STREQUAL "" OR NOT err MATCHES "^velmoria-stats: [^\n]*${wanted}")
    message(FATAL_ERROR "--merge ${names_shown}: status ${status}, wants 1 and '${wanted}'\n${err}")
  endif()
endforeach()

# A won seed is played again by the player the report names: changed to a seed that player
# does not win, the report is refused; as written, it merges.
file(WRITE ${WORK}/won_solver.json "${solver}")
run_ok(solver_alone --merge ${WORK}/won_solver.json --json)
expect_json("${solver_alone}" 134 solver first_won_seeds 0)
string(REPLACE "\"first_won_seeds\":[60,81]" "\"first_won_seeds\":[60,82]" lost_greedy "${greedy}")
string(REPLACE "\"first_won_seeds\":[134]" "\"first_won_seeds\":[133]" lost_solver "${solver}")
foreach(lost "greedy|82, a seed the greedy player" "solver|133, a seed the solver")
  string(REPLACE "|" ";" parts "${lost}")
  list(GET parts 0 player)
  list(GET parts 1 wanted)
  if(lost_${player} STREQUAL "${${player}}")
    message(FATAL_ERROR "the ${player} report's won seeds are not those this test changes:\n${${player}}")
  endif()
  file(WRITE ${WORK}/lost_${player}.json "${lost_${player}}")
  execute_process(COMMAND ${STATS} --merge ${WORK}/lost_${player}.json RESULT_VARIABLE status
    OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 1 OR NOT out STREQUAL ""
     OR NOT err MATCHES "^velmoria-stats: [^\n]*lost_${player}.json': not a velmoria-stats report: \"first_won_seeds\" holds ${wanted} does not win\n$")
    message(FATAL_ERROR "--merge of a ${player} seed that is not won: status ${status}\n${err}")
  endif()
endforeach()

# A report read from a pipe; one whose won line failed in the game is written all the same,
# with status 1 and a line that says so.
string(REPLACE "\"lines_failed\":[]" "\"lines_failed\":[60]" failing "${first}")
file(WRITE ${WORK}/failing.json "${failing}")
execute_process(COMMAND sh -c "cat \"$1\" | exec \"$0\" --merge /dev/stdin --json" ${STATS}
    ${WORK}/failing.json
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT out MATCHES "\"lines_failed\":\\[60\\]"
   OR NOT err STREQUAL "velmoria-stats: 1 won lines did not win when played through the game\n")
  message(FATAL_ERROR "--merge of a failed line from a pipe: status ${status}\n${out}\n${err}")
endif()

# The winning script for seed 684, whose first deal is lost by every line that lays the
# cards that fit at once, played by the replay driver to the win; once as text, once taken
# from the JSON object.
run_ok(script --solve --seed 684)
if(NOT script MATCHES "^# seed 684: the first deal can be won")
  message(FATAL_ERROR "--solve --seed 684:\n${script}")
endif()
run_ok(solved --solve --seed 684 --json)
expect_json("${solved}" 684 seed)
expect_json("${solved}" ON winnable)
string(JSON script_in_json GET "${solved}" script)
if(NOT script MATCHES "\n${script_in_json}$" AND NOT script MATCHES "${script_in_json}$")
  message(FATAL_ERROR "--solve --json holds another script than --solve:\n${solved}")
endif()
run_ok(lost --solve --seed 1 --json)
expect_json("${lost}" OFF winnable)
string(JSON type TYPE "${lost}" script)
if(NOT type STREQUAL "NULL")
  message(FATAL_ERROR "--solve --json of a lost deal: the script is not null\n${lost}")
endif()
foreach(form text json)
  if(form STREQUAL text)
    file(WRITE ${WORK}/seed-684-solved.script "${script}")
  else()
    file(WRITE ${WORK}/seed-684-solved.script "${script_in_json}")
  endif()
  execute_process(COMMAND ${REPLAY} --seed 684
    INPUT_FILE ${WORK}/seed-684-solved.script
    RESULT_VARIABLE status OUTPUT_VARIABLE trace)
  string(REGEX MATCHALL "\nnote [^\n]*" notes "${trace}")
  if(NOT status EQUAL 0 OR NOT notes MATCHES "^\nnote \"Поздравляем ! " OR NOT trace MATCHES "\ndraw [0-9 ]+\n$")
    message(FATAL_ERROR "the solved script (${form}) for seed 684 does not end in the win:\n${notes}")
  endif()
  list(LENGTH notes count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "the solved script (${form}) for seed 684 shows ${count} notes")
  endif()
endforeach()

# Results that cannot be written are a failure, never a success: a full disk, a closed
# standard output, a limit on file sizes that the program keeps from ending it, for every
# form of output. ThreadSanitizer writes a file of its own before main, which the limit on file
# sizes ends.
set(outputs ": && |> /dev/full|No space left on device" ": && |>&-|Bad file descriptor")
if(NOT THREAD_SANITIZED)
  list(APPEND outputs "ulimit -f 0 && |> ${WORK}/limited.out|File too large")
endif()
foreach(into IN LISTS outputs)
  string(REPLACE "|" ";" parts "${into}")
  list(GET parts 0 limit)
  list(GET parts 1 redirection)
  list(GET parts 2 reason)
  foreach(arguments "--deals 10 --seed 1" "--deals 10 --seed 1 --player greedy --json"
                    "--deals 3 --seed 1 --player greedy --list" "--solve --seed 134"
                    "--solve --seed 134 --json" "--merge ${WORK}/first.json" "--help")
    execute_process(COMMAND sh -c "${limit}exec \"$0\" ${arguments} ${redirection}" ${STATS}
      RESULT_VARIABLE status ERROR_VARIABLE err)
    set(what "the results")
    if(arguments STREQUAL "--help")
      set(what "the help")
    endif()
    if(NOT status EQUAL 1 OR NOT err STREQUAL "velmoria-stats: cannot write ${what}: ${reason}\n")
      message(FATAL_ERROR "velmoria-stats ${arguments} ${redirection}: status ${status}, wants 1\n${err}")
    endif()
  endforeach()
endforeach()

# Memory that runs out is one line and status 1, with the option that makes the solver's
# tables smaller.
if(NOT SANITIZED)
  execute_process(COMMAND sh -c "ulimit -v 45000 && exec \"$0\" --solve --seed 13547" ${STATS}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 1 OR NOT err MATCHES "^velmoria-stats: out of memory \\(the solver's tables may take --memory 1024 MiB; try less\\)\n$")
    message(FATAL_ERROR "--solve under ulimit -v: status ${status}\n${err}")
  endif()
endif()

# Under address-space limits a solver's run is whole, or ends with status 1 and one line that
# names the cause: the threads that could not start where there were any (the line that says
# so then is the same line), and never asks for less than the least --memory.
if(NOT SANITIZED)
  foreach(limit 30000 50000 70000 100000)
    foreach(threads 1 4)
      execute_process(COMMAND sh -c "ulimit -v ${limit} && exec \"$0\" --deals 200 --seed 1 --player solver --threads ${threads} --memory 64"
                              ${STATS}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
      set(case "ulimit -v ${limit} --threads ${threads} --memory 64")
      if(status EQUAL 0)
        continue()
      endif()
      string(REGEX MATCHALL "\n" ends "${err}")
      list(LENGTH ends lines)
      if(NOT status EQUAL 1 OR NOT lines EQUAL 1 OR NOT err MATCHES "^velmoria-stats: out of memory"
         OR err MATCHES "try less")
        message(FATAL_ERROR "${case}: status ${status}, ${lines} lines:\n${err}")
      endif()
      if(err MATCHES "threads could be started|no thread of" AND NOT err MATCHES "try fewer --threads")
        message(FATAL_ERROR "${case}: the threads are the cause, and the line does not say so:\n${err}")
      endif()
    endforeach()
  endforeach()
endif()

# Threads that cannot be started: under a small address space most of a hundred threads'
# stacks do not fit. The deals are played on those that started, with the same figures, and
# standard error says so. The sanitizers need more address space than the limit leaves.
if(NOT SANITIZED)
  execute_process(
    COMMAND sh -c "ulimit -v 400000 && exec \"$0\" --deals 600 --seed 1 --player greedy --json --threads 100" ${STATS}
    RESULT_VARIABLE status OUTPUT_VARIABLE few ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT err MATCHES "^velmoria-stats: only [0-9]+ of 100 threads could be started \\([^)]+\\); the deals were played on those\n$")
    message(FATAL_ERROR "--threads 100 under ulimit -v: status ${status}\n${err}")
  endif()
  foreach(path "greedy;won" "greedy;games_by_cards_not_laid" "greedy;first_won_seeds")
    string(JSON expected GET "${whole}" ${path})
    expect_json("${few}" "${expected}" ${path})
  endforeach()
endif()
