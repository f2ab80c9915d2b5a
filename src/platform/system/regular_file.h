// Opening a file to read that may turn out to be a FIFO or a device: the
// open never blocks, and only a regular file is kept.
#pragma once

struct RegularFile {
  int fd = -1;              // open for reading, or -1
  int error = 0;            // errno of an open that failed
  bool notRegular = false;  // it opened, but is no regular file, and was closed again
};

RegularFile OpenRegularFile(const char* path);

// Whether path leads to the very file standard input is open on (the same
// device and inode), whatever name it goes by.
bool IsStandardInput(const char* path);

// The same test, the file closed again: fd is always -1, error and
// notRegular say what stood in the way, both 0 when nothing did.
RegularFile ProbeRegularFile(const char* path);
