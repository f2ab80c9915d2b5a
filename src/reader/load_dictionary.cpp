#include <memory>

#include "platform/framework/allocator.h"
#include "platform/framework/message_box.h"
#include "platform/framework/resources.h"
#include "reader/dictionary.h"
#include "reader/speak_view.h"
#include "res/resource.h"

int CSpeakView::LoadDictionary(const char* path) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::typeBinary)) {
    MessageBox(path, LoadString(IDS_ERROR_OPEN).c_str(), MB_OK);
    return 1;
  }
  const auto size = static_cast<std::size_t>(std::max<std::int64_t>(file.SeekToEnd(), 0));
  // Through the framework's allocator: a file too big for memory ends the
  // set-up with the framework's own report.
  const std::unique_ptr<BYTE, decltype(&AfxFreeBytes)> contents(AfxAllocBytes(size), &AfxFreeBytes);
  file.SeekToBegin();
  std::size_t got = 0;
  while (got < size) {
    const UINT n = file.Read(contents.get() + got, static_cast<UINT>(std::min<std::size_t>(size - got, 1 << 20)));
    if (n == 0) break;  // a read error ends the file where it stands
    got += n;
  }
  m_lpDict = std::make_unique<const DictionaryIndex>(PackDictionary({contents.get(), got}).data());
  return 0;
}

std::int16_t CSpeakView::LookupSyllable(const char* pattern) const {
  return m_lpDict->Find(pattern);
}
