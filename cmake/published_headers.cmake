# Each target sees the headers of its own folder and of the targets it links, and no others.
#
# velmoria_publish_headers(<target> <path>...) gives <target> an include folder of its own,
# ${build}/include/<target>, holding a symbolic link to each <path> (a folder or a single header,
# relative to the source root) at the same relative place. `#include "cards/card.h"` is thus
# spelt as in the source tree, but it is found only by a target that links velmoria_cards. A
# library publishes the folder to whoever links it; a program keeps its folder to itself. Only
# what lies in the folder of the CMakeLists.txt that calls it can be published: no target shows
# another's headers.
function(velmoria_publish_headers target)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(RELATIVE_PATH own ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(path IN LISTS ARGN)
    if(NOT (path STREQUAL own OR path MATCHES "^${own}/") OR path MATCHES "(^|/)\\.\\.(/|$)")
      message(FATAL_ERROR "${target} publishes ${path}, which is not in its own folder ${own}/")
    endif()
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${path})
      message(FATAL_ERROR "${target} publishes ${path}, which is not in the source tree")
    endif()
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  elseif(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
