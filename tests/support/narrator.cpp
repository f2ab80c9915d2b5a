/*
 * Steps a narration one sound unit at a time and logs what was heard. The constructor writes the
 * profile, dictionary, font and sound bank before starting the program. Play() sends the command,
 * then each FinishUnit() completes the pending unit, waits for the program's reaction and records
 * the new segments with the pause the fake clock counted before them.
 */
#include "support/narrator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/framework/native_window.h"
#include "reader/reading_globals.h"
#include "reader/speak_view.h"
#include "res/resource.h"
#include "support/deliver_until.h"
#include "support/wave_writer.h"

void PrintTo(const Heard& h, std::ostream* os) { *os << "{unit " << h.unit << ", waited " << h.waitedBefore << "}"; }

Narrator::Narrator(std::size_t bankBytes, const std::string& font, const std::string& dictionary,
                   const std::string& profile) {
  if (!profile.empty()) {
    std::filesystem::create_directories(f.temp / "config/salvoren-speak");
    WriteFile(f.temp / "config/salvoren-speak/speak.INI", profile);
  }
  f.PutFile("speak.GB", dictionary);
  f.PutFile("song16.fon", font);
  WriteUnitBank(f.exeDir + "/speak.WAV", bankBytes);
  // This global outlives a Narrator, so a value from an earlier one is cleared before the program
  // starts.
  g_dwPauseStart = 0;
  f.Start();
  const QImage& pixels = view()->m_pNative->surface->Image();
  client = RECT{0, 0, pixels.width(), pixels.height()};
}

CSpeakView* Narrator::view() const { return f.view(); }

bool Narrator::Narrating() const { return view()->IsNarrating(); }

void Narrator::Choose(const std::string& text, const std::string& name) {
  WriteFile(f.exeDir + "/" + name, text);
  std::strcpy(f.app().m_szCurrentFile, (f.exeDir + "/" + name).c_str());
}

void Narrator::Send(UINT command) { view()->SendMessage(WM_COMMAND, command); }

void Narrator::Settle() {
  DeliverUntil([this] { return !Narrating() || view()->IsPaused() || output.PendingCount() != 0; });
  AppFixture::Settle();
}

void Narrator::FinishUnit() {
  ASSERT_TRUE(output.CompleteNext());
  Settle();
  Record();
}

void Narrator::Play(const std::string& text) {
  Choose(text);
  Send(ID_SPEAK_PLAY);
  Settle();
  Record();
}

void Narrator::Narrate(const std::string& text, const std::function<void(std::size_t)>& during) {
  Play(text);
  // The cap of 100 units keeps a narration that never ends from hanging the test.
  for (std::size_t k = 0; Narrating() && k < 100; ++k) {
    if (during) during(k);
    FinishUnit();
  }
}

int Narrator::Scrolled() const {
  const QImage& image = view()->m_pNative->surface->Image();
  // With the marker put at x = 299 and found again at x = 291 the result is 8; -1 means no red
  // pixel is left in the top row.
  for (int x = client.right - 1; x >= 0; --x)
    if (image.pixelColor(x, 0) == QColor(Qt::red)) return client.right - 1 - x;
  return -1;
}

void Narrator::PutMarker() {
  // A marker at the right edge, above the glyph rows, moves with the line.
  view()->m_pNative->surface->Image().setPixelColor(client.right - 1, 0, Qt::red);
}

void Narrator::Record() {
  const auto segments = output.Segments();
  // heard.size() is the index of the first segment not yet logged. A segment from byte 6400 is
  // unit 2; if several are new at once, the first takes the whole pause and the others get 0.
  while (heard.size() < segments.size()) {
    const auto& s = segments[heard.size()];
    EXPECT_EQ(s.toByte - s.fromByte, 3200u);
    heard.push_back({static_cast<int>(s.fromByte / 3200), clock.waited - waitedSoFar_});
    waitedSoFar_ = clock.waited;
  }
}
