# The picture composer's command line: an unknown argument or a flag without its value is refused
# with status 2 and a message naming it, and nothing is written; a good line still composes.
# Usage: cmake -DCOMPOSER=path/to/velmoria_compose_pictures -DART=resources/art -DOUT=folder
#              -P check_composer_arguments.cmake

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(target ${OUT}/pictures.cpp)

function(expect_refused expected)
  execute_process(COMMAND ${COMPOSER} ${ARGN} RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 2)
    message(FATAL_ERROR "'${ARGN}' ended with ${result}, not 2: ${errors}")
  endif()
  string(FIND "${errors}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "'${ARGN}' did not say '${expected}': ${errors}")
  endif()
  if(EXISTS ${target})
    message(FATAL_ERROR "'${ARGN}' wrote ${target} all the same")
  endif()
endfunction()

expect_refused("unknown argument '--size'" --art ${ART} --out ${target} --size 2)
expect_refused("unknown argument 'extra'" --art ${ART} --out ${target} extra)
expect_refused("unknown argument '--art=x'" --art=x --out ${target})
expect_refused("--out needs a value" --art ${ART} --out)
expect_refused("usage: velmoria_compose_pictures" --art ${ART})
expect_refused("usage: velmoria_compose_pictures")

execute_process(COMMAND ${COMPOSER} --out ${target} --art ${ART} RESULT_VARIABLE result
                ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT EXISTS ${target})
  message(FATAL_ERROR "a good command line failed (${result}): ${errors}")
endif()
