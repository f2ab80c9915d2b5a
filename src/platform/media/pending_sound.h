// Sound waiting to be written, as the reading makes it: runs of bytes kept
// in memory elsewhere (a voice bank read whole), of bytes copied in, and of
// silence. Noting a kept run costs next to nothing; the copying is left to
// whoever joins the runs, on whichever thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class PendingSound {
 public:
  // keeper keeps bytes where they are; it is held until clear().
  void AddKept(std::span<const std::uint8_t> bytes, const std::shared_ptr<const void>& keeper);
  void AddCopy(std::span<const std::uint8_t> bytes);
  void AddSilence(std::size_t size, std::uint8_t byte);

  std::size_t Size() const { return size_; }
  // Writes the runs one after the other to to, which has room for Size() bytes.
  void Join(std::uint8_t* to) const;
  // Empties it, keeping its room.
  void clear();

 private:
  enum class Kind : std::uint8_t { Kept, Copied, Silence };
  struct Run {
    Kind kind;
    std::uint8_t silence;
    const std::uint8_t* kept;
    std::size_t copiedAt;  // into copied_
    std::size_t size;
  };

  std::vector<Run> runs_;
  std::vector<std::uint8_t> copied_;
  std::vector<std::shared_ptr<const void>> keepers_;  // of the kept runs, each once
  std::size_t size_ = 0;
};
