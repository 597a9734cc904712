cmake_minimum_required(VERSION 3.25)
# Checks that the plug-in's rooms depend on each other one way only: a file
# of a room includes headers of its own room and of the rooms listed before
# it, never of a room after it.  Run as cmake -DSOURCE_DIR=src -P this file.
#
#   host      the host's records; includes nothing of the plug-in
#   run       the run's ground: its context, the heap, sendCommand, build
#             thresholds, the option word and the message texts
#   naming    command text and clone names
#   transfer  what a clone takes from its source
#   clone     bone creation, the branch walk, copies of targets and goals
#   panel     the options panel
#   shell     the module descriptor and activation, which drive them all
set(rooms host run naming transfer clone panel shell)

set(failures "")
list(LENGTH rooms count)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  list(GET rooms ${index} room)
  list(SUBLIST rooms ${index} -1 later)
  list(REMOVE_AT later 0)
  file(GLOB files ${SOURCE_DIR}/${room}/*.h ${SOURCE_DIR}/${room}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^#include \"[a-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" target "${line}")
      if(target IN_LIST later)
        file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
        list(APPEND failures "${name} (room ${room}) includes ${target}/, a room that stands on it")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "arrows that run the wrong way:\n  ${text}")
endif()
list(JOIN rooms ", " shown)
message(STATUS "every include runs down the rooms ${shown}")
