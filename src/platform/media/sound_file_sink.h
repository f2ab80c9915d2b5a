// libsndfile's writes to a descriptor, kept in hand: the encoders do not all
// check what their writes return, so the first error the system gives is
// kept here and a file is never taken for whole when any write failed.
#pragma once

#include <sndfile.h>

#include <string>
#include <string_view>

#include "platform/system/pipe_gifts.h"

class SoundFileSink {
 public:
  // fd stays the caller's.
  explicit SoundFileSink(int fd);
  SoundFileSink(const SoundFileSink&) = delete;
  SoundFileSink& operator=(const SoundFileSink&) = delete;

  // For sf_open_virtual, with this sink as its user data.
  static SF_VIRTUAL_IO* Io();

  // Writes bytes whole; false, with the error kept, if the system refuses.
  bool Write(std::string_view bytes);
  // The system's words for the first write that failed; empty if none did.
  std::string Failure() const;

 private:
  friend struct SinkIo;
  int fd_;
  bool seekable_;
  PipeGifts out_;  // a pipe is handed whole pages
  sf_count_t position_ = 0;  // where a descriptor that cannot seek stands
  int error_ = 0;
};
