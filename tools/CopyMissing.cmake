# cmake -DFROM=dir -DTO=dir -P CopyMissing.cmake
# Copies the files of FROM into TO where TO has no file of that name yet, so a
# project the user has saved or changed there is never overwritten.
file(GLOB_RECURSE files RELATIVE ${FROM} ${FROM}/*)
foreach(f IN LISTS files)
  if(NOT EXISTS ${TO}/${f})
    get_filename_component(dir ${TO}/${f} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(COPY ${FROM}/${f} DESTINATION ${dir})
  endif()
endforeach()
