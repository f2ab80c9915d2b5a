#include "platform/framework/file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/system/regular_file.h"

CFile::~CFile() { Close(); }

// The program only reads.
BOOL CFile::Open(const char* fileName, UINT openFlags) {
  Close();
  m_hFile = OpenRegularFile(fileName).fd;
  if (m_hFile == hFileNull) return FALSE;
  if ((openFlags & typeText) == 0) return TRUE;
  const TextEncoding encoding = DetectTextEncoding([this](std::span<char> into) {
    const ssize_t n = ::read(m_hFile, into.data(), into.size());
    return static_cast<std::size_t>(std::max<ssize_t>(n, 0));
  });
  if (::lseek(m_hFile, static_cast<off_t>(encoding.markBytes), SEEK_SET) < 0) {
    Close();
    return FALSE;
  }
  if (encoding.form != TextForm::Bytes) text_ = std::make_unique<ConvertedText>(m_hFile, encoding, GetLength());
  return TRUE;
}

UINT CFile::Read(void* buffer, UINT count) {
  if (m_hFile == hFileNull) return 0;
  if (text_) return static_cast<UINT>(text_->Read(static_cast<char*>(buffer), count));
  auto* out = static_cast<char*>(buffer);
  UINT done = 0;
  while (done < count) {
    if (taken_ == buffered_) {
      // A large read goes straight to the caller.
      if (count - done >= buffer_.size()) {
        const ssize_t n = ::read(m_hFile, out + done, count - done);
        if (n <= 0) break;
        done += static_cast<UINT>(n);
        continue;
      }
      const ssize_t n = ::read(m_hFile, buffer_.data(), buffer_.size());
      if (n <= 0) break;
      buffered_ = static_cast<UINT>(n);
      taken_ = 0;
    }
    const UINT n = std::min(count - done, buffered_ - taken_);
    std::memcpy(out + done, buffer_.data() + taken_, n);
    taken_ += n;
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
  // The file's own position is ahead of the caller's by what is still buffered.
  if (from == current) offset -= buffered_ - taken_;
  buffered_ = taken_ = 0;
  const int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
  return ::lseek(m_hFile, offset, whence);
}

std::int64_t CFile::GetLength() const {
  struct stat st {};
  if (m_hFile == hFileNull || ::fstat(m_hFile, &st) != 0) return -1;
  return st.st_size;
}

void CFile::Close() {
  text_.reset();
  if (m_hFile != hFileNull) ::close(m_hFile);
  m_hFile = hFileNull;
  buffered_ = taken_ = 0;
}
