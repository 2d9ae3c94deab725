# Cross build for 64-bit Windows with Debian's mingw-w64, the compilers with
# POSIX threads (std::thread). Programs are linked statically, so they start
# without any DLL of the compiler's beside them, under Wine as on Windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KOBARU_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KOBARU_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KOBARU_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${KOBARU_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KOBARU_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# GCC 12 warns of overlapping copies inside std::string's own inlined code
# at -O3 (a false positive of -Wrestrict), and of freeing a vector's end
# pointer when an optional vector is returned (a false positive of
# -Wfree-nonheap-object); either would stop a -Werror build.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict -Wno-free-nonheap-object")

# Test programs (and GoogleTest's discovery of their tests) run under Wine.
find_program(KOBARU_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(KOBARU_WINE NAMES wine64 wine)
if(KOBARU_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KOBARU_WINE})
endif()
