/*
 * Keeps a fixed array of paths, newest first, with a parallel array of flags telling which were
 * added in this run. Reading fills both from the profile, adding shifts them together, and writing
 * uses the flags to put this run's entries ahead of what the profile holds by then.
 */
#include "platform/framework/recent_file_list.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include "platform/system/profile.h"

CRecentFileList::CRecentFileList(const char* section, const char* entryFormat)
    : m_strSectionName(section), m_strEntryFormat(entryFormat) {}

void CRecentFileList::Add(const char* path) {
  // The search stops at the last slot even without a match, so that entry is the one overwritten.
  // With A, B, C, D, adding C stops at 2 and gives C, A, B, D; adding E stops at 3 and gives E, A,
  // B, C.
  int i = 0;
  while (i < kSize - 1 && m_arrNames[static_cast<std::size_t>(i)] != path) ++i;
  for (; i > 0; --i) {
    m_arrNames[static_cast<std::size_t>(i)] = m_arrNames[static_cast<std::size_t>(i - 1)];
    m_added[static_cast<std::size_t>(i)] = m_added[static_cast<std::size_t>(i - 1)];
  }
  m_arrNames[0] = path;
  m_added[0] = true;
}

std::string CRecentFileList::GetMenuText(int index, const std::string& currentDirectory) const {
  const std::string& path = m_arrNames[static_cast<std::size_t>(index)];
  const std::size_t nameStart = path.rfind('/') + 1;  // 0 when there is no directory
  // The part compared includes the trailing slash: for "/a/b.txt" nameStart is 3, so only "/a/"
  // matches.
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
  // Keys count from 1, so a format of "File%d" turns index 0 into "File1". The format must take
  // exactly one int.
  std::snprintf(key, sizeof key, m_strEntryFormat.c_str(), index + 1);
  return key;
}

namespace {

// The list as a profile's text holds it: the entries up to the first empty one.
std::vector<std::string> EntriesIn(const std::string& text, const std::string& section,
                                   const std::function<std::string(int)>& key) {
  std::vector<std::string> entries;
  for (int i = 0; i < CRecentFileList::kSize; ++i) {
    const auto value = ProfileLookup(text, section, key(i));
    if (!value || value->empty()) break;
    entries.push_back(*value);
  }
  return entries;
}

}  // namespace

void CRecentFileList::ReadList(const char* profileName) {
  for (int i = 0; i < kSize; ++i) {
    char value[kProfileValueMax + 1];
    GetPrivateProfileString(m_strSectionName.c_str(), KeyName(i).c_str(), "", value, sizeof value,
                            profileName);
    m_arrNames[static_cast<std::size_t>(i)] = value;
    // Entries read are not this run's own, so WriteList takes them from the disk's list and not
    // from here.
    m_added[static_cast<std::size_t>(i)] = false;
  }
}

void CRecentFileList::WriteList(const char* profileName) const {
  const auto key = [this](int i) { return KeyName(i); };
  UpdatePrivateProfile(profileName, [&](const std::string& text) -> std::optional<std::string> {
    // What this instance opened comes first; the rest is what is on disk
    // now, which another instance may have written since this one started.
    std::vector<std::string> merged;
    for (std::size_t i = 0; i < kSize && !m_arrNames[i].empty(); ++i)
      if (m_added[i]) merged.push_back(m_arrNames[i]);
    // Skips what is already merged, so a file opened again does not appear twice. With X added
    // here and A, B, C, D on disk, the result is X, A, B, C.
    for (const std::string& entry : EntriesIn(text, m_strSectionName, key))
      if (merged.size() < kSize && std::ranges::find(merged, entry) == merged.end()) merged.push_back(entry);
    std::optional<std::string> out = text;
    // Each assignment works on the text the one before produced; a failed one leaves out empty,
    // which ends the loop and is what the callback returns.
    for (std::size_t i = 0; i < merged.size() && out; ++i)
      out = ProfileAssign(*out, m_strSectionName, key(static_cast<int>(i)), merged[i]);
    return out;
  });
}
