#include "platform/system/converted_text.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

ConvertedText::ConvertedText(int fd, const TextEncoding& encoding, std::int64_t fileLength)
    : fd_(fd),
      encoding_(encoding),
      converter_(encoding),
      fileLength_(fileLength),
      pieceStart_(static_cast<std::int64_t>(encoding.markBytes)),
      pieceEnd_(pieceStart_) {}

bool ConvertedText::ConvertNextPiece() {
  while (!fileEnded_ && pending_.size() < kTextPieceBytes) {
    const std::size_t have = pending_.size();
    pending_.resize(kTextPieceBytes);
    const ssize_t n = ::read(fd_, pending_.data() + have, kTextPieceBytes - have);
    pending_.resize(have + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    // A read error ends the text where it stands, as it does for bytes.
    fileEnded_ = n <= 0;
  }
  const std::size_t end = TextPieceEnd(pending_, encoding_.form, fileEnded_);
  if (end == 0) return false;
  piece_ = converter_.Convert(std::string_view(pending_).substr(0, end));
  pending_.erase(0, end);
  taken_ = 0;
  pieceStart_ = pieceEnd_;
  pieceEnd_ += static_cast<std::int64_t>(end);
  return true;
}

std::size_t ConvertedText::Read(char* out, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    // A piece may convert to nothing (a lone mark); the next one is read then.
    if (taken_ == piece_.size() && !ConvertNextPiece()) break;
    const std::size_t n = std::min(count - done, piece_.size() - taken_);
    std::memcpy(out + done, piece_.data() + taken_, n);
    taken_ += n;
    done += n;
  }
  return done;
}

std::int64_t ConvertedText::Position() const {
  if (taken_ == piece_.size()) return pieceEnd_;
  // A piece converts to no more bytes than it has in the file (unless the
  // file changed under the scan): the position stays inside the piece.
  return std::min(pieceStart_ + static_cast<std::int64_t>(taken_), pieceEnd_);
}

std::int64_t ConvertedText::SkipToEnd() {
  pending_.clear();
  piece_.clear();
  taken_ = 0;
  fileEnded_ = true;
  pieceStart_ = pieceEnd_ = fileLength_;
  return fileLength_;
}
