// A running Salvoren Speak, offscreen, in a temporary directory of its own:
// the executable's directory, the current directory and the profile
// directory. Message boxes are recorded instead of shown.
#pragma once

#include <QColor>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/speak_app.h"
#include "platform/framework/message_box.h"

class CFrameWnd;
class CSpeakView;

// The window colour the fixture gives the desktop: not white, so that what
// the system erases can be told from paper.
inline const QColor kFixtureWindowColour(0xC0, 0xD8, 0xF0);

struct AppFiles {
  // speak.GB beside the executable; nullopt: missing.
  std::optional<std::string> dictionary = std::string("ab \xB0\xA1\r\n");
  // The glyph font under its default name in the current directory; nullopt: missing.
  std::optional<std::string> font;
  // Anything else, made in the directory before start-up.
  std::function<void(const std::string& dir)> prepare;
};

class AppFixture {
 public:
  explicit AppFixture(const AppFiles& files = {});
  ~AppFixture();
  AppFixture(const AppFixture&) = delete;
  AppFixture& operator=(const AppFixture&) = delete;

  CSpeakApp& App() { return *app_; }
  CFrameWnd* Frame() const;
  CSpeakView* View() const;
  const std::string& Dir() const { return dir_; }
  const std::vector<MessageBoxCall>& MessageBoxes() const { return boxes_; }

  // Delivers everything posted, the paints that wait for an idle loop too.
  static void Settle();

 private:
  std::string dir_;
  std::string previousDir_;
  std::vector<MessageBoxCall> boxes_;
  std::unique_ptr<CSpeakApp> app_;
};
