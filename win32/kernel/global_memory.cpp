// Global memory, as the clipboard hands it over: a block with its size in front, the handle
// being the block itself (locking moves nothing, so it only gives the data's address).
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

#include <windows.h>

namespace {

struct GlobalBlock {
  SIZE_T size;
  alignas(16) unsigned char data[1];
};

GlobalBlock *block_of(HGLOBAL memory) { return static_cast<GlobalBlock *>(memory); }

}  // namespace

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes) {
  size_t total = offsetof(GlobalBlock, data) + (bytes > 0 ? bytes : 1);
  if (total < bytes) return nullptr;  // the size wrapped
  void *block = (flags & GMEM_ZEROINIT) ? calloc(1, total) : malloc(total);
  if (!block) return nullptr;
  block_of(block)->size = bytes;
  return block;
}

LPVOID WINAPI GlobalLock(HGLOBAL memory) { return memory ? block_of(memory)->data : nullptr; }

BOOL WINAPI GlobalUnlock(HGLOBAL) { return FALSE; }  // no lock count is kept: none is left

SIZE_T WINAPI GlobalSize(HGLOBAL memory) { return memory ? block_of(memory)->size : 0; }

HGLOBAL WINAPI GlobalFree(HGLOBAL memory) {
  free(memory);
  return nullptr;
}
