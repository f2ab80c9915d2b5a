/*
 * Loads the view's two data files. LoadDictionary packs the file's bytes and keeps just the index
 * built from them in m_lpDict, which must be set before LookupSyllable is called. LoadWords fills
 * m_words on its first call and afterwards only reports whether it holds a value.
 */
#include <memory>
#include <vector>

#include "platform/framework/allocator.h"
#include "platform/framework/message_box.h"
#include "platform/framework/resources.h"
#include "reader/dictionary.h"
#include "reader/file_bytes.h"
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
  const std::size_t got = ReadFileBytes(file, contents.get(), size);
  // The packed bytes are a temporary that lasts until this statement ends, long enough for the
  // index to be built from them.
  m_lpDict = std::make_unique<const DictionaryIndex>(PackDictionary({contents.get(), got}).data());
  return 0;
}

std::int16_t CSpeakView::LookupSyllable(const char* pattern) const {
  return m_lpDict->Find(pattern);
}

bool CSpeakView::LoadWords() {
  if (!m_bWordsTried) {
    // Set before the attempt, so a file that fails to open is not tried again.
    m_bWordsTried = true;
    CFile file;
    if (file.Open(m_strWordPath.c_str(), CFile::modeRead | CFile::typeBinary)) {
      const auto size = static_cast<std::size_t>(std::max<std::int64_t>(file.SeekToEnd(), 0));
      file.SeekToBegin();
      // Far past any word file: one this big is not one.
      if (size <= kWordFileBytesAtMost) {
        std::vector<BYTE> contents(size);
        // Cut to the bytes really read, so a short read leaves no zero tail for Parse.
        contents.resize(ReadFileBytes(file, contents.data(), size));
        m_words = WordFile::Parse(contents);
      }
    }
  }
  return m_words.has_value();
}
