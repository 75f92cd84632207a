# velmoria_publish_headers against a small project (publish/): a target publishes what lies in
# its own folder and nothing else. Called by ctest with -DPROJECT=<publish/> -DVELMORIA_CMAKE=
# <the cmake/ folder> -DWORK=<scratch folder>.
cmake_minimum_required(VERSION 3.25)

# Each case: what game/ publishes, and "" when the configure must pass or the message it must
# fail with.
set(cases
  "game|"
  "game/CMakeLists.txt|"
  "cards|velmoria_game publishes cards, which is not in its own folder game/"
  "game/../cards|velmoria_game publishes game/../cards, which is not in its own folder game/"
  "gamebook|velmoria_game publishes gamebook, which is not in its own folder game/"
  "game/nothing.h|velmoria_game publishes game/nothing.h, which is not in the source tree"
)

set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 published)
  list(LENGTH fields count)
  set(expected "")
  if(count GREATER 1)
    list(GET fields 1 expected)
  endif()
  math(EXPR index "${index} + 1")
  set(build ${WORK}/case${index})
  file(REMOVE_RECURSE ${build})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${PROJECT} -B ${build}
                          -DVELMORIA_CMAKE=${VELMORIA_CMAKE} -DPUBLISHED=${published}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n]+" " " err_line "${err}")
  string(FIND "${err_line}" "${expected}" at)
  if(expected STREQUAL "")
    if(NOT status EQUAL 0)
      message(SEND_ERROR "publishing ${published}: refused, but it is game's own\n${err}")
    elseif(NOT IS_SYMLINK ${build}/include/velmoria_game/${published})
      message(SEND_ERROR "publishing ${published}: no link in velmoria_game's include folder")
    endif()
  elseif(status EQUAL 0 OR at EQUAL -1)
    message(SEND_ERROR "publishing ${published}: wants a failure saying\n  ${expected}\n"
                       "got status ${status}\n${err}")
  endif()
endforeach()
