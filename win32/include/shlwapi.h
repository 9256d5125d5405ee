// The path tests of the shell's light-weight utility library, as far as the file helpers use them.
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

BOOL WINAPI PathFileExistsA(LPCSTR path);
BOOL WINAPI PathIsDirectoryA(LPCSTR path);

#ifdef __cplusplus
}
#endif
