// How much a pipe holds. A writer that fills a small pipe sleeps each time
// until the reader has emptied it, so a stream of many megabytes runs at the
// pace of those turns rather than at the reader's.
#pragma once

#include <cstddef>

// The bytes the pipe at fd holds; 0 when fd is no pipe.
std::size_t PipeCapacity(int fd);

// Grows the pipe at fd to the most the system lets one pipe hold
// (/proc/sys/fs/pipe-max-size), or to as much of that as this user may
// have; a pipe the user may not grow stays as it was. Returns its capacity
// then, 0 when fd is no pipe.
std::size_t GrowPipe(int fd);
