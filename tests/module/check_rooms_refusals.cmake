cmake_minimum_required(VERSION 3.25)
# The rooms check on single files with one include each: the faults it
# finds, exactly, or none for an include that runs the right way.  Run as
# cmake -DWORK_DIR=<an empty folder> -P this file.
include(${CMAKE_CURRENT_LIST_DIR}/rooms.cmake)

# Each case: the file, the header it includes, and the fault expected ("" for none).
set(cases
  "sim/scene/stray.cpp|src/run/heap.h|sim/scene/stray.cpp includes src/run/heap.h: of the plug-in only host/ and contract/ are seen"
  "sim/files/stray.cpp|run/heap.h|sim/files/stray.cpp includes run/heap.h: of the plug-in only host/ and contract/ are seen"
  "rules/stray.cpp|naming/clone_name.h|rules/stray.cpp includes naming/clone_name.h: of the plug-in only host/ and contract/ are seen"
  "sim/loader/stray.cpp|cli/text/display_text.h|sim/loader/stray.cpp includes cli/, a tree that stands on sim/"
  "rules/stray.h|cli/report/run_report.h|rules/stray.h includes cli/, a tree that stands on rules/"
  "cli/text/stray.h|cli/report/run_report.h|cli/text/stray.h (room text) includes cli/report/, a room that stands on it"
  "cli/session/stray.cpp|cli/main.h|cli/session/stray.cpp (room session) includes cli/'s own folder, a room that stands on it"
  "sim/scene/stray.h|sim/host.h|sim/scene/stray.h (room scene) includes sim/'s own folder, a room that stands on it"
  "src/run/stray.cpp|sim/host.h|src/run/stray.cpp includes sim/host.h: the plug-in includes nothing of the tools"
  "src/host/stray.h|run/heap.h|src/host/stray.h (room host) includes run/, a room that stands on it"
  "cli/report/stray.cpp|host/bone_info.h|"
  "cli/report/stray.cpp|contract/build_thresholds.h|"
  "cli/report/stray.cpp|rules/clone_rules.h|"
  "cli/report/stray.cpp|cli/scene/tree_print.h|"
  "sim/commands/stray.cpp|sim/services/services.h|sim/commands/stray.cpp (room commands) includes sim/services/, a room that stands on it"
  "sim/services/stray.cpp|sim/panels/panel_host.h|"
  "src/shell/stray.cpp|panel/options_panel.h|")

set(mismatches "")
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 file)
  list(GET fields 1 header)
  list(LENGTH fields count)
  set(expected "")
  if(count GREATER 2)
    list(GET fields 2 expected)
  endif()
  file(REMOVE_RECURSE ${WORK_DIR})
  file(WRITE ${WORK_DIR}/${file} "#include \"${header}\"\n")
  string(REGEX MATCH "^[^/]+" tree "${file}")
  string(LENGTH "${tree}/" prefix)
  string(SUBSTRING "${file}" ${prefix} -1 inside)
  tarvelo_room_of("${inside}" room)
  set(faults "")
  tarvelo_include_faults(${WORK_DIR} ${file} ${tree} ${room} faults)
  if(NOT "${faults}" STREQUAL "${expected}")
    list(APPEND mismatches "${file} including ${header}: found \"${faults}\", expected \"${expected}\"")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
if(mismatches)
  list(JOIN mismatches "\n  " text)
  message(FATAL_ERROR "the rooms check judged wrongly:\n  ${text}")
endif()
