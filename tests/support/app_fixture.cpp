#include "support/app_fixture.h"

#include <QApplication>
#include <QPalette>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/framework/frame_wnd.h"
#include "platform/framework/win_app.h"
#include "reader/speak_view.h"

namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One toolkit for the whole test program, as Qt allows.
void StartToolkit(const std::string& runtimeDir) {
  if (QApplication::instance() != nullptr) return;
  if (std::getenv("XDG_RUNTIME_DIR") == nullptr) setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
  static int argc = 1;
  static char name[] = "speak_test";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

}  // namespace

AppFixture::AppFixture(const AppFiles& files) {
  // Short, because the program keeps its paths in 80-character arrays.
  char pattern[] = "/tmp/speak-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  std::filesystem::create_directory(dir_ + "/config");
  std::filesystem::create_directory(dir_ + "/runtime");
  std::filesystem::permissions(dir_ + "/runtime", std::filesystem::perms::owner_all);
  setenv("XDG_CONFIG_HOME", (dir_ + "/config").c_str(), 1);
  if (files.dictionary) WriteFile(dir_ + "/speak.GB", *files.dictionary);
  if (files.font) WriteFile(dir_ + "/song16.fon", *files.font);
  if (files.prepare) files.prepare(dir_);

  previousDir_ = std::filesystem::current_path();
  std::filesystem::current_path(dir_);

  StartToolkit(dir_ + "/runtime");
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::Base, kFixtureWindowColour);
  QApplication::setPalette(palette);
  SetMessageBoxHook([this](const MessageBoxCall& call) {
    boxes_.push_back(call);
    return IDOK;
  });

  app_ = std::make_unique<CSpeakApp>();
  AfxWinInit(app_.get(), dir_ + "/speak");
  app_->InitInstance();
  Settle();
}

AppFixture::~AppFixture() {
  app_.reset();
  Settle();
  SetMessageBoxHook({});
  std::filesystem::current_path(previousDir_);
  std::filesystem::remove_all(dir_);
}

CFrameWnd* AppFixture::Frame() const { return dynamic_cast<CFrameWnd*>(app_->m_pMainWnd); }

CSpeakView* AppFixture::View() const {
  CFrameWnd* frame = Frame();
  return frame != nullptr ? dynamic_cast<CSpeakView*>(frame->GetActiveView()) : nullptr;
}

void AppFixture::Settle() {
  // Each round may post more: a resize posts a paint, a paint a repaint.
  for (int round = 0; round < 4; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}
