/*
 * Wraps malloc and free; a zero size asks for one byte, so null means failure.
 */
#include "platform/framework/allocator.h"

#include <cstdlib>
#include <new>

BYTE* AfxAllocBytes(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  return static_cast<BYTE*>(block);
}

void AfxFreeBytes(BYTE* block) { std::free(block); }
