/*
 * Sets up a fresh program folder for each test, starts an application object in it and drives its
 * menus through the real widgets. SetUp() copies the data files and installs hooks that record
 * message boxes and answer Open dialogs from a queue; StartApp() must follow before the helpers
 * have a window to work on. Helpers that look something up return null or empty text when the
 * frame, menu or item is absent. TearDown() destroys the application before it takes away the
 * hooks and the folder.
 */
#include "support/frame_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <cstdlib>
#include <unistd.h>

#include "app/speak_app.h"
#include "support/app_fixture.h"
#include "platform/framework/afx_ids.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/native_window.h"
#include "platform/framework/status_bar.h"
#include "platform/system/help_viewer.h"

void ProcessEvents() { AppFixture::Settle(); }

bool WithModal(const std::function<void()>& trigger, const std::function<void(QWidget*)>& act) {
  bool found = false;
  int tries = 0;
  // The timer goes on firing inside the dialog's own nested loop, which is how act gets its turn
  // while trigger() is still blocked.
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && !found) {
      found = true;
      // Stopped before act runs, since act may spin an event loop and must not be called a second
      // time.
      poll.stop();
      act(modal);
    } else if (++tries > 500) {
      // Reached on the 501st empty tick, about five seconds in; only the polling ends, trigger()
      // is not interrupted.
      poll.stop();
    }
  });
  poll.start();
  trigger();
  poll.stop();
  return found;
}

void FrameFixture::SetUp() {
  EnsureToolkit();
  // Short: the program keeps its data paths in 80 characters.
  static int serial = 0;
  root = std::filesystem::temp_directory_path() / ("sp" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
  // A leftover folder of the same name would make copy_file() below throw, as it refuses to
  // overwrite.
  std::filesystem::remove_all(root);
  programDir = root / "program";
  configDir = root / "config";
  std::filesystem::create_directories(programDir);
  std::filesystem::create_directories(configDir);
  for (const char* file : {"data/speak.GB", "data/speak.WAV", "data/THANKS.WAV", "data/song16.fon", "src/res/speak.HLP",
                           "src/res/speak.zh_CN.HLP"}) {
    const std::filesystem::path source = std::filesystem::path(SPEAK_SOURCE_DIR) / file;
    std::filesystem::copy_file(source, programDir / source.filename());
  }
  ::setenv("XDG_CONFIG_HOME", configDir.c_str(), 1);
  startDirectory_ = std::filesystem::current_path();
  std::filesystem::current_path(root);

  SetMessageBoxHook([this](const MessageBoxCall& call) {
    boxes.push_back(call);
    return IDOK;
  });
  SetOpenFileHook([this](const OpenFileRequest& request) -> std::optional<std::string> {
    openRequests.push_back(request);
    statusWhenOpenAsked.push_back(StatusText());
    // An empty queue and a queued nullopt both cancel the dialog, but the nullopt is used up by
    // it.
    if (openAnswers.empty()) return std::nullopt;
    std::optional<std::string> answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
  });
}

void FrameFixture::TearDown() {
  app.reset();
  WinHelp(nullptr, "", HELP_QUIT, 0);
  ProcessEvents();
  // Closing the main window ended the message loop, which leaves every
  // later modal loop to return at once; running the loop once clears that.
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  // The exit queued above ends this loop; without it exec() would keep waiting.
  QCoreApplication::exec();
  SetMessageBoxHook(nullptr);
  SetOpenFileHook(nullptr);
  // Leaves root before it is deleted, as it has been the current directory since SetUp().
  std::filesystem::current_path(startDirectory_);
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

void FrameFixture::StartApp(const std::function<CWinApp*()>& makeApp) {
  app.reset(makeApp());
  // A failed ASSERT returns from this function only, so the calling test carries on unless it
  // checks for a fatal failure.
  ASSERT_TRUE(AfxWinInit(app.get(), (programDir / "speak").string()));
  ASSERT_TRUE(app->InitInstance());
  ProcessEvents();
}

void FrameFixture::StartSpeak() {
  StartApp([] { return new CSpeakApp; });
}

CFrameWnd* FrameFixture::Frame() const { return app ? dynamic_cast<CFrameWnd*>(app->m_pMainWnd) : nullptr; }

QMainWindow* FrameFixture::FrameWidgetOf() const {
  CFrameWnd* frame = Frame();
  return frame != nullptr && frame->m_pNative ? qobject_cast<QMainWindow*>(frame->m_pNative->outer.data())
                                              : nullptr;
}

std::string FrameFixture::StatusText() const {
  CFrameWnd* frame = Frame();
  CStatusBar* bar = frame != nullptr ? frame->GetMessageBar() : nullptr;
  return bar != nullptr ? bar->GetPaneText(0) : std::string();
}

QMenu* FrameFixture::Popup(int n) const {
  QMainWindow* widget = FrameWidgetOf();
  if (widget == nullptr || n >= widget->menuBar()->actions().size()) return nullptr;
  return widget->menuBar()->actions()[n]->menu();
}

std::vector<std::string> FrameFixture::OpenPopup(int n) const {
  QMenu* popup = Popup(n);
  if (popup == nullptr) return {};
  // Unlike exec(), popup() returns at once; it also emits aboutToShow, so handlers can update the
  // items before they are read below.
  popup->popup(FrameWidgetOf()->mapToGlobal(QPoint(0, 0)));
  ProcessEvents();
  std::vector<std::string> texts;
  for (const QAction* action : popup->actions()) {
    if (action->isVisible()) texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
  }
  return texts;
}

QAction* FrameFixture::Item(int n, const std::string& text) const {
  QMenu* popup = Popup(n);
  if (popup == nullptr) return nullptr;
  // An item reading "&Open...\tCtrl+O" is matched by "&Open...": the key after the tab is dropped,
  // the ampersand is not.
  for (QAction* action : popup->actions())
    if (action->isVisible() && action->text().section('\t', 0, 0).toStdString() == text) return action;
  return nullptr;
}

void FrameFixture::Hover(QMenu* popup, QAction* action) const {
  const QPoint pos = popup->actionGeometry(action).center();
  QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(popup->mapToGlobal(pos)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(popup, &move);
}

void FrameFixture::Choose(std::optional<std::string> answer) {
  // Queued before the command is sent, because the hook takes the answer while the command is
  // running.
  openAnswers.push_back(std::move(answer));
  app->OnCmdMsg(ID_FILE_OPEN, FALSE);
  ProcessEvents();
}
