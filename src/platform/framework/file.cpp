#include "platform/framework/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CFile::~CFile() { Close(); }

BOOL CFile::Open(const char* fileName, UINT /*openFlags: the program only reads*/) {
  Close();
  m_hFile = ::open(fileName, O_RDONLY | O_CLOEXEC);
  return m_hFile != hFileNull ? TRUE : FALSE;
}

UINT CFile::Read(void* buffer, UINT count) {
  if (m_hFile == hFileNull) return 0;
  const ssize_t n = ::read(m_hFile, buffer, count);
  return n > 0 ? static_cast<UINT>(n) : 0;
}

std::int64_t CFile::Seek(std::int64_t offset, UINT from) {
  if (m_hFile == hFileNull) return -1;
  const int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
  return ::lseek(m_hFile, offset, whence);
}

std::int64_t CFile::GetLength() const {
  struct stat st {};
  if (m_hFile == hFileNull || ::fstat(m_hFile, &st) != 0) return -1;
  return st.st_size;
}

void CFile::Close() {
  if (m_hFile != hFileNull) ::close(m_hFile);
  m_hFile = hFileNull;
}
