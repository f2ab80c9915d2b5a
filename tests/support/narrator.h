// The whole program reading texts on the fake sound output and a fake clock:
// notices move it on only when a test lets a unit finish.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "display/ticker_sizes.h"
#include "platform/media/fake_audio_output.h"
#include "support/app_fixture.h"
#include "support/fake_clock.h"

// X0..X2 speak units 0..2; X3 is syllable 3 of a three-unit bank; STOP is
// not in the dictionary.
#define X0 "\xB0\xA1"
#define X1 "\xB0\xA2"
#define X2 "\xB0\xA3"
#define X3 "\xB0\xA4"
#define STOP "\xA1\xA3"

inline const std::string kNarratorDictionary = "a1 " X0 "\r\na2 " X1 "\r\na3 " X2 "\r\na4 " X3 "\r\n";

struct Heard {
  int unit;
  DWORD waitedBefore;  // pause waited out just before this unit started
  bool operator==(const Heard&) const = default;
};

void PrintTo(const Heard& h, std::ostream* os);

class Narrator {
 public:
  explicit Narrator(std::size_t bankBytes = 3 * 3200, const std::string& font = std::string(kFontRows * kFontRowBytes, '\0'),
                    const std::string& dictionary = kNarratorDictionary, const std::string& profile = "");

  CSpeakView* view() const;
  bool Narrating() const;

  // Makes text the file Play acts on.
  void Choose(const std::string& text, const std::string& name = "text.GB");
  void Send(UINT command);
  // Delivers notices (and the paints waiting for an idle loop) until the
  // narration has a unit playing, is paused or has ended.
  void Settle();
  // Lets the unit playing end; its notice runs the next step.
  void FinishUnit();
  void Play(const std::string& text);
  // Plays text to its end, calling during(k) while unit k plays.
  void Narrate(const std::string& text, const std::function<void(std::size_t)>& during = {});

  // How far the ticker's pixels have moved since PutMarker().
  int Scrolled() const;
  void PutMarker();

  AppFixture f;
  FakeAudioOutput output;
  FakeClock clock;
  RECT client{};  // the view's client area at the start
  std::vector<Heard> heard;

 private:
  void Record();
  DWORD waitedSoFar_ = 0;
};
