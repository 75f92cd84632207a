# The layer check against small trees of one file each, and against single links: what it must
# let through and what it must refuse, with the message it gives. Called by ctest with
# -DCHECK=<check_layers.cmake> -DWORK=<scratch folder>.
cmake_minimum_required(VERSION 3.25)

# Each case: the file, its include line, and "" when the check must pass or the message it
# must fail with.
set(cases
  "game/rule.h|#include \"cards/card.h\"|"
  "game/rule.h|#include \"script/replay_line.h\"|game/rule.h: includes script/replay_line.h, but game may include only cards game"
  "game/rule.h|#include <ui/form1.h>|game/rule.h: includes ui/form1.h, but"
  "game/rule.h|  #  include \"solver/solver.h\"|game/rule.h: includes solver/solver.h, but"
  "game/rule.h|#include \"nlohmann/json.hpp\"|"
  "cards/card.h|#include \"../game/game.h\"|cards/card.h: includes ../game/game.h, but a header is named from the source root"
  "solver/line_play.cpp|#include \"tools/replay/descriptor_buf.h\"|solver/line_play.cpp: includes tools/replay/descriptor_buf.h, but"
  "ui/form1.cpp|#include \"solver/winnable_deals.h\"|"
  "ui/form1.cpp|#include \"resources/card_pictures.h\"|"
  "ui/form1.cpp|#include \"resources/composer/canvas.h\"|ui/form1.cpp: includes resources/composer/canvas.h, but"
  "tools/stats/main.cpp|#include \"tools/stats/tally.h\"|"
  "tools/stats/main.cpp|#include \"tools/replay/descriptor_buf.h\"|tools/stats/main.cpp: includes tools/replay/descriptor_buf.h, but"
  "tools/cards_export/main.cpp|#include \"ui/form1.h\"|tools/cards_export/main.cpp: includes ui/form1.h, but"
  "bench/wait.cpp|#include \"ui/options.h\"|bench/wait.cpp: includes ui/options.h, but"
  "tests/core/deal_test.cpp|#include \"tests/ui/ui_test_support.h\"|tests/core/deal_test.cpp: includes tests/ui/ui_test_support.h, but"
  "tests/reliability/fuzz/check.cpp|#include \"tests/reliability/checked_play.h\"|"
  "tests/ui/window_test.cpp|#include \"window_test.moc\"|"
  "tests/core/deal_test.cpp|#include \"tests/helpers.h\"|tests/core/deal_test.cpp: includes tests/helpers.h, but"
  "unlisted/table.h|#include \"cards/card.h\"|unlisted/table.h: its folder has no row"
)

set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 file)
  list(GET fields 1 include)
  list(LENGTH fields count)
  set(expected "")
  if(count GREATER 2)
    list(GET fields 2 expected)
  endif()

  math(EXPR index "${index} + 1")
  set(tree ${WORK}/case${index})
  file(REMOVE_RECURSE ${tree})
  string(REGEX REPLACE "/.*" "" top ${file})
  file(WRITE ${tree}/${top}/CMakeLists.txt "")
  file(WRITE ${tree}/${file} "#pragma once\n\n${include}\n")
  # A build folder's copy of the tree, with a file that breaks every layer, is not read.
  file(WRITE ${tree}/build-copy/src0/cards/copy.h "#include \"ui/form1.h\"\n")

  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${tree} -P ${CHECK}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expected STREQUAL "")
    if(NOT status EQUAL 0)
      message(SEND_ERROR "${file} with ${include}: refused, but it keeps the layers\n${err}")
    endif()
  else()
    string(FIND "${err}" "${expected}" at)
    if(status EQUAL 0 OR at EQUAL -1)
      message(SEND_ERROR "${file} with ${include}: wants a failure saying\n  ${expected}\n"
                         "got status ${status}\n${out}${err}")
    endif()
  endif()
endforeach()

# Each case: one line of the build's table of targets, and "" or the message the check must
# fail with.
set(link_cases
  "links velmoria-cards tools/cards_export velmoria_drawing drawing|"
  "links velmoria-cards tools/cards_export velmoria_ui ui|velmoria-cards links velmoria_ui of ui, but tools/cards_export may use only"
  "links velmoria_solver solver velmoria_stats tools/stats|velmoria_solver links velmoria_stats of tools/stats, but solver may use only"
  "links velmoria_soak tests/reliability velmoria_invariants game|"
  "links velmoria_unlisted unlisted velmoria_cards cards|velmoria_unlisted: its folder unlisted has no row"
  "reads velmoria_cli cli ./|velmoria_cli reads headers from ./ of the source tree"
  "reads velmoria_cards cards ./cards|velmoria_cards reads headers from ./cards of the source tree"
)

set(tree ${WORK}/links)
file(REMOVE_RECURSE ${tree})
file(MAKE_DIRECTORY ${tree})
foreach(case IN LISTS link_cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 link)
  list(LENGTH fields count)
  set(expected "")
  if(count GREATER 1)
    list(GET fields 1 expected)
  endif()
  file(WRITE ${tree}/targets.txt "${link}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${tree} -DTARGETS=${tree}/targets.txt -P ${CHECK}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${err}" "${expected}" at)
  if(expected STREQUAL "" AND NOT status EQUAL 0)
    message(SEND_ERROR "${link}: refused, but it keeps the layers\n${err}")
  elseif(NOT expected STREQUAL "" AND (status EQUAL 0 OR at EQUAL -1))
    message(SEND_ERROR
            "${link}: wants a failure saying\n  ${expected}\ngot status ${status}\n${err}")
  endif()
endforeach()
