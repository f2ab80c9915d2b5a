// Where a rendering is written. A regular file, new or old, is written under
// a temporary name beside it and put in its place only when complete; a
// character device such as /dev/null is written in place. Nothing that
// existed before is ever removed, also when the process is stopped.
#pragma once

#include <memory>
#include <string>

class ReplacementFile;

class OutputFile {
 public:
  // Null, with the reason in error, when path cannot be written: a FIFO, a
  // socket, a terminal, a folder, a block device, a file the user may not
  // write, or a folder that takes no new file. Symlinks lead to the file
  // written. Where the new file needs a temporary name (no O_TMPFILE), every
  // signal that ends a process removes it first until Finish.
  static std::unique_ptr<OutputFile> Open(const std::string& path, std::string& error);
  // Standard output, written in place whatever it is, except a terminal:
  // null, with the reason in error, then. A pipe is grown to the most it
  // may hold.
  static std::unique_ptr<OutputFile> OpenStandardOutput(std::string& error);
  // Removes the temporary file unless Finish succeeded.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  int Descriptor() const;

  // Puts the written file in place; false, with the reason in error, and
  // whatever stood at the path untouched, if that fails.
  bool Finish(std::string& error);

  // Where the stop signals' handler finds the temporary file.
  struct Slot;

 private:
  OutputFile(std::unique_ptr<ReplacementFile> replacement, int device, Slot* slot);

  std::unique_ptr<ReplacementFile> replacement_;
  int device_;  // a character device written in place, else -1
  Slot* slot_;
};

// Removes the temporary file of every output file open, for a run that ends
// at once, with no destructor run. Safe in a signal handler.
void RemoveOutputTemporaries();
