// The voice bank and the playback commands, all under the alias kaz.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/speak_app.h"
#include "platform/media/mmsystem.h"
#include "reader/data_paths.h"
#include "reader/reading_sizes.h"
#include "reader/speak_view.h"

namespace {

// Room for the open command around any path the program's arrays hold,
// every character of it a doubled quote.
constexpr std::size_t kCommandSize = 2 * kPathArraySize + 32;

// Inside the quoted word a quote is doubled, so it stays part of the name.
bool ComposeOpen(char (&command)[kCommandSize], const char* path) {
  std::string quoted;
  for (const char* c = path; *c != '\0'; ++c) quoted += *c == '"' ? "\"\"" : std::string(1, *c);
  const int n = std::snprintf(command, sizeof command, "open \"%s\" type waveaudio alias kaz", quoted.c_str());
  return n > 0 && static_cast<std::size_t>(n) < sizeof command;
}

// Copies what of text fits before end to `at`, returning where it stops.
char* Append(char* at, char* end, std::string_view text) {
  return std::copy_n(text.begin(), std::min(text.size(), static_cast<std::size_t>(end - at)), at);
}

}  // namespace

void CSpeakView::PlayWholeFile(const char* path) {
  char szCommand[kCommandSize];
  if (!ComposeOpen(szCommand, path) || mciSendString(szCommand, nullptr, 0, nullptr) != 0) return;
  mciSendString("play kaz wait", nullptr, 0, m_hWnd);
  mciSendString("close kaz", nullptr, 0, nullptr);
}

BOOL CSpeakView::OpenBank() {
  const auto* app = static_cast<const CSpeakApp*>(AfxGetApp());
  char szCommand[kCommandSize];
  if (!ComposeOpen(szCommand, app->m_szBankPath) || mciSendString(szCommand, nullptr, 0, nullptr) != 0)
    return FALSE;
  mciSendString("set kaz time format bytes notify", nullptr, 0, m_hWnd);
  // At the normal speed the bank is told nothing, and plays as it always did.
  if (app->m_nSpeed != kNormalSpeed && !SendSpeed()) {
    CloseBank();
    return FALSE;
  }
  char szReply[80] = "";
  mciSendString("status kaz length", szReply, sizeof szReply, nullptr);
  m_lUnits = static_cast<LONG>(std::strtol(szReply, nullptr, 10)) / kUnitBytes;
  // A bank without one whole unit cannot be read from.
  if (m_lUnits <= 0) {
    CloseBank();
    return FALSE;
  }
  return TRUE;
}

MCIERROR CSpeakView::PlayUnit(LONG n) {
  n %= m_lUnits;
  // Put together by hand: a format string parsed at every syllable cost
  // more than the command's own parse.
  char szCommand[kCommandSize];
  char* const end = szCommand + sizeof szCommand - 1;  // room for the terminator
  char* at = Append(szCommand, end, "play kaz from ");
  at = std::to_chars(at, end, static_cast<long>(n * kUnitBytes)).ptr;
  at = Append(at, end, " to ");
  at = std::to_chars(at, end, static_cast<long>((n + 1) * kUnitBytes)).ptr;
  *Append(at, end, " notify") = '\0';
  return mciSendString(szCommand, nullptr, 0, m_hWnd);
}

BOOL CSpeakView::SendSpeed() {
  const auto* app = static_cast<const CSpeakApp*>(AfxGetApp());
  char szCommand[kCommandSize];
  std::snprintf(szCommand, sizeof szCommand, "set kaz speed %d", app->m_nSpeed);
  return mciSendString(szCommand, nullptr, 0, nullptr) == 0 ? TRUE : FALSE;
}

void CSpeakView::CloseBank() { mciSendString("close kaz", nullptr, 0, nullptr); }
