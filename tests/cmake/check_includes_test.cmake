cmake_minimum_required(VERSION 3.20)
# The include check must fail on every kind of break it exists for, and pass
# a tree that keeps to the table: each case builds a small tree beside the
# real table and runs the real check on it.
#   cmake -DSOURCE_DIR=<tree> -DWORK_DIR=<scratch> -P check_includes_test.cmake

set(check ${SOURCE_DIR}/cmake/check_includes.cmake)
set(failures "")

# run_case(name expected-text file "text" [file "text" ...] [TABLE_ROW row]
#          [DOC_SAYS text...] [THEN_PASSES])
# expected-text "" means the check must pass; the texts go through a CMake
# list, so they hold no semicolons.  Each tree starts with the
# real table and docs/architecture.md; DOC_SAYS: texts the page must hold
# afterwards; THEN_PASSES: a second run must pass (the check mended it).
function(run_case name expected)
  cmake_parse_arguments(CASE "THEN_PASSES" "TABLE_ROW" "DOC_SAYS" ${ARGN})
  set(tree ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree}/cmake ${tree}/docs)
  file(READ ${SOURCE_DIR}/cmake/layers.cmake table)
  if(CASE_TABLE_ROW)
    string(APPEND table "\n${CASE_TABLE_ROW}\n")
  endif()
  file(WRITE ${tree}/cmake/layers.cmake "${table}")
  file(COPY ${SOURCE_DIR}/docs/architecture.md DESTINATION ${tree}/docs)
  set(files ${CASE_UNPARSED_ARGUMENTS})
  list(LENGTH files n)
  set(i 0)
  while(i LESS n)
    list(GET files ${i} path)
    math(EXPR j "${i} + 1")
    list(GET files ${j} text)
    file(WRITE ${tree}/${path} "${text}\n")
    math(EXPR i "${i} + 2")
  endwhile()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${check}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(said "${out}${err}")
  if(expected STREQUAL "")
    if(NOT result EQUAL 0)
      set(failures "${failures}\n${name}: should pass, said:\n${said}" PARENT_SCOPE)
    endif()
  else()
    string(FIND "${said}" "${expected}" at)
    if(result EQUAL 0 OR at EQUAL -1)
      set(failures "${failures}\n${name}: should fail with '${expected}', said:\n${said}" PARENT_SCOPE)
    endif()
  endif()
  file(READ ${tree}/docs/architecture.md page)
  foreach(text ${CASE_DOC_SAYS})
    string(FIND "${page}" "${text}" at)
    if(at EQUAL -1)
      set(failures "${failures}\n${name}: docs/architecture.md should say '${text}', says:\n${page}" PARENT_SCOPE)
    endif()
  endforeach()
  if(CASE_THEN_PASSES)
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${check}
                    RESULT_VARIABLE again OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT again EQUAL 0)
      set(failures "${failures}\n${name}: should pass once the page is written, said:\n${out}${err}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

run_case(clean_tree ""
  editor/commit.cpp "#include \"core/program.h\"\n#include \"editor/redraw.h\"\n#include <string>"
  commands/main_loop.cpp "#include \"tools/files/quit_dialogue.h\"\n#include \"editor/commit.h\""
  tests/editor/any_test.cpp "#include \"commands/main_loop.h\"\n#include \"fixture.h\""
  platform/files.cpp "#include \"pc/calls/dos_calls.h\"\n#include \"pc/abi/dos_errors.h\"\n#include \"pc/hardware/machine.h\""
  kernel/hot_key.cpp "#include \"pc/calls/bios_calls.h\"\n#include \"pc/abi/bios_data_area.h\"\n#include \"core/program.h\"")
run_case(upward_include "editor/commit.cpp: includes \"tools/files/save_text.h\", but editor may not use tools/files"
  editor/commit.cpp "#include \"core/program.h\"\n#include \"tools/files/save_text.h\"")
run_case(header_names_the_folder_below "core/program.h: includes \"screen/colors.h\", but core may not use screen"
  core/program.h "#pragma once\n  #  include \"screen/colors.h\"")
run_case(parent_folder_uses_its_child "pc/pc.cpp: includes \"pc/calls/dos_calls.h\""
  pc/pc.cpp "#include \"pc/calls/dos_calls.h\"")
run_case(tool_uses_the_command_layer "tools/calendar/page.cpp: includes \"commands/main_loop.h\""
  tools/calendar/page.cpp "#include \"commands/main_loop.h\"")
# platform/ and the kernel see the PC only through its calls, its shared
# constants and the Machine: never DOS's or the BIOS's own handlers.
run_case(platform_uses_the_dos_handlers "platform/files.cpp: includes \"pc/dos/dos_file_functions.h\", but platform may not use pc/dos"
  platform/files.cpp "#include \"pc/calls/dos_calls.h\"\n#include \"pc/dos/dos_file_functions.h\"")
run_case(platform_uses_the_bios "platform/keyboard.cpp: includes \"pc/bios/keyboard_bios.h\", but platform may not use pc/bios"
  platform/keyboard.cpp "#include \"pc/bios/keyboard_bios.h\"")
run_case(kernel_uses_dos "kernel/dos_filter.cpp: includes \"pc/dos/dos.h\", but kernel may not use pc/dos"
  kernel/dos_filter.cpp "#include \"pc/calls/dos_calls.h\"\n#include \"pc/dos/dos.h\"")
run_case(kernel_uses_the_bios "kernel/hot_key.cpp: includes \"pc/bios/keyboard_bios.h\", but kernel may not use pc/bios"
  kernel/hot_key.cpp "#include \"pc/bios/keyboard_bios.h\"")
run_case(tool_uses_a_tool_above "tools/filemanager/list.cpp: includes \"tools/files/file_load.h\""
  tools/filemanager/list.cpp "#include \"tools/files/file_load.h\"")
run_case(folder_missing_from_the_table "newtool/thing.cpp: its folder 'newtool' is not in cmake/layers.cmake"
  newtool/thing.cpp "#include \"core/program.h\"")
run_case(include_without_a_folder "\"redraw.h\" names no folder"
  editor/commit.cpp "#include \"redraw.h\"")
run_case(table_row_runs_upward "spare uses later, which is not listed before it"
  spare/x.cpp "#include \"core/program.h\""
  TABLE_ROW "veldrix_layer(spare veldrix_spare HOLDS \"a spare room\" DEPS core later)
veldrix_layer(later veldrix_later HOLDS \"a later room\" DEPS core)")
run_case(table_row_says_nothing_it_holds "cmake/layers.cmake: spare does not say what it holds (HOLDS)"
  spare/x.cpp "#include \"core/program.h\""
  TABLE_ROW "veldrix_layer(spare veldrix_spare DEPS core)")

# docs/architecture.md shows the table as it is; the check writes it anew
# when it does not, and fails so that the new page is committed.
run_case(layer_page_behind_the_table "docs/architecture.md: the layer table was not the one cmake/layers.cmake gives"
  spare/x.cpp "#include \"core/program.h\""
  TABLE_ROW "veldrix_layer(spare veldrix_spare HOLDS \"a spare room\" DEPS core editor)"
  DOC_SAYS "| folder | holds | uses |\n|---|---|---|\n| `spare` | a spare room | `core`, `editor` |\n| `app` |"
  THEN_PASSES)
run_case(layer_page_without_its_place "docs/architecture.md: the layer table has no place"
  docs/architecture.md "# Layers\n\nThe table was here.")
# The data segment's table: its places in address order with the free room
# between, and the record that names each place.
run_case(data_segment_page_behind_the_layout
  "docs/architecture.md: the data segment table was not the one core/data_segment_layout.h gives"
  core/data_segment_layout.h "  {Place::first, 0x0100, 0x0010, \"first\"},\n  {Place::second, 0x0200, 0x0100, \"second\"},"
  core/first.h "struct First {\n  static constexpr Place kPlace = Place::first\n}"
  tools/files/second.h "struct Second {\n  static constexpr core::Place kPlace = core::Place::second\n}"
  DOC_SAYS "|---|---|---|---|
| `0000` | `0100` | (free) | |
| `0100` | `0010` | `first` | `First` (`core/first.h`) |
| `0110` | `00F0` | (free) | |
| `0200` | `0100` | `second` | `Second` (`tools/files/second.h`) |
| `0300` | `FD00` | (free) | |
<!-- end of data segment -->"
  THEN_PASSES)

if(failures)
  message(FATAL_ERROR "The include check missed:${failures}")
endif()
message(STATUS "The include check catches every case")
