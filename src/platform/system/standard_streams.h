// The process's start, before it opens any file: standard streams that were
// closed are held on /dev/null, so no file opened later takes their numbers
// and is read or written as one of them.
#pragma once

struct ClosedStandardStreams {
  bool input = false;
  bool output = false;
  bool error = false;
};

// Which of descriptors 0, 1 and 2 were closed; each is open from here on.
// A file-size limit then fails a write (EFBIG) instead of ending the
// process without a word.
ClosedStandardStreams HoldStandardStreams();
