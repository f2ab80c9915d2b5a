// The reading loop driven by completion notices, on the fake sound output
// and a fake clock.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstring>
#include <functional>

#include "frame/main_frame.h"
#include "platform/framework/native_window.h"
#include "platform/media/fake_audio_output.h"
#include "platform/media/mmsystem.h"
#include "reader/reading_globals.h"
#include "reader/speak_view.h"
#include "res/resource.h"
#include "support/app_fixture.h"
#include "support/narrator.h"
#include "support/wave_writer.h"

namespace {

struct TextCase {
  const char* name;
  std::string text;
  std::vector<Heard> heard;
  int scrolled;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class ReadingLoop : public testing::TestWithParam<TextCase> {};

TEST_P(ReadingLoop, HearsUnitsPausesAndScrolls) {
  Narrator n;
  n.PutMarker();
  n.Narrate(GetParam().text);
  EXPECT_FALSE(n.Narrating());
  EXPECT_EQ(n.heard, GetParam().heard);
  EXPECT_EQ(n.Scrolled(), GetParam().scrolled);
  EXPECT_EQ(mciSendString("close kaz", nullptr, 0, nullptr), MCIERR_INVALID_DEVICE_NAME)
      << "the narration freed the alias";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadingLoop,
    testing::Values(
        TextCase{"SpokenRunHasNoWait", X0 X1 X2, {{0, 0}, {1, 0}, {2, 0}}, 54},
        TextCase{"SilentHanziPauses", X0 STOP X1, {{0, 0}, {1, 300}}, 54},
        TextCase{"AsciiWordIsOnePause", X0 "ab" X1, {{0, 0}, {1, 300}}, 54},
        TextCase{"BlankLineIsOnePause", X0 "\r\n\r\n" X1, {{0, 0}, {1, 300}}, 72},
        TextCase{"StopAtLineEnd", X0 STOP "\r\n" X1, {{0, 0}, {1, 300}}, 72},
        TextCase{"OpeningWithSpokenCharacter", X2, {{2, 0}}, 18},
        TextCase{"EmptyText", "", {}, 0},
        TextCase{"SingleBytesOnly", "abc", {}, 27},
        TextCase{"NumberBeyondUnitCountWraps", X3, {{0, 0}}, 18},
        TextCase{"ZeroByteOpensAPair", std::string("\0A", 2) + X1, {{0, 0}, {1, 0}}, 36},
        TextCase{"LoneLeadByteAtTheEndIsSilent", X1 "\xB0", {{1, 0}}, 36}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadingLoopPause, PauseIsWaitedOutInOneSleep) {
  Narrator n;
  n.clock.stepPerRead = 7;  // every look at the clock takes 7 ms
  n.Narrate(X0 STOP X1);
  EXPECT_EQ(n.heard, (std::vector<Heard>{{0, 0}, {1, 293}})) << "what the look after the stop left of 300 ms";
  EXPECT_EQ(n.clock.waits, 1) << "no polling";
}

TEST(ReadingLoopPause, SilentRunLongerThanThePauseAddsNoWait) {
  Narrator n;
  n.clock.stepPerRead = 400;
  n.Narrate(X0 "ab" X1);
  EXPECT_EQ(n.heard, (std::vector<Heard>{{0, 0}, {1, 0}}));
}

TEST(ReadingLoopPause, PendingPauseCarriesIntoTheNextNarration) {
  Narrator n;
  n.Narrate(X0 STOP);
  EXPECT_NE(g_dwPauseStart, 0u);
  n.clock.now += 1000;
  n.Narrate("." X1);
  EXPECT_EQ(n.heard, (std::vector<Heard>{{0, 0}, {1, 0}}));
}

TEST(ReadingLoopPause, PauseAcrossTheTickCountsWrapEnds) {
  Narrator n;
  n.clock.now = 0xFFFFFF00u;
  n.Narrate(X0 STOP X1);
  EXPECT_EQ(n.heard, (std::vector<Heard>{{0, 0}, {1, 300}}));
}

TEST(ReadingLoopSilentRun, LongRunIsStillOnePause) {
  Narrator n;
  n.Narrate(X0 + std::string(1000, 'a') + X1);
  EXPECT_EQ(n.heard, (std::vector<Heard>{{0, 0}, {1, 300}})) << "counted from the first silent character";
}

TEST(ReadingLoopSilentRun, CancelDuringARunTakesEffectAtTheNextHandBack) {
  Narrator n;
  n.Play(X0 + std::string(1000, 'a') + X1);
  // The first unit's notice, delivered now, runs one step.
  n.view()->SendMessage(MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 1);
  EXPECT_TRUE(n.Narrating());
  EXPECT_EQ(n.view()->m_fileText.Seek(0, CFile::current), 2 + 256) << "a step shows 256 silent characters";
  n.Send(ID_SPEAK_CANCEL);
  AppFixture::Settle();
  EXPECT_FALSE(n.Narrating());
  EXPECT_EQ(n.output.Segments().size(), 1u) << "nothing after the run is heard";
}

TEST(ReadingLoopCommands, SkipAtTheLastSpokenCharacterOfALine) {
  Narrator n;
  n.Narrate(X0 X1 STOP "\r\n" X2, [&](std::size_t k) {
    if (k == 1) n.Send(ID_SPEAK_SKIP);
  });
  EXPECT_EQ(n.heard, (std::vector<Heard>{{0, 0}, {1, 0}, {2, 0}}))
      << "the skipped stop and line end neither show nor pause";
}

TEST(ReadingLoopCommands, SkipWithNoLineFeedAheadEndsAtTheNextNotice) {
  Narrator n;
  n.Narrate(X0 X1 X2, [&](std::size_t k) {
    if (k == 0) n.Send(ID_SPEAK_SKIP);
  });
  EXPECT_EQ(n.heard, (std::vector<Heard>{{0, 0}}));
  EXPECT_FALSE(n.Narrating());
}

TEST(ReadingLoopCommands, CancelLetsTheUnitEndThenStops) {
  Narrator n;
  n.Play(X0 X1 X2);
  n.Send(ID_SPEAK_CANCEL);
  EXPECT_TRUE(n.Narrating());
  n.FinishUnit();
  EXPECT_FALSE(n.Narrating());
  EXPECT_EQ(n.heard, (std::vector<Heard>{{0, 0}}));
  n.Narrate(X2);  // and Play starts again
  EXPECT_EQ(n.heard.back(), (Heard{2, 0}));
}

TEST(ReadingLoopCommands, PlayDuringANarrationIsIgnored) {
  Narrator n;
  n.Play(X0 X1);
  n.Choose(X2, "other.GB");
  n.Send(ID_SPEAK_PLAY);
  EXPECT_EQ(n.output.Segments().size(), 1u);
  n.FinishUnit();
  n.FinishUnit();
  EXPECT_EQ(n.heard, (std::vector<Heard>{{0, 0}, {1, 0}})) << "the narration went on with its own file";
  EXPECT_FALSE(n.Narrating());
}

TEST(ReadingLoopCommands, SkipCancelAndNoticesOutsideANarrationDoNothing) {
  Narrator n;
  n.Send(ID_SPEAK_SKIP);
  n.Send(ID_SPEAK_CANCEL);
  n.view()->SendMessage(MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 1);
  EXPECT_TRUE(n.output.Segments().empty());
  EXPECT_FALSE(n.Narrating());
}

TEST(ReadingLoopPlay, SoundFilePlaysWholeAndFreesTheAlias) {
  for (const char* name : {"x.wav", "X.WAV", "THANKS.WAV"}) {
    SCOPED_TRACE(name);
    Narrator n;
    WriteUnitBank(n.f.exeDir + "/" + name, 1000);
    std::strcpy(n.f.app().m_szCurrentFile, name);
    n.Send(ID_SPEAK_PLAY);
    const auto segments = n.output.Segments();
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_TRUE(segments[0].completed);
    EXPECT_EQ(segments[0].toByte - segments[0].fromByte, 1000u);
    EXPECT_FALSE(n.Narrating());
    EXPECT_EQ(mciSendString("close kaz", nullptr, 0, nullptr), MCIERR_INVALID_DEVICE_NAME);
  }
}

// Blanks and quotes are part of the name, however they are arranged.
TEST(ReadingLoopPlay, PathsWithBlanksAndQuotesPlay) {
  Narrator n;
  std::size_t plays = 0;
  // The longest path the program holds, all quotes: doubled, each still fits the command.
  const std::string quotes = "/" + std::string(79 - n.f.exeDir.size() - 5, '"') + ".wav";
  for (const std::string& name : {std::string("/my thanks.wav"), std::string("/a\" alias x.wav"),
                                  std::string("/\"\"q\".wav"), std::string("/back\\\" slash.wav"), quotes}) {
    SCOPED_TRACE(name);
    ++plays;
    WriteUnitBank(n.f.exeDir + name, 100 * plays);  // each a length of its own
    std::strcpy(n.f.app().m_szCurrentFile, (n.f.exeDir + name).c_str());
    n.Send(ID_SPEAK_PLAY);
    ASSERT_EQ(n.output.Segments().size(), plays);
    EXPECT_EQ(n.output.Segments().back().toByte, 100 * plays) << "the whole file, not another one";
  }
}

TEST(ReadingLoopPlay, NothingHappensWithoutWhatANarrationNeeds) {
  {
    SCOPED_TRACE("missing text");
    Narrator n;
    std::strcpy(n.f.app().m_szCurrentFile, "/nonexistent/text.GB");
    n.Send(ID_SPEAK_PLAY);
    EXPECT_FALSE(n.Narrating());
  }
  {
    SCOPED_TRACE("bank under one unit");
    Narrator n(3199);
    n.Play(X0);
    EXPECT_FALSE(n.Narrating());
    EXPECT_TRUE(n.output.Segments().empty());
    EXPECT_EQ(mciSendString("close kaz", nullptr, 0, nullptr), MCIERR_INVALID_DEVICE_NAME);
  }
  {
    SCOPED_TRACE("alias held");
    Narrator n;
    ASSERT_EQ(mciSendString(("open \"" + n.f.exeDir + "/speak.WAV\" alias kaz").c_str(), nullptr, 0, nullptr), 0u);
    n.Play(X0);
    EXPECT_FALSE(n.Narrating());
    mciSendString("close kaz", nullptr, 0, nullptr);
  }
}

TEST(ReadingLoopPlay, MissingDictionaryStopsTextsButNotSounds) {
  AppFixture f;
  FakeAudioOutput output;
  WriteUnitBank(f.exeDir + "/THANKS.WAV", 800);
  f.Start();
  ASSERT_EQ(f.view()->m_lpDict, nullptr);
  f.view()->SendMessage(WM_COMMAND, ID_SPEAK_PLAY);
  EXPECT_EQ(output.Segments().size(), 1u);
  WriteFile(f.exeDir + "/t.GB", X0);
  std::strcpy(f.app().m_szCurrentFile, (f.exeDir + "/t.GB").c_str());
  f.view()->SendMessage(WM_COMMAND, ID_SPEAK_PLAY);
  EXPECT_EQ(f.view()->m_fileText.m_hFile, CFile::hFileNull);
  EXPECT_EQ(output.Segments().size(), 1u);
}

TEST(ReadingLoopPlay, ClosingTheWindowDuringANarrationFreesTheAlias) {
  Narrator n;
  n.Play(X0 X1);
  ASSERT_TRUE(n.Narrating());
  n.f.frame()->DestroyWindow();
  const std::string open = "open \"" + n.f.exeDir + "/speak.WAV\" alias kaz";
  EXPECT_EQ(mciSendString(open.c_str(), nullptr, 0, nullptr), 0u);
  mciSendString("close kaz", nullptr, 0, nullptr);
}

}  // namespace

TEST(ReadingLoopPause, ThePauseKeepsItsShareAtEverySpeed) {
  for (const auto& [speed, pauseMs] : {std::pair{50, 600u}, {100, 300u}, {150, 200u}, {250, 120u}}) {
    SCOPED_TRACE(speed);
    Narrator n;
    n.f.app().m_nSpeed = speed;
    n.Narrate(X0 STOP X1);
    EXPECT_EQ(n.heard, (std::vector<Heard>{{0, 0}, {1, pauseMs}}));
  }
}

// Pause while unit 0 plays: it is heard to its end, then the reading waits,
// however long, until what the row does.
TEST(ReadingLoopPauseAndResume, GoesOnFromTheNextCharacter) {
  struct Row {
    const char* name;
    std::string text;
    std::function<void(Narrator&)> whilePaused;
    std::vector<Heard> heard;
  };
  const Row rows[] = {
      {"Pause again", X0 X1 X2, [](Narrator& n) { n.Send(ID_SPEAK_PAUSE); }, {{0, 0}, {1, 0}, {2, 0}}},
      {"Play", X0 X1 X2, [](Narrator& n) { n.Send(ID_SPEAK_PLAY); }, {{0, 0}, {1, 0}, {2, 0}}},
      {"the pause after a silent character", X0 STOP X1, [](Narrator& n) { n.Send(ID_SPEAK_PAUSE); },
       {{0, 0}, {1, 300}}},
      {"Skip, then Pause", X0 X1 "\r\n" X2,
       [](Narrator& n) {
         n.Send(ID_SPEAK_SKIP);
         EXPECT_TRUE(n.view()->IsPaused()) << "Skip leaves it paused";
         EXPECT_EQ(n.output.Segments().size(), 1u);
         n.Send(ID_SPEAK_PAUSE);
       },
       {{0, 0}, {2, 0}}},
      {"Cancel", X0 X1 X2, [](Narrator& n) { n.Send(ID_SPEAK_CANCEL); }, {{0, 0}}},
      {"another file opened", X0 X1 X2,
       [](Narrator& n) {
         WriteFile(n.f.exeDir + "/other.GB", X2);
         n.f.app().OpenDocumentFile((n.f.exeDir + "/other.GB").c_str());
       },
       {{0, 0}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Narrator n;
    n.Play(row.text);
    n.Send(ID_SPEAK_PAUSE);
    EXPECT_TRUE(n.view()->IsPaused());
    n.FinishUnit();
    EXPECT_TRUE(n.Narrating());
    EXPECT_EQ(n.output.Segments().size(), 1u) << "nothing more while paused";
    n.clock.now += 60'000;
    row.whilePaused(n);
    EXPECT_FALSE(n.view()->IsPaused());
    // Unit 0's notice may come from the media layer's thread only now.
    n.Settle();
    for (int k = 0; n.Narrating() && k < 10; ++k) n.FinishUnit();
    EXPECT_FALSE(n.Narrating());
    EXPECT_EQ(n.heard, row.heard);
  }
}

TEST(ReadingLoopPauseAndResume, PausedBeforeTheUnitEndsAndResumedGoesStraightOn) {
  Narrator n;
  n.Play(X0 X1);
  n.Send(ID_SPEAK_PAUSE);
  n.Send(ID_SPEAK_PAUSE);
  n.FinishUnit();
  n.FinishUnit();
  EXPECT_EQ(n.heard, (std::vector<Heard>{{0, 0}, {1, 0}}));
  EXPECT_FALSE(n.Narrating());
}

// Paused inside a long silent run: the pause begun before it keeps what had
// been waited of it, and no more.
TEST(ReadingLoopPauseAndResume, APendingPauseIsKeptAcrossIt) {
  Narrator n;
  n.Play(X0 + std::string(1000, 'a') + X1);
  // The first unit's notice runs one step: 256 silent characters, and the
  // rest handed back to the loop.
  n.view()->SendMessage(MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 1);
  n.clock.now += 100;
  n.Send(ID_SPEAK_PAUSE);
  AppFixture::Settle();
  EXPECT_EQ(n.output.Segments().size(), 1u);
  n.clock.now += 60'000;
  n.Send(ID_SPEAK_PAUSE);
  n.Settle();
  ASSERT_EQ(n.output.Segments().size(), 2u);
  EXPECT_EQ(n.clock.waited, 200u) << "300 ms less the 100 before the pause";
}

TEST(ReadingLoopPauseAndResume, PauseWithNothingReadingPlays) {
  Narrator n;
  n.Choose(X0);
  n.Send(ID_SPEAK_PAUSE);
  n.Settle();
  EXPECT_TRUE(n.Narrating());
  EXPECT_FALSE(n.view()->IsPaused());
  EXPECT_EQ(n.output.Segments().size(), 1u);
}
