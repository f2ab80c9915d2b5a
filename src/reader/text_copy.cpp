/*
 * Puts the UTF-8 byte order mark first; a failed write stops there.
 */
#include "reader/text_copy.h"

bool WriteTextCopy(PrivateTempFile& file, std::string_view utf8, std::string& error) {
  return file.Write("\xEF\xBB\xBF", error) && file.Write(utf8, error);
}
