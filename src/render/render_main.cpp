// speak-render: the program's own start-up and reading engine, run with no
// window, its sound played on the sound output with each character printed,
// or written to a sound file instead.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/speak_app.h"
#include "display/ticker_sizes.h"
#include "platform/framework/afx_ids.h"
#include "platform/framework/client_area_image.h"
#include "platform/framework/headless.h"
#include "platform/framework/message_box.h"
#include "platform/framework/resources.h"
#include "platform/media/mmsystem.h"
#include "platform/system/desktop_language.h"
#include "platform/system/fixed_path.h"
#include "platform/system/full_path.h"
#include "platform/system/module_path.h"
#include "platform/system/output_file.h"
#include "platform/system/private_temp_file.h"
#include "platform/system/standard_streams.h"
#include "platform/system/tick_count.h"
#include "platform/system/write_all.h"
#include "reader/data_paths.h"
#include "reader/speak_view.h"
#include "reader/text_copy.h"
#include "render/render_command_line.h"
#include "render/render_lines.h"
#include "render/render_narration.h"
#include "render/render_output.h"
#include "render/render_refusals.h"
#include "render/syllable_names.h"
#include "res/resource.h"

CSpeakApp theApp;

namespace {

// As invoked, for every message.
std::string g_program = "speak-render";

int Refuse(const Refusal& refusal) {
  std::fprintf(stderr, "%s: %s\n", g_program.c_str(), refusal.message.c_str());
  return refusal.status;
}

// Nobody could answer a box here: it is reported instead.
int ReportBox(const MessageBoxCall& call) {
  std::fprintf(stderr, "%s: %s: %s\n", g_program.c_str(), call.caption.c_str(), call.text.c_str());
  return IDOK;
}

std::string OutputName(const std::string& out) {
  return out == kStandardStream ? LoadString(IDS_RENDER_STANDARD_OUTPUT) : out;
}

// Standard input or --text, copied into a file the reading loop can read;
// empty when that works, else why not.
std::string CopyText(const RenderRequest& request, PrivateTempFile& file) {
  std::string error;
  if (request.textArgument) return WriteTextCopy(file, *request.textArgument, error) ? "" : error;
  char buffer[1 << 16];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, stdin))
    if (!file.Write(std::string_view(buffer, n), error)) return error;
  return std::ferror(stdin) ? std::strerror(errno) : "";
}

// The ticker image, open from before the reading so that what cannot be
// written is refused at once, and put in place, whole, at the end.
std::optional<Refusal> SaveTicker(CSpeakView* view, const std::string& ticker, OutputFile& file) {
  const auto png = AfxClientAreaPng(view, kTickerLineHeight);
  std::string error = LoadString(IDS_RENDER_TICKER_NO_PIXELS);
  errno = 0;
  if (png && !WriteAll(file.Descriptor(), *png)) error = std::strerror(errno != 0 ? errno : ENOSPC);
  else if (png && file.Finish(error)) return std::nullopt;
  return Refusal{kTickerUnwritable, AfxFormatString2(IDS_RENDER_CANNOT_WRITE_TICKER, ticker, error)};
}

