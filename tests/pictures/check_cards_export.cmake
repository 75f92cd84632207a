# Runs velmoria-cards into a fresh folder and checks the PNGs it must write, by the width and
# height in each file's header: the three for review, and the icon in the hicolor layout; also
# its answers to --help and to a bad argument.
# Usage: cmake -DEXPORT=path/to/velmoria-cards -DOUT=folder -P check_cards_export.cmake

file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${EXPORT} --out ${OUT} --hicolor ${OUT}/hicolor
  RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "velmoria-cards --out --hicolor failed (${result}): ${errors}")
endif()

function(check_png name width height)
  set(path ${OUT}/${name})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${name} was not written")
  endif()
  # The PNG signature, then the IHDR chunk: its width and height are big-endian at offset 16.
  file(READ ${path} signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${name} is not a PNG")
  endif()
  file(READ ${path} size LIMIT 8 OFFSET 16 HEX)
  string(SUBSTRING ${size} 0 8 width_hex)
  string(SUBSTRING ${size} 8 8 height_hex)
  math(EXPR found_width "0x${width_hex}")
  math(EXPR found_height "0x${height_hex}")
  if(NOT found_width EQUAL width OR NOT found_height EQUAL height)
    message(FATAL_ERROR "${name} is ${found_width} x ${found_height}, not ${width} x ${height}")
  endif()
endfunction()

check_png(cards.png 3976 96)
check_png(icon.png 32 32)
# Four times 71 x 96, 13 to a row (one suit per row, the last four on a fifth), 8 pixels apart.
check_png(contact_sheet.png 3804 1968)
foreach(size 32 64 128 256)
  check_png(hicolor/${size}x${size}/apps/velmoria.png ${size} ${size})
endforeach()

execute_process(COMMAND ${EXPORT} --help RESULT_VARIABLE result OUTPUT_VARIABLE usage)
if(NOT result EQUAL 0 OR NOT usage MATCHES "--out DIR" OR NOT usage MATCHES "--hicolor DIR"
   OR NOT usage MATCHES "Exit status: 0")
  message(FATAL_ERROR "--help should print the usage and succeed (${result})")
endif()
execute_process(COMMAND ${EXPORT} --outt ${OUT} RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 2 OR NOT errors MATCHES "^velmoria-cards: [^\n]*\n$")
  message(FATAL_ERROR "a bad argument should give one line on stderr and exit 2 (${result})")
endif()
