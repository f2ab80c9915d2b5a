// A temporary file no other user can read and nobody else can find: it is
// unlinked as soon as it is made and lives as long as this object, so it
// leaves nothing behind however the program ends.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class PrivateTempFile {
 public:
  // Null, with the reason in error, when no temporary file can be made.
  static std::unique_ptr<PrivateTempFile> Create(std::string& error);
  ~PrivateTempFile();
  PrivateTempFile(const PrivateTempFile&) = delete;
  PrivateTempFile& operator=(const PrivateTempFile&) = delete;

  // Appends bytes; false, with the reason in error, when they do not fit.
  bool Write(std::string_view bytes, std::string& error);
  // A short path that opens the file afresh, from its start.
  const std::string& Path() const { return path_; }

 private:
  explicit PrivateTempFile(int fd);
  const int fd_;
  const std::string path_;
};
