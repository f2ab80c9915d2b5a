#include "platform/framework/recent_file_list.h"

#include <cstdio>

#include "platform/system/profile.h"

CRecentFileList::CRecentFileList(const char* section, const char* entryFormat)
    : m_strSectionName(section), m_strEntryFormat(entryFormat) {}

void CRecentFileList::Add(const char* path) {
  int i = 0;
  while (i < kSize - 1 && m_arrNames[static_cast<std::size_t>(i)] != path) ++i;
  for (; i > 0; --i) m_arrNames[static_cast<std::size_t>(i)] = m_arrNames[static_cast<std::size_t>(i - 1)];
  m_arrNames[0] = path;
}

std::string CRecentFileList::GetMenuText(int index, const std::string& currentDirectory) const {
  const std::string& path = m_arrNames[static_cast<std::size_t>(index)];
  const std::size_t nameStart = path.rfind('/') + 1;  // 0 when there is no directory
  const bool inCurrent = !currentDirectory.empty() && path.compare(0, nameStart, currentDirectory) == 0;
  std::string text = "&" + std::to_string(index + 1) + " ";
  for (const char c : inCurrent ? path.substr(nameStart) : path) {
    if (c == '&') text += '&';
    text += c;
  }
  return text;
}

std::string CRecentFileList::KeyName(int index) const {
  char key[32];
  std::snprintf(key, sizeof key, m_strEntryFormat.c_str(), index + 1);
  return key;
}

void CRecentFileList::ReadList(const char* profileName) {
  for (int i = 0; i < kSize; ++i) {
    char value[kProfileValueMax + 1];
    GetPrivateProfileString(m_strSectionName.c_str(), KeyName(i).c_str(), "", value, sizeof value,
                            profileName);
    m_arrNames[static_cast<std::size_t>(i)] = value;
  }
}

void CRecentFileList::WriteList(const char* profileName) const {
  for (int i = 0; i < kSize && !m_arrNames[static_cast<std::size_t>(i)].empty(); ++i)
    WritePrivateProfileString(m_strSectionName.c_str(), KeyName(i).c_str(),
                              m_arrNames[static_cast<std::size_t>(i)].c_str(), profileName);
}
