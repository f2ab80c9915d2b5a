#include "platform/system/pipe_gifts.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/system/pipe_capacity.h"
#include "platform/system/write_all.h"

namespace {

// A block of this size and alignment can be one huge page, so that filling
// it takes one page fault instead of 512.
constexpr std::size_t kBlockBytes = 2 << 20;
// Blocks kept mapped: the one being filled and the one before, more than a
// grown pipe holds (1 MiB unless the system allows more), so that by the
// time a block is unmapped the reader is past it. Its pages are then freed
// by this thread, whose next block is likely to reuse them while they are
// still at hand: memory long unused can take many times as long to zero.
constexpr std::size_t kBlocksHeld = 2;

}  // namespace

PipeGifts::PipeGifts(int fd)
    : fd_(fd), page_(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE))), handing_(PipeCapacity(fd) != 0) {}

PipeGifts::~PipeGifts() {
  // What the pipe still holds of them stays the pipe's.
  for (const Block& block : blocks_) ::munmap(block.start, block.bytes);
}

bool PipeGifts::Write(std::string_view bytes) {
  const std::size_t whole = bytes.size() / page_ * page_;
  if (handing_ && whole != 0) {
    if (char* fresh = Take(whole)) {
      std::memcpy(fresh, bytes.data(), whole);
      const std::size_t handed = Hand(fresh, whole);
      handing_ = handed == whole;
      bytes.remove_prefix(handed);
    }
  }
  return WriteAll(fd_, bytes);
}

char* PipeGifts::Take(std::size_t bytes) {
  if (blocks_.empty() || blocks_.back().bytes - taken_ < bytes) {
    const std::size_t size = (bytes + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
    // Mapped with room to spare, and the spare cut off either side.
    void* map = ::mmap(nullptr, size + kBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) return nullptr;
    if (blocks_.size() == kBlocksHeld) {
      ::munmap(blocks_.front().start, blocks_.front().bytes);
      blocks_.pop_front();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(map);
    const std::uintptr_t aligned = (start + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
    if (aligned != start) ::munmap(map, aligned - start);
    ::munmap(reinterpret_cast<char*>(aligned + size), kBlockBytes - (aligned - start));
    blocks_.push_back({reinterpret_cast<char*>(aligned), size});
    taken_ = 0;
    ::madvise(blocks_.back().start, size, MADV_HUGEPAGE);
  }
  char* room = blocks_.back().start + taken_;
  taken_ += bytes;
  return room;
}

std::size_t PipeGifts::Hand(const char* at, std::size_t bytes) {
  std::size_t handed = 0;
  while (handed < bytes) {
    iovec piece{const_cast<char*>(at + handed), bytes - handed};
    const ssize_t n = ::vmsplice(fd_, &piece, 1, SPLICE_F_GIFT);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    handed += static_cast<std::size_t>(n);
  }
  return handed;
}
