cmake_minimum_required(VERSION 3.20)
# Checks every #include "..." of the program's folders against the table in
# cmake/layers.cmake: a folder may include its own headers and those of the
# folders the table lets it use, nothing else.  Then writes the tables of
# docs/architecture.md (cmake/architecture_doc.cmake) and fails if the page
# showed other ones.  Run by the tests:
#   cmake -DSOURCE_DIR=<tree> -P cmake/check_includes.cmake
if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
endif()
include(${SOURCE_DIR}/cmake/layers.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/architecture_doc.cmake)

set(faults "")

# The table itself runs one way: a folder names only folders listed before it.
set(seen "")
foreach(folder ${VELDRIX_LAYER_FOLDERS})
  foreach(dep ${VELDRIX_LAYER_DEPS_${folder}})
    if(NOT dep IN_LIST seen)
      list(APPEND faults "cmake/layers.cmake: ${folder} uses ${dep}, which is not listed before it (lower)")
    endif()
  endforeach()
  if(VELDRIX_LAYER_HOLDS_${folder} STREQUAL "")
    list(APPEND faults "cmake/layers.cmake: ${folder} does not say what it holds (HOLDS)")
  endif()
  list(APPEND seen ${folder})
endforeach()

# Folders that hold no program code of their own.
set(outside tests bench scripts cmake data docs)

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(program_sources "")
foreach(source ${sources})
  string(REGEX MATCH "^[^/]+" top "${source}")
  if(top IN_LIST outside OR top MATCHES "^(build|\\.)")
    continue()
  endif()
  list(APPEND program_sources ${source})
  get_filename_component(folder ${source} DIRECTORY)
  if(NOT folder IN_LIST VELDRIX_LAYER_FOLDERS)
    list(APPEND faults "${source}: its folder '${folder}' is not in cmake/layers.cmake")
    continue()
  endif()
  set(allowed ${folder} ${VELDRIX_LAYER_DEPS_${folder}})
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
    get_filename_component(target ${header} DIRECTORY)
    if(target STREQUAL "")
      list(APPEND faults "${source}: \"${header}\" names no folder")
    elseif(NOT target IN_LIST allowed)
      list(APPEND faults "${source}: includes \"${header}\", but ${folder} may not use ${target}")
    endif()
  endforeach()
endforeach()

veldrix_architecture_doc(${SOURCE_DIR} "${program_sources}" doc_faults)
list(APPEND faults ${doc_faults})

if(faults)
  list(LENGTH faults n)
  string(REPLACE ";" "\n  " text "${faults}")
  message(FATAL_ERROR "${n} fault(s) against the layering:\n  ${text}")
endif()
message(STATUS "Every include keeps to cmake/layers.cmake, and docs/architecture.md shows it")
