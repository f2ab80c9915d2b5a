// speak-render: the program's own start-up and reading engine, run with no
// window, its sound played on the sound output with each character printed,
// or written to a sound file instead.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "app/speak_app.h"
#include "frame/main_frame.h"
#include "platform/framework/afx_ids.h"
#include "platform/framework/client_area_image.h"
#include "platform/framework/headless.h"
#include "platform/framework/message_box.h"
#include "platform/media/recorder_port.h"
#include "platform/system/fixed_path.h"
#include "platform/system/module_path.h"
#include "platform/system/private_temp_file.h"
#include "platform/system/progress_bar.h"
#include "platform/system/regular_file.h"
#include "platform/system/tick_count.h"
#include "platform/system/utf8.h"
#include "reader/reading_sizes.h"
#include "reader/sound_file_name.h"
#include "reader/speak_view.h"
#include "render/render_command_line.h"
#include "render/render_output.h"
#include "res/resource.h"

CSpeakApp theApp;

namespace {

// As invoked, for every message.
std::string g_program = "speak-render";

int Refuse(int status, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", g_program.c_str(), message.c_str());
  return status;
}

// Nobody could answer a box here: it is reported instead.
int ReportBox(const MessageBoxCall& call) {
  std::fprintf(stderr, "%s: %s: %s\n", g_program.c_str(), call.caption.c_str(), call.text.c_str());
  return IDOK;
}

// Null when path is a regular file that opens for reading; else the
// refusal, with its status, of what names it ("Cannot read", "No dictionary").
std::optional<int> RefuseUnreadable(int status, const std::string& what, const std::string& path) {
  std::error_code ignored;
  // A directory opens but reads nothing.
  if (std::filesystem::is_directory(path, ignored))
    return Refuse(status, what + path + ": " + std::strerror(EISDIR));
  const RegularFile file = ProbeRegularFile(path.c_str());
  if (file.notRegular) return Refuse(status, "not a regular file: " + path);
  if (file.error != 0) return Refuse(status, what + path + ": " + std::strerror(file.error));
  return std::nullopt;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ignored;
  return std::filesystem::equivalent(a, b, ignored);
}

// The speak in this program's folder, whose data files it uses.
struct Speak {
  std::string exePath;
  std::string dictionary;
  std::string bank;
};

Speak SpeakBesideThisProgram() {
  const std::string exePath = std::filesystem::path(GetModuleFileName()).parent_path().string() + "/speak";
  return {exePath, ReplaceExtension(exePath, ".GB"), ReplaceExtension(exePath, ".WAV")};
}

// The text goes into an 80-character array and is read, never played.
std::optional<int> RefuseText(const std::string& text) {
  // The array keeps a terminating zero.
  if (text.size() >= sizeof theApp.m_szCurrentFile) return Refuse(kTextRefused, "Path too long: " + text);
  if (IsSoundFile(text))
    return Refuse(kTextRefused,
                  text + " is a sound file (its path holds \".wav\"): it would be played whole");
  return RefuseUnreadable(kTextRefused, "Cannot read ", text);
}

std::optional<int> RefuseData(const Speak& speak) {
  // The bank's path is the longest the set-up puts into its array.
  if (speak.bank.size() >= sizeof theApp.m_szBankPath)
    return Refuse(kDataUnusable, "Path too long: " + speak.bank);
  if (auto refused = RefuseUnreadable(kDataUnusable, "No dictionary: ", speak.dictionary)) return refused;
  return RefuseUnreadable(kDataUnusable, "No voice bank: ", speak.bank);
}

std::optional<int> RefuseOutput(const std::string& out, const std::string& text, const Speak& speak) {
  for (const auto& [path, what] :
       {std::pair{text, "the text"}, {speak.dictionary, "the dictionary"}, {speak.bank, "the voice bank"}}) {
    if (SameFile(out, path))
      return Refuse(kOutputUnwritable, out + " is " + what + ": it would be overwritten");
  }
  return std::nullopt;
}

std::string OutputName(const std::string& out) { return out == kStandardStream ? "standard output" : out; }

// Each byte of the text yields at most one unit or one pause; a text whose
// size is unknown could yield any amount.
std::uint64_t SoundBytesAtMost(const std::string& text, const RecordingFormat& format) {
  std::error_code unknown;
  const std::uintmax_t textBytes = std::filesystem::file_size(text, unknown);
  if (unknown) return UINT64_MAX;
  const std::uint64_t rate = static_cast<std::uint64_t>(format.output.rate);
  const std::uint64_t pauseBytes = (kPauseMs * rate + 999) / 1000 * format.blockAlign;
  const std::uint64_t perByte = std::max<std::uint64_t>(kUnitBytes, pauseBytes);
  if (textBytes > UINT64_MAX / perByte) return UINT64_MAX;
  return textBytes * perByte;
}

// The program's start-up as speak, hidden; its reader, or null.
CSpeakView* StartHidden(const Speak& speak) {
  AfxWinInit(&theApp, speak.exePath);
  theApp.m_nCmdShow = SW_HIDE;
  theApp.InitInstance();
  // Nothing of this run is remembered.
  theApp.m_pRecentFileList.reset();
  auto* frame = dynamic_cast<CMainFrame*>(theApp.m_pMainWnd);
  if (frame == nullptr) return nullptr;
  AfxLayOutHidden(frame);
  return dynamic_cast<CSpeakView*>(frame->GetActiveView());
}

// Plays the text to its end, the message loop running as in the program.
void Narrate(CSpeakView* view) {
  ProgressBar progress(view->m_fileText.GetLength());
  AfxRunMessageLoopUntil(
      [view] { return !view->IsNarrating(); },
      [&] {
        if (view->IsNarrating()) progress.Show(view->m_fileText.Seek(0, CFile::current));
      },
      ReleaseRecordedNotice);
  progress.Finish();
}

// The character the view is about to paint, as the terminal shows it.
std::string CharacterShown(std::int16_t wChar) {
  if (wChar == 0) return {};
  const auto word = static_cast<WORD>(wChar);
  if (word < 0x80) return std::string(1, static_cast<char>(word));
  // A lead byte alone, at the end of the text, stands for nothing.
  if (word < 0x100) return kUtf8Replacement;
  return Gb2312PairToUtf8(static_cast<BYTE>(word & 0xFF), static_cast<BYTE>(word >> 8));
}

// Reads the text aloud in real time, printing each character as it is
// painted; Ctrl-C cancels, as the Cancel command does.
void ReadAloud(CSpeakView* view) {
  AfxWatchMessages(view, [view](UINT message) {
    if (message != WM_PAINT) return;
    const std::string shown = CharacterShown(view->m_wChar);
    std::fwrite(shown.data(), 1, shown.size(), stdout);
    std::fflush(stdout);
  });
  AfxPostCommandOnSignal(SIGINT, view, ID_SPEAK_CANCEL);
  AfxRunMessageLoopUntil([view] { return !view->IsNarrating(); }, [] {});
  AfxWatchMessages(view, nullptr);
}

// Standard input or --text, copied into a file the reading loop can read;
// empty when that works, else why not.
std::string CopyText(const RenderRequest& request, PrivateTempFile& file) {
  std::string error;
  // The mark makes it UTF-8 however little of it is Chinese.
  if (request.textArgument) return file.Write("\xEF\xBB\xBF" + *request.textArgument, error) ? "" : error;
  char buffer[1 << 16];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, stdin))
    if (!file.Write(std::string_view(buffer, n), error)) return error;
  return std::ferror(stdin) ? std::strerror(errno) : "";
}

