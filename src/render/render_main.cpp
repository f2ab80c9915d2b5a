// speak-render: the program's own start-up and reading engine, run with no
// window, its sound played on the sound output with each character printed,
// or written to a sound file instead.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/speak_app.h"
#include "display/ticker_sizes.h"
#include "platform/framework/afx_ids.h"
#include "platform/framework/client_area_image.h"
#include "platform/framework/headless.h"
#include "platform/framework/message_box.h"
#include "platform/media/mmsystem.h"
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

std::string OutputName(const std::string& out) { return out == kStandardStream ? "standard output" : out; }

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
  std::string error = "the ticker has no pixels";
  errno = 0;
  if (png && !WriteAll(file.Descriptor(), *png)) error = std::strerror(errno != 0 ? errno : ENOSPC);
  else if (png && file.Finish(error)) return std::nullopt;
  return Refusal{kTickerUnwritable, "Cannot write the ticker image " + ticker + ": " + error};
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
  if (read.fromStandardInput && closed.input) return Refuse({kTextRefused, "Cannot read standard input: it is closed"});
  // Read aloud, standard input is read as it arrives; written, to its end first.
  const bool byLine = read.fromStandardInput && !request.out;
  if (!byLine && (request.textArgument || read.fromStandardInput)) {
    const std::string what = request.textArgument ? "the text" : "standard input";
    std::string error;
    copy = PrivateTempFile::Create(error);
    if (copy) error = CopyText(request, *copy);
    if (!error.empty()) return Refuse({kTextRefused, "Cannot read " + what + ": " + error});
    text = copy->Path();
  }
  if (!byLine) {
    if (auto refused = RefuseText(text)) return Refuse(*refused);
  }
  if (auto refused = RefuseData(data)) return Refuse(*refused);
  const auto format = RecordingFormatOf(data.bank);
  if (!format)
    return Refuse({kDataUnusable, "No voice bank: " + data.bank + " is not a PCM wave file of 1000 to 384000 Hz"});

  // With no OUT the real clock and the sound output stand.
  std::optional<RenderOutput> output;
  if (request.out) {
    const std::string& out = *request.out;
    if (out == kStandardStream && closed.output)
      return Refuse({kOutputUnwritable, "Cannot write standard output: it is closed"});
    if (out != kStandardStream) {
      if (auto refused = RefuseOutput(out, read, request.force)) return Refuse(*refused);
    }
    std::string error;
    // Before the start-up, the profile's speed is not known: at most the slowest.
    output = OpenRenderOutput(out, *format, SoundBytesAtMost(text, *format, request.speed.value_or(kSlowestSpeed)),
                              error);
    if (!output) return Refuse({kOutputUnwritable, "Cannot write " + OutputName(out) + ": " + error});
  }
  const ScopedTickSource clock(output ? output->recorder.get() : nullptr);

  SetMessageBoxHook(ReportBox);
  CSpeakView* view = StartHidden(theApp, exePath);
  if (view == nullptr) return Refuse({kNotStarted, "The reader could not be set up"});
  if (view->m_lpDict == nullptr)
    return Refuse({kDataUnusable, "No dictionary: " + data.dictionary + " could not be loaded"});

  std::unique_ptr<OutputFile> ticker;
  if (request.ticker) {
    read.data.font = DataPathsOf(exePath, theApp.m_strFontFile).font;
    if (auto refused = RefuseTicker(*request.ticker, read, request.out)) return Refuse(*refused);
    std::string error;
    ticker = OutputFile::Open(*request.ticker, error);
    if (!ticker) return Refuse({kTickerUnwritable, "Cannot write the ticker image " + *request.ticker + ": " + error});
  }

  if (request.speed) theApp.m_nSpeed = *request.speed;
  if (request.readByWord) theApp.m_bReadByWord = *request.readByWord;
  const std::vector<std::string> names = request.pinyin ? SyllableNames(data.dictionary) : std::vector<std::string>{};
  const std::vector<std::string>* pinyin = request.pinyin ? &names : nullptr;
  std::string printFailure;
  if (byLine) {
    if (auto refused = ReadAloudLines(theApp, view, data.bank, pinyin, printFailure)) return Refuse(*refused);
  } else {
    CopyPath(theApp.m_szCurrentFile, AfxFullPath(text.c_str()));
    view->SendMessage(WM_COMMAND, ID_SPEAK_PLAY);
    if (!view->IsNarrating()) return Refuse({kDataUnusable, "No voice bank: " + data.bank + " could not be opened"});
    if (output)
      Narrate(view);
    else
      printFailure = ReadAloud(view, pinyin);
  }
  // The reading was broken off where memory ran out; what it wrote is dropped.
  if (AfxBadAllocReported()) return Refuse({kNotStarted, "Out of memory: the reading was ended"});
  if (view->BankEndedEarly()) return Refuse({kDataUnusable, "The voice bank ended early: " + data.bank});

  if (ticker) {
    if (auto refused = SaveTicker(view, *request.ticker, *ticker)) return Refuse(*refused);
  }
  std::string error;
  if (output && !output->Finish(error))
    return Refuse({kOutputUnwritable, "Cannot write " + OutputName(*request.out) + ": " + error});
  if (!printFailure.empty()) return Refuse({kOutputUnwritable, "Cannot write standard output: " + printFailure});
  return kRendered;
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything opens a file, which would take a closed stream's number.
  const ClosedStandardStreams closed = HoldStandardStreams();
  RenderRequest request;
  if (const auto status = ReadCommandLine(argc, argv, request)) return *status;
  g_program = request.program;
  const int status = AfxHeadlessMain(argv[0], [&] { return Render(request, closed); });
  // Cancelled by Ctrl-C: it ends as the signal ends a program, for the shell.
  if (AfxSignalArrived()) std::raise(SIGINT);
  return status;
}
