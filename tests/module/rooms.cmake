# The project's rooms and the one way their includes run: a file of a room
# includes headers of its own room and of the rooms before it, never of a
# room after it.  docs/architecture.md tells what each room holds.
#
# The trees stand on each other in the order of tarvelo_trees: the plug-in
# (src), the simulated host (sim), the clone rules (rules) and the tarvelo
# command (cli).  The plug-in includes nothing of the others, and they see
# of the plug-in only its interface: the rooms of tarvelo_plugin_interface,
# spelled "host/..." and "contract/...", as the include root of
# tarvelo_host_interface holds them.  Within a tree the rooms are its
# folders, listed from the ground up, each a floor of its own, and "." is the
# tree's own folder.  The plug-in's includes name a room of src alone
# ("run/heap.h"), the others' their tree and room ("cli/text/display_text.h",
# "sim/host.h").
set(tarvelo_trees src sim rules cli)
set(tarvelo_rooms_src host contract run naming transfer clone panel shell)
set(tarvelo_rooms_sim scene files loader commands slots panels services .)
set(tarvelo_rooms_rules .)
set(tarvelo_rooms_cli text program scene outputs options report session commands .)
set(tarvelo_plugin_interface host contract)

# The floor of `room` in `tree`, or -1 when the tree has no such room.
function(tarvelo_floor_of tree room result)
  list(FIND tarvelo_rooms_${tree} ${room} floor)
  set(${result} ${floor} PARENT_SCOPE)
endfunction()

# The room of `path` (a file's path under its tree): its first folder, or "." for a
# file of the tree's own folder.
function(tarvelo_room_of path result)
  if(path MATCHES "^([^/]+)/")
    set(${result} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${result} . PARENT_SCOPE)
  endif()
endfunction()

# The faults of the includes of `file` (relative to `project`, in tree
# `tree`, room `room`), one line each, appended to the list named by `fault_list`.
function(tarvelo_include_faults project file tree room fault_list)
  set(found ${${fault_list}})
  tarvelo_floor_of(${tree} ${room} floor)
  list(FIND tarvelo_trees ${tree} tree_index)
  file(STRINGS ${project}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/")
  foreach(line ${includes})
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*" "\\1" target "${line}")
    string(FIND "${target}" "/" slash)
    string(SUBSTRING "${target}" 0 ${slash} first)
    if(tree STREQUAL "src")
      if(first IN_LIST tarvelo_trees)
        list(APPEND found "${file} includes ${target}: the plug-in includes nothing of the tools")
      elseif(first IN_LIST tarvelo_rooms_src)
        tarvelo_floor_of(src ${first} target_floor)
        if(target_floor GREATER floor)
          list(APPEND found "${file} (room ${room}) includes ${first}/, a room that stands on it")
        endif()
      endif()
    elseif(first STREQUAL "src" OR (first IN_LIST tarvelo_rooms_src AND NOT first IN_LIST tarvelo_plugin_interface))
      set(seen ${tarvelo_plugin_interface})
      list(TRANSFORM seen APPEND "/")
      list(JOIN seen " and " seen)
      list(APPEND found "${file} includes ${target}: of the plug-in only ${seen} are seen")
    elseif(first IN_LIST tarvelo_trees)
      list(FIND tarvelo_trees ${first} target_tree_index)
      if(target_tree_index GREATER tree_index)
        list(APPEND found "${file} includes ${first}/, a tree that stands on ${tree}/")
      elseif(first STREQUAL tree)
        string(LENGTH "${tree}/" prefix)
        string(SUBSTRING "${target}" ${prefix} -1 inside)
        tarvelo_room_of("${inside}" target_room)
        tarvelo_floor_of(${tree} ${target_room} target_floor)
        if(target_floor GREATER floor)
          set(shown "${tree}/${target_room}/")
          if(target_room STREQUAL ".")
            set(shown "${tree}/'s own folder")
          endif()
          list(APPEND found "${file} (room ${room}) includes ${shown}, a room that stands on it")
        endif()
      endif()
    endif()
  endforeach()
  set(${fault_list} ${found} PARENT_SCOPE)
endfunction()
