// A file written beside the one it replaces and put in its place in one
// step, so a crash or a failed write leaves the old file whole.
#pragma once

#include <memory>
#include <optional>
#include <string>

// Where path leads once every symlink on the way, however long the chain, is
// followed; the last one may name a file that does not exist yet. Empty, with
// the reason in error, on a loop or an unreadable link.
std::optional<std::string> FinalTarget(const std::string& path, std::string& error);

class ReplacementFile {
 public:
  // Null, with the reason in error, when destination (already the final
  // target) exists but is no regular file or the user may not write it, or
  // when its folder takes no new file. The temporary file gets destination's
  // permission bits when it exists, else those of any new file.
  static std::unique_ptr<ReplacementFile> Create(const std::string& destination, std::string& error);
  // Removes the temporary file unless Commit succeeded.
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  int Descriptor() const { return fd_; }
  const std::string& TemporaryPath() const { return temp_; }
  const std::string& Destination() const { return destination_; }

  // Flushes the temporary file to disk and renames it over the destination;
  // false, with the reason in error, and the destination untouched, if not.
  bool Commit(std::string& error);

 private:
  ReplacementFile(std::string destination, std::string temp, int fd)
      : destination_(std::move(destination)), temp_(std::move(temp)), fd_(fd) {}

  std::string destination_;
  std::string temp_;
  int fd_;
  bool committed_ = false;
};
