// Prints what GetModuleFileNameA gives this program: the result and the path's bytes ("0" alone
// when the call fails). The kernel tests copy it into folders with telling names and run it.
#include <stdio.h>

#include <windows.h>

int main() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  if (n == 0)
    printf("0\n");
  else
    printf("%lu %s\n", static_cast<unsigned long>(n), path);
  return 0;
}