int Render(const RenderRequest& request) {
  const Speak speak = SpeakBesideThisProgram();
  std::string text = request.text;
  std::unique_ptr<PrivateTempFile> copy;
  if (request.textArgument || text == kStandardStream) {
    const std::string what = request.textArgument ? "the text" : "standard input";
    std::string error;
    copy = PrivateTempFile::Create(error);
    if (copy) error = CopyText(request, *copy);
    if (!error.empty()) return Refuse(kTextRefused, "Cannot read " + what + ": " + error);
    text = copy->Path();
  }
  if (auto refused = RefuseText(text)) return *refused;
  if (auto refused = RefuseData(speak)) return *refused;
  const auto format = RecordingFormatOf(speak.bank);
  if (!format)
    return Refuse(kDataUnusable,
                  "No voice bank: " + speak.bank + " is not a PCM wave file of 1000 to 384000 Hz");

  // With no OUT the real clock and the sound output stand.
  std::optional<RenderOutput> output;
  if (request.out) {
    const std::string& out = *request.out;
    if (out != kStandardStream) {
      if (auto refused = RefuseOutput(out, text, speak)) return *refused;
    }
    std::string error;
    output = OpenRenderOutput(out, *format, SoundBytesAtMost(text, *format), error);
    if (!output) return Refuse(kOutputUnwritable, "Cannot write " + OutputName(out) + ": " + error);
  }
  const ScopedTickSource clock(output ? output->recorder.get() : nullptr);

  SetMessageBoxHook(ReportBox);
  CSpeakView* view = StartHidden(speak);
  if (view == nullptr) return Refuse(kNotStarted, "The reader could not be set up");
  if (view->m_lpDict == nullptr)
    return Refuse(kDataUnusable, "No dictionary: " + speak.dictionary + " could not be loaded");

  CopyPath(theApp.m_szCurrentFile, text);
  view->SendMessage(WM_COMMAND, ID_SPEAK_PLAY);
  if (!view->IsNarrating()) return Refuse(kDataUnusable, "No voice bank: " + speak.bank + " could not be opened");
  if (output)
    Narrate(view);
  else
    ReadAloud(view);

  if (request.ticker && !AfxSaveClientArea(view, request.ticker->c_str()))
    return Refuse(kTickerUnwritable, "Cannot write the ticker image " + *request.ticker);
  std::string error;
  if (output && !output->Finish(error))
    return Refuse(kOutputUnwritable, "Cannot write " + OutputName(*request.out) + ": " + error);
  return kRendered;
}

}  // namespace

int main(int argc, char** argv) {
  RenderRequest request;
  if (const auto status = ReadCommandLine(argc, argv, request)) return *status;
  g_program = request.program;
  const int status = AfxHeadlessMain(argv[0], [&] { return Render(request); });
  // Cancelled by Ctrl-C: it ends as the signal ends a program, for the shell.
  if (AfxSignalArrived()) std::raise(SIGINT);
  return status;
}
