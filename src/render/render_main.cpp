// speak-render: the program's own start-up and reading engine, run with no
// window, its sound written to a wave file instead of played.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/speak_app.h"
#include "frame/main_frame.h"
#include "platform/framework/afx_ids.h"
#include "platform/framework/headless.h"
#include "platform/framework/message_box.h"
#include "platform/gdi/client_area_image.h"
#include "platform/media/wave_file_recorder.h"
#include "platform/system/fixed_path.h"
#include "platform/system/module_path.h"
#include "platform/system/progress_bar.h"
#include "platform/system/tick_count.h"
#include "reader/sound_file_name.h"
#include "reader/speak_view.h"
#include "render/render_command_line.h"
#include "res/resource.h"

CSpeakApp theApp;

namespace {

int Refuse(int status, const std::string& message) {
  std::fprintf(stderr, "speak-render: %s\n", message.c_str());
  return status;
}

// Nobody could answer a box here: it is reported instead.
int ReportBox(const MessageBoxCall& call) {
  std::fprintf(stderr, "speak-render: %s: %s\n", call.caption.c_str(), call.text.c_str());
  return IDOK;
}

// Empty when path opens for reading; else why not. A directory opens but
// reads nothing, so it counts as unreadable.
std::string WhyUnreadable(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return std::strerror(EISDIR);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::strerror(errno);
  std::fclose(file);
  return {};
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ignored;
  return std::filesystem::equivalent(a, b, ignored);
}

bool Narrating(const CSpeakView* view) { return view->m_fileText.m_hFile != CFile::hFileNull; }

int Render(const RenderRequest& request) {
  const std::string& text = request.text;
  // The array keeps a terminating zero.
  if (text.size() >= sizeof theApp.m_szCurrentFile) return Refuse(kTextRefused, "Path too long: " + text);
  if (IsSoundFile(text))
    return Refuse(kTextRefused,
                  text + " is a sound file (its path holds \".wav\"): it would be played whole");
  if (const std::string why = WhyUnreadable(text); !why.empty())
    return Refuse(kTextRefused, "Cannot read " + text + ": " + why);

  // The data files of the speak in this program's folder, named as it names them.
  const std::string exePath = std::filesystem::path(GetModuleFileName()).parent_path().string() + "/speak";
  const std::string dictionary = ReplaceExtension(exePath, ".GB");
  const std::string bank = ReplaceExtension(exePath, ".WAV");
  if (bank.size() >= sizeof theApp.m_szBankPath) return Refuse(kDataUnusable, "Path too long: " + bank);
  // The bank's path is sent to the sound device inside double quotes.
  if (bank.find('"') != std::string::npos)
    return Refuse(kDataUnusable,
                  "A double quote in the voice bank's path cannot be sent to the sound device: " + bank);
  if (const std::string why = WhyUnreadable(dictionary); !why.empty())
    return Refuse(kDataUnusable, "No dictionary: " + dictionary + ": " + why);
  const auto format = RecordingFormatOf(bank);
  if (!format) return Refuse(kDataUnusable, "No voice bank: " + bank + " is missing or not a PCM wave file");

  for (const auto& [path, what] :
       {std::pair{text, "the text"}, {dictionary, "the dictionary"}, {bank, "the voice bank"}}) {
    if (SameFile(request.out, path))
      return Refuse(kOutputUnwritable, request.out + " is " + what + ": it would be overwritten");
  }
  std::string error;
  const auto recorder = WaveFileRecorder::Create(request.out, *format, error);
  if (!recorder) return Refuse(kOutputUnwritable, "Cannot write " + request.out + ": " + error);
  const ScopedTickSource clock(recorder.get());

  SetMessageBoxHook(ReportBox);
  AfxWinInit(&theApp, exePath);
  theApp.m_nCmdShow = SW_HIDE;
  theApp.InitInstance();
  // Nothing of this run is remembered.
  theApp.m_pRecentFileList.reset();
  auto* frame = dynamic_cast<CMainFrame*>(theApp.m_pMainWnd);
  auto* view = frame != nullptr ? dynamic_cast<CSpeakView*>(frame->GetActiveView()) : nullptr;
  if (view == nullptr || view->m_lpDict == nullptr)
    return Refuse(kDataUnusable, "No dictionary: " + dictionary + " could not be loaded");
  AfxLayOutHidden(frame);

  CopyPath(theApp.m_szCurrentFile, text);
  view->SendMessage(WM_COMMAND, ID_SPEAK_PLAY);
  if (!Narrating(view)) return Refuse(kDataUnusable, "No voice bank: " + bank + " could not be opened");
  ProgressBar progress(view->m_fileText.GetLength());
  AfxRunMessageLoopUntil([view] { return !Narrating(view); },
                         [&] {
                           if (Narrating(view)) progress.Show(view->m_fileText.Seek(0, CFile::current));
                         });
  progress.Finish();

  if (request.ticker && !AfxSaveClientArea(view, request.ticker->c_str()))
    return Refuse(kTickerUnwritable, "Cannot write the ticker image " + *request.ticker);
  if (!recorder->Close(error)) return Refuse(kOutputUnwritable, "Cannot write " + request.out + ": " + error);
  return kRendered;
}

}  // namespace

int main(int argc, char** argv) {
  RenderRequest request;
  if (const auto status = ReadCommandLine(argc, argv, request)) return *status;
  return AfxHeadlessMain(argv[0], [&] { return Render(request); });
}
