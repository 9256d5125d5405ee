# Cross build for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The POSIX thread model gives GoogleTest and the C++ library their threads. Programs are linked
# statically (libstdc++, libgcc, winpthread), so a bare .exe runs on Windows and under Wine.
# Where Wine is installed, CTest runs the test programs through it, as on a Japanese system: Wine
# takes the ANSI and console code page from the locale, here 932 (the locale itself need not be
# installed).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(NUMPLACE_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${NUMPLACE_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NUMPLACE_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${NUMPLACE_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${NUMPLACE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(NUMPLACE_WINE wine)
if(NUMPLACE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR env LC_ALL=ja_JP.UTF-8 ${NUMPLACE_WINE})
endif()
