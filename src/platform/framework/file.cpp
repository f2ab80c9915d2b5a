/*
 * Reads a regular file in one of two ways. Plain bytes pass through buffer_, a window onto the
 * file that starts at bufferStart_, while position_ says where the caller stands. A converted text
 * passes through text_ instead, which reads on from the handle's own position, and Read and Seek
 * then hand over to it. Open chooses the way, ReadWhole widens the window to the whole file, and
 * Close restores the start state.
 */
#include "platform/framework/file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <cstring>
#include <limits>

#include "platform/system/regular_file.h"

CFile::~CFile() { Close(); }

// The program only reads.
BOOL CFile::Open(const char* fileName, UINT openFlags, std::string* failure) {
  Close();
  const RegularFile file = OpenRegularFile(fileName);
  m_hFile = file.fd;
  if (m_hFile == hFileNull) {
    if (failure != nullptr) {
      std::error_code ignored;
      *failure = !file.notRegular                                  ? std::strerror(file.error)
                 : std::filesystem::is_directory(fileName, ignored) ? std::strerror(EISDIR)
                                                                    : "it is no regular file";
    }
    return FALSE;
  }
  if ((openFlags & typeText) == 0) return TRUE;
  const TextEncoding encoding = DetectTextEncoding([this](std::span<char> into) {
    const ssize_t n = ::read(m_hFile, into.data(), into.size());
    // A failed read gives -1, which as a size_t would be a huge count, so it is passed on as no
    // bytes.
    return static_cast<std::size_t>(std::max<ssize_t>(n, 0));
  });
  // Reading starts after the encoding mark, for plain bytes too: a mark of 3 bytes puts position_
  // at 3.
  position_ = static_cast<std::int64_t>(encoding.markBytes);
  if (encoding.form == TextForm::Bytes) return TRUE;
  // A converted text reads on from the handle's own position.
  if (::lseek(m_hFile, position_, SEEK_SET) < 0) {
    Close();
    return FALSE;
  }
  text_ = std::make_unique<ConvertedText>(m_hFile, encoding, GetLength());
  return TRUE;
}

UINT CFile::Read(void* buffer, UINT count) {
  if (m_hFile == hFileNull) return 0;
  if (text_) return static_cast<UINT>(text_->Read(static_cast<char*>(buffer), count));
  auto* out = static_cast<char*>(buffer);
  UINT done = 0;
  while (done < count) {
    // A window with bufferStart_ 512 and buffered_ 512 serves positions 512 to 1023; position 1024
    // refills it. While buffered_ is 0 no position is inside, so the first read fills it.
    if (position_ < bufferStart_ || position_ >= bufferStart_ + buffered_) {
      // A large read goes straight to the caller.
      if (count - done >= buffer_.size()) {
        const ssize_t n = ::pread(m_hFile, out + done, count - done, position_);
        // An error ends the loop as the end of the file does, and the bytes already copied are
        // still returned.
        if (n <= 0) break;
        done += static_cast<UINT>(n);
        position_ += n;
        continue;
      }
      const ssize_t n = ::pread(m_hFile, buffer_.data(), buffer_.size(), position_);
      if (n <= 0) break;
      bufferStart_ = position_;
      buffered_ = static_cast<UINT>(n);
    }
    const auto at = static_cast<UINT>(position_ - bufferStart_);
    const UINT n = std::min(count - done, buffered_ - at);
    std::memcpy(out + done, buffer_.data() + at, n);
    position_ += n;
    done += n;
  }
  return done;
}

std::int64_t CFile::Seek(std::int64_t offset, UINT from) {
  if (m_hFile == hFileNull) return -1;
  if (text_) {
    // A converted text is read forward only: it tells where it stands and
    // can be ended.
    if (offset == 0 && from == current) return text_->Position();
    if (offset == 0 && from == end) return text_->SkipToEnd();
    return -1;
  }
  // Any other value of from counts as end. A length of -1 fails the check below. With base 100,
  // offset -100 gives 0 and -101 is refused; a position past the end is accepted.
  const std::int64_t base = from == begin ? 0 : from == current ? position_ : GetLength();
  // Before the start, or past what a position can hold, the position stays.
  if (base < 0 || offset < -base || offset > std::numeric_limits<std::int64_t>::max() - base) return -1;
  position_ = base + offset;
  return position_;
}

std::int64_t CFile::GetLength() const {
  struct stat st {};
  if (m_hFile == hFileNull || ::fstat(m_hFile, &st) != 0) return -1;
  return st.st_size;
}

BOOL CFile::ReadWhole() {
  const std::int64_t length = GetLength();
  if (text_ || length < 0 || length > kMostReadWhole) return FALSE;
  // Filled apart from buffer_, so a failed or short read leaves the window as it was.
  std::vector<char> whole(static_cast<std::size_t>(length));
  for (std::size_t done = 0; done < whole.size();) {
    const ssize_t n = ::pread(m_hFile, whole.data() + done, whole.size() - done, static_cast<off_t>(done));
    if (n <= 0) return FALSE;
    done += static_cast<std::size_t>(n);
  }
  // position_ is left alone, so the caller reads on from where it stood.
  buffer_ = std::move(whole);
  bufferStart_ = 0;
  buffered_ = static_cast<UINT>(buffer_.size());
  return TRUE;
}

void CFile::Close() {
  // text_ reads from the handle, so it goes before the handle is closed.
  text_.reset();
  if (buffer_.size() != kBufferBytes) buffer_ = std::vector<char>(kBufferBytes);
  if (m_hFile != hFileNull) ::close(m_hFile);
  m_hFile = hFileNull;
  bufferStart_ = position_ = 0;
  buffered_ = 0;
}
