// The whole program started offscreen in a temporary program folder with a
// temporary profile directory, message boxes recorded instead of shown.
#pragma once

#include <QColor>
#include <memory>
#include <string>
#include <vector>

#include "app/speak_app.h"
#include "platform/framework/message_box.h"
#include "support/temp_dir.h"

class CMainFrame;
class CSpeakView;

// The QApplication every GUI test needs, made once per test program.
void EnsureToolkit();

// The window colour the fixture gives the desktop: not white, so that what
// the system erases can be told from paper.
inline const QColor kFixtureWindowColour(0xC0, 0xD8, 0xF0);

struct RecordedBox {
  MessageBoxCall call;
  bool mainWindowVisible;  // whether the main window was on screen when it came
};

class AppFixture {
 public:
  // The program folder starts empty; put data files there before Start().
  AppFixture();
  ~AppFixture();

  TempDir temp;
  // A folder for the executable, defaulting to <temp>/bin.
  std::string exeDir;

  void PutFile(const std::string& name, std::string_view bytes) const;
  // A dictionary of one line and a full 87-row font, for a ready reader.
  void PutMinimalData() const;

  // Works out the framework values for exeDir/speak and runs InitInstance.
  void Start();
  // Delivers everything posted, the paints that wait for an idle loop too.
  static void Settle();

  CSpeakApp& app() { return *app_; }
  CMainFrame* frame() const;
  CSpeakView* view() const;

  std::vector<RecordedBox> boxes;

 private:
  std::unique_ptr<CSpeakApp> app_;
  std::string oldCwd_;
};
