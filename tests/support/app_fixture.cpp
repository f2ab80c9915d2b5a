/*
 * Boots the program inside a private folder and hands tests its frame and view. The constructor
 * redirects the profile directory, the current directory and message boxes before it builds the
 * application object; tests then add data files, and Start() initialises the framework and drains
 * the event queue. The frame and view are looked up afresh at each call, so both are null while
 * there is no main window.
 */
#include "support/app_fixture.h"

#include <QApplication>
#include <QPalette>
#include <cstdlib>
#include <filesystem>

#include "display/ticker_sizes.h"
#include "frame/main_frame.h"
#include "reader/speak_view.h"

void EnsureToolkit() {
  if (QApplication::instance() != nullptr) return;
  // QApplication keeps using argc and argv for as long as it lives, so they are static.
  static int argc = 1;
  static char name[] = "speak-test";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::Base, kFixtureWindowColour);
  QApplication::setPalette(palette);
}

AppFixture::AppFixture() : exeDir(temp / "bin") {
  EnsureToolkit();
  std::filesystem::create_directories(exeDir);
  ::setenv("XDG_CONFIG_HOME", (temp / "config").c_str(), 1);
  oldCwd_ = std::filesystem::current_path().string();
  std::filesystem::current_path(exeDir);
  SetMessageBoxHook([this](const MessageBoxCall& call) {
    const CWinApp* app = AfxGetApp();
    const bool visible = app != nullptr && app->m_pMainWnd != nullptr && app->m_pMainWnd->IsWindowVisible();
    boxes.push_back({call, visible});
    return IDOK;
  });
  app_ = std::make_unique<CSpeakApp>();
}

AppFixture::~AppFixture() {
  // Destroyed while the hook is still set, so that a box raised on the way out is recorded too.
  app_.reset();
  Settle();
  SetMessageBoxHook(nullptr);
  std::filesystem::current_path(oldCwd_);
}

void AppFixture::PutFile(const std::string& name, std::string_view bytes) const {
  WriteFile(exeDir + "/" + name, bytes);
}

void AppFixture::PutMinimalData() const {
  PutFile("speak.GB", "a1 \xB0\xA1\r\n");
  PutFile("song16.fon", std::string(kFontRows * kFontRowBytes, '\0'));
}

void AppFixture::Start() {
  AfxWinInit(app_.get(), exeDir + "/speak");
  app_->InitInstance();
  Settle();
}

void AppFixture::Settle() {
  // Each round may post more: a resize posts a paint, a paint a repaint.
  for (int round = 0; round < 4; ++round) {
    QCoreApplication::sendPostedEvents();
    // Named by type because processEvents() does not deliver deferred deletions outside a running
    // event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

CMainFrame* AppFixture::frame() const { return dynamic_cast<CMainFrame*>(app_->m_pMainWnd); }

CSpeakView* AppFixture::view() const {
  CMainFrame* f = frame();
  return f != nullptr ? dynamic_cast<CSpeakView*>(f->GetActiveView()) : nullptr;
}
