/*
 * Notes sound as an ordered list of runs and lays them end to end only in Join. The running size
 * tells the caller how much room Join needs, so every Add method must raise it by what it appends.
 */
#include "platform/media/pending_sound.h"

#include <cstring>

void PendingSound::AddKept(std::span<const std::uint8_t> bytes, const std::shared_ptr<const void>& keeper) {
  if (bytes.empty()) return;
  // Every play of a text comes from the same bank.
  if (keepers_.empty() || keepers_.back() != keeper) keepers_.push_back(keeper);
  runs_.push_back({Kind::Kept, 0, bytes.data(), 0, bytes.size()});
  size_ += bytes.size();
}

void PendingSound::AddCopy(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  // An offset, not a pointer, since copied_ may move as it grows. After a first copy of 100 bytes,
  // the next run starts at 100.
  runs_.push_back({Kind::Copied, 0, nullptr, copied_.size(), bytes.size()});
  copied_.insert(copied_.end(), bytes.begin(), bytes.end());
  size_ += bytes.size();
}

void PendingSound::AddSilence(std::size_t size, std::uint8_t byte) {
  if (size == 0) return;
  runs_.push_back({Kind::Silence, byte, nullptr, 0, size});
  size_ += size;
}

void PendingSound::Join(std::uint8_t* to) const {
  for (const Run& run : runs_) {
    switch (run.kind) {
      case Kind::Kept: std::memcpy(to, run.kept, run.size); break;
      case Kind::Copied: std::memcpy(to, copied_.data() + run.copiedAt, run.size); break;
      case Kind::Silence: std::memset(to, run.silence, run.size); break;
    }
    to += run.size;
  }
}

void PendingSound::clear() {
  runs_.clear();
  copied_.clear();
  keepers_.clear();
  size_ = 0;
}
