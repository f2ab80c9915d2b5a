// Private-profile files: the "[section]" / "key=value" settings files the
// program keeps its one setting and its recent-file list in.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win_types.h"

// Values are cut to this many characters, as the old profile calls did.
inline constexpr std::size_t kProfileValueMax = 259;

// Reads key of section from the profile file; a bare file name lives in
// ProfileDirectory(). Returns the number of characters copied.
DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                              char* returned, DWORD size, const char* fileName);

// Writes key=value into section, keeping every other line; the file is
// replaced atomically, keeping its mode, and symlinks lead to the file
// replaced. Returns FALSE, changing nothing, when the file cannot be read or
// written, or when the names or the value cannot be stored (see
// ProfileAssign).
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName);

// Rewrites the profile in one step under an exclusive lock (a flock on a
// hidden ".NAME.lock" beside it) held from its read to its write, so that
// two instances never mix their writes: edit gets the text on disk (empty
// when there is none) and returns the new text, or nothing to change
// nothing. FALSE when the file cannot be read or written, or edit returns
// nothing; an edit that changes nothing writes nothing.
using ProfileEdit = std::function<std::optional<std::string>(const std::string& text)>;
BOOL UpdatePrivateProfile(const char* fileName, const ProfileEdit& edit);

// The pure text operations behind the two calls above.
std::optional<std::string> ProfileLookup(std::string_view text, std::string_view section,
                                         std::string_view key);
// Nothing when the assignment would not stay one line in its section: a
// line break anywhere, a ']' in the section, a key that is empty, holds '='
// or begins with ';' or '['.
std::optional<std::string> ProfileAssign(std::string_view text, std::string_view section, std::string_view key,
                                         std::string_view value);
