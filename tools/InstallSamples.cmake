# Part of cmake --install: the sample projects into @PRJ00 of the prefix,
# only the files missing there, so a project the user has changed or saved
# there survives an update. KOBARU_SAMPLES names the samples' folder.
set(destination "${CMAKE_INSTALL_PREFIX}/@PRJ00")
file(GLOB samples LIST_DIRECTORIES false "${KOBARU_SAMPLES}/*")
foreach(sample IN LISTS samples)
  get_filename_component(name "${sample}" NAME)
  if(EXISTS "$ENV{DESTDIR}${destination}/${name}")
    message(STATUS "Kept: ${destination}/${name}")
  else()
    # file(INSTALL) adds DESTDIR and lists the file in install_manifest.txt.
    file(INSTALL "${sample}" DESTINATION "${destination}")
  endif()
endforeach()
