# Cross-builds the 64-bit Windows programs on Debian with MinGW-w64
# (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build/windows -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The programs are linked statically, so they need no DLL beyond Windows'
# own, and the tests run under Wine (wine64), which ctest puts in front of
# every test program.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
# The posix flavour: std::thread and std::mutex need its winpthreads, which
# GoogleTest uses.
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No libgcc, libstdc++ or winpthread DLL beside the programs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# A release carries no symbols: the program is downloaded, not debugged.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# Debian's wine64 loader runs the programs for ctest and for GoogleTest's
# test discovery; /usr/bin/wine would warn that the 32-bit half is missing.
find_program(VELMORAN_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(NOT VELMORAN_WINE)
    find_program(VELMORAN_WINE NAMES wine64 wine)
endif()
if(VELMORAN_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${VELMORAN_WINE})
endif()
