# Checks that every include between folders of src/ goes down the layer order
# of src/Layers.cmake. Run as `cmake -DSRC=<src folder> -P CheckLayers.cmake`
# or included from a CMakeLists with SRC set; stops with an error that lists
# every include that goes up or sideways, and every folder without a layer.
cmake_policy(VERSION 3.25)
if(NOT SRC)
  message(FATAL_ERROR "CheckLayers: set SRC to the src folder")
endif()
include(${SRC}/Layers.cmake)

set(layer_violations "")
file(GLOB layer_folders LIST_DIRECTORIES true RELATIVE ${SRC} ${SRC}/*)
foreach(folder IN LISTS layer_folders)
  if(IS_DIRECTORY ${SRC}/${folder} AND NOT folder IN_LIST KOBARU_LAYERS)
    string(APPEND layer_violations "  src/${folder}/ has no place in src/Layers.cmake\n")
  endif()
endforeach()

foreach(folder IN LISTS KOBARU_LAYERS)
  list(FIND KOBARU_LAYERS ${folder} own_level)
  file(GLOB_RECURSE folder_files ${SRC}/${folder}/*.h ${SRC}/${folder}/*.cpp)
  foreach(source IN LISTS folder_files)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[A-Za-z0-9_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([A-Za-z0-9_]+)/.*$" "\\1" target ${line})
      list(FIND KOBARU_LAYERS ${target} target_level)
      if(target_level GREATER own_level)
        file(RELATIVE_PATH shown ${SRC}/.. ${source})
        string(STRIP "${line}" line)
        string(APPEND layer_violations "  ${shown}: ${line} (${folder} may not use ${target})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(layer_violations)
  message(FATAL_ERROR "Includes against the layer order of src/Layers.cmake:\n${layer_violations}")
endif()
