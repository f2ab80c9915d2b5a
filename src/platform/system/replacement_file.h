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
  // when its folder takes no new file. The new file gets destination's
  // permission bits when it exists, else those of any new file. It has no
  // name until Commit where the file system allows (O_TMPFILE), so nothing
  // is left however the process ends; elsewhere it has a short temporary
  // name in the same folder.
  static std::unique_ptr<ReplacementFile> Create(const std::string& destination, std::string& error);
  // Removes the temporary file unless Commit succeeded.
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  int Descriptor() const { return fd_; }
  // The destination's folder, open: the file is named, renamed and removed
  // through it, so a folder renamed meanwhile changes nothing.
  int Folder() const { return folder_; }
  // The temporary name in Folder(); empty while the file has none.
  const std::string& TemporaryName() const { return temp_; }

  // Flushes the file to disk and puts it in the destination's place;
  // false, with the reason in error, and the destination untouched, if not.
  // An unnamed file is given a temporary name only within this call.
  bool Commit(std::string& error);

 private:
  ReplacementFile(int folder, std::string name, std::string temp, int fd)
      : folder_(folder), name_(std::move(name)), temp_(std::move(temp)), fd_(fd) {}

  int folder_;
  std::string name_;  // the destination's name in folder_
  std::string temp_;
  int fd_;
  bool committed_ = false;
};
