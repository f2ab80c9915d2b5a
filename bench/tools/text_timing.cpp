// Times the reading engine on large texts, set up hidden as speak-render
// does, on the fake sound output (a unit plays only when told):
//   first-syllable: Play to the first syllable's play command, for 10 MB of
//     GB2312, of simplified UTF-8 and of traditional UTF-8 text, in turns;
//   silent-run: a text opening with 1.9 MB of ASCII: the longest pass of the
//     message loop (one reading step), and Play to the end of the narration
//     when Cancel is given at the first pass that finds the run begun.
// Prints min / median / max over the rounds.
//
// Usage: text_timing APP_DIR first-syllable|silent-run [ROUNDS]
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/speak_app.h"
#include "frame/main_frame.h"
#include "platform/framework/afx_ids.h"
#include "platform/framework/headless.h"
#include "platform/media/fake_audio_output.h"
#include "platform/system/iconv_stream.h"
#include "reader/speak_view.h"
#include "res/resource.h"

CSpeakApp theApp;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A passage of ordinary prose in traditional characters and the same in simplified.
const char* kTraditional =
    "這個國家的歷史很長，們說話的時候總是很乾淨。學習語言需要時間，"
    "讀書寫字都要認真。從前有一座山，山裡有一座廟，廟裡有個老和尚在講故事。\n";
const char* kSimplified =
    "这个国家的历史很长，们说话的时候总是很干净。学习语言需要时间，"
    "读书写字都要认真。从前有一座山，山里有一座庙，庙里有个老和尚在讲故事。\n";

std::string Repeated(const std::string& piece, std::size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += piece;
  return text;
}

std::string ToGb2312(const std::string& utf8) {
  IconvStream stream("GB2312", "UTF-8");
  std::string out;
  stream.Convert(utf8, out, [](std::string_view, std::string&) -> std::size_t {
    std::fprintf(stderr, "text_timing: the simplified passage is not GB2312\n");
    std::exit(1);
  });
  return out;
}

void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

void Stats(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-34s min %9.2f  median %9.2f  max %9.2f ms  (%zu runs)\n", what, ms.front(),
              ms[ms.size() / 2], ms.back(), ms.size());
}

double Median(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

struct Reader {
  CSpeakView* view;
  FakeAudioOutput& output;

  void Play(const std::string& path) {
    std::strcpy(theApp.m_szCurrentFile, path.c_str());
    view->SendMessage(WM_COMMAND, ID_SPEAK_PLAY);
  }
  // Cancelled, and its unit let finish: the narration ends.
  void End() {
    view->SendMessage(WM_COMMAND, ID_SPEAK_CANCEL);
    AfxRunMessageLoopUntil(
        [&] {
          output.CompleteNext();
          return !view->IsNarrating();
        },
        [] {});
  }
};

int FirstSyllable(Reader& reader, const std::filesystem::path& dir, int rounds) {
  const std::size_t bytes = 10 * 1000 * 1000;
  const std::map<std::string, std::string> texts = {
      {"GB2312", ToGb2312(Repeated(kSimplified, bytes * 3 / 2))},
      {"simplified UTF-8", Repeated(kSimplified, bytes)},
      {"traditional UTF-8", Repeated(kTraditional, bytes)},
  };
  std::map<std::string, std::vector<double>> times;
  for (const auto& [name, text] : texts) Write(dir / name, text);
  for (int round = 0; round < rounds; ++round) {
    for (const auto& [name, text] : texts) {
      const std::size_t before = reader.output.Segments().size();
      const auto start = Clock::now();
      reader.Play(dir / name);
      AfxRunMessageLoopUntil(
          [&] { return reader.output.Segments().size() > before || !reader.view->IsNarrating(); }, [] {});
      times[name].push_back(Ms(Clock::now() - start));
      if (reader.output.Segments().size() == before) {
        std::fprintf(stderr, "text_timing: %s gave no syllable\n", name.c_str());
        return 1;
      }
      reader.End();
    }
  }
  for (const auto& [name, text] : texts) {
    const std::string what = name + " (" + std::to_string(text.size() / 1000) + " kB)";
    Stats(what.c_str(), times[name]);
  }
  std::printf("median ratio traditional / GB2312: %.1f\n",
              Median(times["traditional UTF-8"]) / Median(times["GB2312"]));
  return 0;
}

int SilentRun(Reader& reader, const std::filesystem::path& dir, int rounds) {
  // An ASCII run of 1.9 MB, then one syllable.
  Write(dir / "ascii.txt",
        Repeated("The quick brown fox jumps over the lazy dog.\n", 1'900'000) + ToGb2312("中"));
  std::vector<double> longestPass, playToEnd;
  for (int round = 0; round < rounds; ++round) {
    const auto played = Clock::now();
    reader.Play(dir / "ascii.txt");
    // One pass of the toolkit's loop, as the window gets them.
    double longest = 0;
    bool cancelled = false;
    while (reader.view->IsNarrating()) {
      const auto start = Clock::now();
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      const auto now = Clock::now();
      longest = std::max(longest, Ms(now - start));
      if (!cancelled && reader.view->m_fileText.Seek(0, CFile::current) > 0) {
        reader.view->SendMessage(WM_COMMAND, ID_SPEAK_CANCEL);
        cancelled = true;
      }
      reader.output.CompleteNext();
    }
    playToEnd.push_back(Ms(Clock::now() - played));
    longestPass.push_back(longest);
  }
  Stats("longest pass of the message loop", longestPass);
  Stats("Play, Cancel, end of the narration", playToEnd);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s APP_DIR first-syllable|silent-run [ROUNDS]\n", argv[0]);
    return 2;
  }
  const std::string appDir = argv[1], mode = argv[2];
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 7;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("text-timing-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const int status = AfxHeadlessMain(argv[0], [&] {
    FakeAudioOutput output;
    AfxWinInit(&theApp, appDir + "/speak");
    theApp.m_nCmdShow = SW_HIDE;
    theApp.InitInstance();
    theApp.m_pRecentFileList.reset();
    auto* frame = dynamic_cast<CMainFrame*>(theApp.m_pMainWnd);
    if (frame == nullptr) return 1;
    AfxLayOutHidden(frame);
    Reader reader{dynamic_cast<CSpeakView*>(frame->GetActiveView()), output};
    if (reader.view == nullptr || reader.view->m_lpDict == nullptr) return 1;
    return mode == "first-syllable" ? FirstSyllable(reader, dir, rounds) : SilentRun(reader, dir, rounds);
  });
  std::filesystem::remove_all(dir);
  return status;
}