int Render(const RenderRequest& request, const ClosedStandardStreams& closed) {
  // The speak in this program's folder, whose data files it uses; its Font
  // setting is read at start-up, where a missing font is reported.
  const std::string exePath = std::filesystem::path(GetModuleFileName()).parent_path().string() + "/speak";
  ReadFiles read{request.text, false, DataPathsOf(exePath, "")};
  const DataPaths& data = read.data;
  std::string& text = read.text;
  std::unique_ptr<PrivateTempFile> copy;
  read.fromStandardInput = !request.textArgument && text == kStandardStream;
  // The program's own /dev/null stands there now.
  if (read.fromStandardInput && closed.input)
    return Refuse({kTextRefused, AfxFormatString1(IDS_RENDER_CANNOT_READ_STDIN, LoadString(IDS_RENDER_CLOSED))});
  // Read aloud, standard input is read as it arrives; written, to its end first.
  const bool byLine = read.fromStandardInput && !request.out;
  if (!byLine && (request.textArgument || read.fromStandardInput)) {
    std::string error;
    copy = PrivateTempFile::Create(error);
    if (copy) error = CopyText(request, *copy);
    const UINT what = request.textArgument ? IDS_RENDER_CANNOT_READ_TEXT : IDS_RENDER_CANNOT_READ_STDIN;
    if (!error.empty()) return Refuse({kTextRefused, AfxFormatString1(what, error)});
    text = copy->Path();
  }
  if (!byLine) {
    if (auto refused = RefuseText(text)) return Refuse(*refused);
  }
  if (auto refused = RefuseData(data)) return Refuse(*refused);
  const auto format = RecordingFormatOf(data.bank);
  if (!format)
    return Refuse({kDataUnusable, AfxFormatString1(IDS_RENDER_BANK_NOT_PCM, data.bank)});

  // With no OUT the real clock and the sound output stand.
  std::optional<RenderOutput> output;
  if (request.out) {
    const std::string& out = *request.out;
    if (out == kStandardStream && closed.output)
      return Refuse({kOutputUnwritable, CannotWriteStandardOutput(LoadString(IDS_RENDER_CLOSED))});
    if (out != kStandardStream) {
      if (auto refused = RefuseOutput(out, read, request.force)) return Refuse(*refused);
    }
    std::string error;
    // Before the start-up, the profile's speed is not known: at most the slowest.
    output = OpenRenderOutput(out, *format, SoundBytesAtMost(text, *format, request.speed.value_or(kSlowestSpeed)),
                              error);
    if (!output) return Refuse({kOutputUnwritable, AfxFormatString2(IDS_RENDER_CANNOT_WRITE, OutputName(out), error)});
  }
  const ScopedTickSource clock(output ? output->recorder.get() : nullptr);

  SetMessageBoxHook(ReportBox);
  CSpeakView* view = StartHidden(theApp, exePath);
  if (view == nullptr)
    return Refuse({kNotStarted, LoadString(AfxBadAllocReported() ? IDS_RENDER_OUT_OF_MEMORY : IDS_RENDER_NOT_SET_UP)});
  if (!request.ticker) AfxLookAway(view);
  if (view->m_lpDict == nullptr)
    return Refuse({kDataUnusable, AfxFormatString1(IDS_RENDER_DICTIONARY_NOT_LOADED, data.dictionary)});

  std::unique_ptr<OutputFile> ticker;
  if (request.ticker) {
    read.data.font = DataPathsOf(exePath, theApp.m_strFontFile).font;
    if (auto refused = RefuseTicker(*request.ticker, read, request.out)) return Refuse(*refused);
    std::string error;
    ticker = OutputFile::Open(*request.ticker, error);
    if (!ticker) return Refuse({kTickerUnwritable, AfxFormatString2(IDS_RENDER_CANNOT_WRITE_TICKER, *request.ticker, error)});
  }

  if (request.speed) theApp.m_nSpeed = *request.speed;
  if (request.readByWord) theApp.m_bReadByWord = *request.readByWord;
  const std::vector<std::string> names = request.pinyin ? SyllableNames(data.dictionary) : std::vector<std::string>{};
  const std::vector<std::string>* pinyin = request.pinyin ? &names : nullptr;
  std::string printFailure;
  if (byLine) {
    if (auto refused = ReadAloudLines(theApp, view, data.bank, request.quiet, pinyin, printFailure))
      return Refuse(*refused);
  } else {
    CopyPath(theApp.m_szCurrentFile, AfxFullPath(text.c_str()));
    view->SendMessage(WM_COMMAND, ID_SPEAK_PLAY);
    if (!view->IsNarrating()) return Refuse({kDataUnusable, AfxFormatString1(IDS_RENDER_BANK_NOT_OPENED, data.bank)});
    if (output)
      Narrate(view, request.quiet);
    else
      printFailure = ReadAloud(view, request.quiet, pinyin);
  }
  // The reading was broken off where memory ran out; what it wrote is dropped.
  if (AfxBadAllocReported()) return Refuse({kNotStarted, LoadString(IDS_RENDER_OUT_OF_MEMORY)});
  if (view->BankEndedEarly()) return Refuse({kDataUnusable, AfxFormatString1(IDS_BANK_ENDED_EARLY, data.bank)});

  if (ticker) {
    if (auto refused = SaveTicker(view, *request.ticker, *ticker)) return Refuse(*refused);
  }
  std::string error;
  if (output && !output->Finish(error))
    return Refuse({kOutputUnwritable, AfxFormatString2(IDS_RENDER_CANNOT_WRITE, OutputName(*request.out), error)});
  if (!printFailure.empty()) return Refuse({kOutputUnwritable, CannotWriteStandardOutput(printFailure)});
  return kRendered;
}

// Formatted before the run, so that no allocation is needed to say it.
std::string g_outOfMemoryLine;

int ReportOutOfMemory() {
  std::fputs(g_outOfMemoryLine.c_str(), stderr);
  return kNotStarted;
}

// A failed allocation no handler takes, on a thread of the sound's own, ends
// the run as one in the reading does; anything else still aborts.
[[noreturn]] void EndUncaught() {
  try {
    if (const std::exception_ptr uncaught = std::current_exception()) std::rethrow_exception(uncaught);
  } catch (const std::bad_alloc&) {
    RemoveOutputTemporaries();
    std::_Exit(ReportOutOfMemory());
  } catch (...) {
  }
  std::abort();
}

// Out of memory outside any message (starting up, between messages, making
// a thread): the run's files are undone as the stack unwinds; the toolkit,
// which the failure may have left half done, is not taken down.
int RenderReportingOutOfMemory(const RenderRequest& request, const ClosedStandardStreams& closed) {
  try {
    return Render(request, closed);
  } catch (const std::bad_alloc&) {
    const int status = ReportOutOfMemory();
    std::fflush(nullptr);
    std::_Exit(status);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything opens a file, which would take a closed stream's number.
  const ClosedStandardStreams closed = HoldStandardStreams();
  // The help and the messages in the desktop's language, as the program's.
  if (DesktopUsesSimplifiedChinese()) AfxUseSimplifiedChinese(true);
  RenderRequest request;
  if (const auto status = ReadCommandLine(argc, argv, request)) return *status;
  g_program = request.program;
  g_outOfMemoryLine = g_program + ": " + LoadString(IDS_RENDER_OUT_OF_MEMORY) + "\n";
  std::set_terminate(EndUncaught);
  const int status = AfxHeadlessMain(argv[0], [&] { return RenderReportingOutOfMemory(request, closed); });
  // Cancelled by Ctrl-C: it ends as the signal ends a program, for the shell.
  if (AfxSignalArrived()) std::raise(SIGINT);
  return status;
}
