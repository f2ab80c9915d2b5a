// The recent-file list: most recent first, kept in the profile file.
#pragma once

#include <array>
#include <string>

#include "platform/win_types.h"

class CRecentFileList {
 public:
  static constexpr int kSize = 4;

  CRecentFileList(const char* section, const char* entryFormat);

  // Moves path to the top: an entry equal to it (compared exactly) or the
  // last entry makes room.
  void Add(const char* path);
  const std::string& operator[](int index) const { return m_arrNames[static_cast<std::size_t>(index)]; }

  // The File menu's text of entry index: "&1 " and the path, without its
  // directory when that is currentDirectory (compared byte for byte, with
  // its trailing '/'); an '&' in the path is doubled so it shows as itself.
  std::string GetMenuText(int index, const std::string& currentDirectory) const;

  void ReadList(const char* profileName);
  // Writes the list in one step, under the profile's lock, merged with the
  // list on disk then, which another instance may have written: the entries
  // added in this run first, newest first, then those on disk (up to the
  // first empty one) not among them, at most kSize. Keys beyond are left.
  void WriteList(const char* profileName) const;

 private:
  std::string KeyName(int index) const;

  std::string m_strSectionName;
  std::string m_strEntryFormat;
  std::array<std::string, kSize> m_arrNames;
  std::array<bool, kSize> m_added{};  // the entry was added in this run, not read
};
