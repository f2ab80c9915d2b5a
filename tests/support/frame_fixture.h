// The main window under test: a gtest fixture that starts an application
// object (the program's or a stand-in) with the shipped data files in a
// temporary program directory, a temporary XDG_CONFIG_HOME, and message
// boxes and Open dialogs answered through their seams; with helpers that
// open menus and read the status bar.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/message_box.h"
#include "platform/framework/file_dialog.h"

// Shows a recorded box in test failures.
inline void PrintTo(const MessageBoxCall& box, std::ostream* out) {
  *out << "box \"" << box.text << "\" captioned \"" << box.caption << "\"";
}

class CFrameWnd;
class CStatusBar;
class CWinApp;
class QAction;
class QMainWindow;
class QMenu;
class QWidget;

// Lets the toolkit deliver what is queued, deferred deletions included.
void ProcessEvents();

// Runs trigger, which is expected to open a modal dialog; act is called
// with that dialog from inside its loop and must end it. FALSE when no
// modal dialog showed up within a few seconds.
bool WithModal(const std::function<void()>& trigger, const std::function<void(QWidget*)>& act);

class FrameFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Constructs the application object with makeApp, works out the framework
  // values for <programDir>/speak and runs InitInstance.
  void StartApp(const std::function<CWinApp*()>& makeApp);
  // The same with the program's own application object.
  void StartSpeak();

  CFrameWnd* Frame() const;
  QMainWindow* FrameWidgetOf() const;
  std::string StatusText() const;

  // Popup n of the menu bar (0 File, 1 Help).
  QMenu* Popup(int n) const;
  // Opens popup n as a click on its title does; what it then holds, "-"
  // for a separator.
  std::vector<std::string> OpenPopup(int n) const;
  // The action of the open popup n whose text, before its key, is text, or nullptr.
  QAction* Item(int n, const std::string& text) const;
  // Moves the mouse over action (a separator too) in its popup.
  void Hover(QMenu* popup, QAction* action) const;
  // File > Open..., the dialog answering answer (nullopt: cancelled).
  void Choose(std::optional<std::string> answer);

  std::filesystem::path root;        // everything the test made lives below; the current directory
  std::filesystem::path programDir;  // the executable's directory
  std::filesystem::path configDir;   // XDG_CONFIG_HOME

  std::vector<MessageBoxCall> boxes;
  // Answers for the Open dialog, in order; a missing answer cancels.
  std::deque<std::optional<std::string>> openAnswers;
  std::vector<OpenFileRequest> openRequests;
  std::vector<std::string> statusWhenOpenAsked;  // the message pane as the dialog came up

  std::unique_ptr<CWinApp> app;

 private:
  std::filesystem::path startDirectory_;
};
