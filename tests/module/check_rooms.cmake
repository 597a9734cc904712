cmake_minimum_required(VERSION 3.25)
# Checks that every include of the project's sources runs one way down its
# rooms (tests/module/rooms.cmake), and that every folder of a tree is one
# of its rooms, so that a new folder takes its place in the order.  Run as
# cmake -DPROJECT_DIR=<the project> -P this file.
include(${CMAKE_CURRENT_LIST_DIR}/rooms.cmake)

set(faults "")
set(shown "")
foreach(tree ${tarvelo_trees})
  file(GLOB folders LIST_DIRECTORIES true RELATIVE ${PROJECT_DIR}/${tree} ${PROJECT_DIR}/${tree}/*)
  foreach(folder ${folders})
    if(IS_DIRECTORY ${PROJECT_DIR}/${tree}/${folder})
      tarvelo_floor_of(${tree} ${folder} floor)
      if(floor EQUAL -1)
        list(APPEND faults "${tree}/${folder}/ is no room of ${tree}/: give it its place in tests/module/rooms.cmake")
      endif()
    endif()
  endforeach()
  file(GLOB_RECURSE files RELATIVE ${PROJECT_DIR}/${tree}
       ${PROJECT_DIR}/${tree}/*.h ${PROJECT_DIR}/${tree}/*.c ${PROJECT_DIR}/${tree}/*.cpp ${PROJECT_DIR}/${tree}/*.in)
  foreach(file ${files})
    tarvelo_room_of(${file} room)
    tarvelo_include_faults(${PROJECT_DIR} ${tree}/${file} ${tree} ${room} faults)
  endforeach()
  string(REPLACE ";" ", " rooms "${tarvelo_rooms_${tree}}")
  list(APPEND shown "${tree}/ (${rooms})")
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "includes that run the wrong way:\n  ${text}")
endif()
list(JOIN shown ", then " shown)
message(STATUS "every include runs down the rooms of ${shown}")
