/*
 * Gives libsndfile its file callbacks on a descriptor, pipes included. SinkIo's functions find
 * their sink through the user data pointer, so one static table serves every sink. Whether the
 * descriptor can seek is tested once, at construction; if not, position_ stands in for both file
 * offset and length.
 */
#include "platform/media/sound_file_sink.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

SoundFileSink::SoundFileSink(int fd) : fd_(fd), seekable_(::lseek(fd, 0, SEEK_CUR) >= 0), out_(fd) {}

bool SoundFileSink::Write(std::string_view bytes) {
  // Cleared so that an errno left by an earlier call is not taken for the cause of a write that
  // fails without setting one.
  errno = 0;
  if (out_.Write(bytes)) {
    position_ += static_cast<sf_count_t>(bytes.size());
    return true;
  }
  // A write that takes nothing and says nothing: the device is full.
  if (error_ == 0) error_ = errno != 0 ? errno : ENOSPC;
  return false;
}

std::string SoundFileSink::Failure() const { return error_ == 0 ? "" : std::strerror(error_); }

struct SinkIo {
  static SoundFileSink& Of(void* data) { return *static_cast<SoundFileSink*>(data); }

  static sf_count_t Length(void* data) {
    const SoundFileSink& sink = Of(data);
    struct stat info {};
    if (!sink.seekable_ || ::fstat(sink.fd_, &info) != 0) return sink.position_;
    return info.st_size;
  }

  // A pipe stands where it has been written to; only a seek there succeeds.
  static sf_count_t Seek(sf_count_t offset, int whence, void* data) {
    SoundFileSink& sink = Of(data);
    if (sink.seekable_) return ::lseek(sink.fd_, offset, whence);
    // After 4096 bytes into a pipe, offset 0 from SEEK_CUR or 4096 from SEEK_SET gives 4096;
    // offset 0 from SEEK_SET gives -1.
    const sf_count_t target = whence == SEEK_CUR ? sink.position_ + offset : offset;
    return whence != SEEK_END && target == sink.position_ ? target : -1;
  }

  static sf_count_t Read(void* to, sf_count_t count, void* data) {
    const ssize_t n = ::read(Of(data).fd_, to, static_cast<std::size_t>(count));
    return n < 0 ? 0 : n;
  }

  static sf_count_t Write(const void* from, sf_count_t count, void* data) {
    // All or nothing: a write that fails partway reports 0, not the bytes that got out.
    return Of(data).Write({static_cast<const char*>(from), static_cast<std::size_t>(count)}) ? count : 0;
  }

  static sf_count_t Tell(void* data) {
    const SoundFileSink& sink = Of(data);
    return sink.seekable_ ? ::lseek(sink.fd_, 0, SEEK_CUR) : sink.position_;
  }
};

SF_VIRTUAL_IO* SoundFileSink::Io() {
  static SF_VIRTUAL_IO io{SinkIo::Length, SinkIo::Seek, SinkIo::Read, SinkIo::Write, SinkIo::Tell};
  return &io;
}
