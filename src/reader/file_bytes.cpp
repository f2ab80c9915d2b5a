/*
 * Reads in pieces of at most 1 MiB until size bytes have come or a read returns nothing.
 */
#include "reader/file_bytes.h"

#include <algorithm>

std::size_t ReadFileBytes(CFile& file, BYTE* buffer, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const UINT n = file.Read(buffer + got, static_cast<UINT>(std::min<std::size_t>(size - got, 1 << 20)));
    if (n == 0) break;
    got += n;
  }
  return got;
}
