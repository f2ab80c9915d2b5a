// The ticker as the reading loop drives it: store a character, scroll, paint.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBackingStore>
#include <QCoreApplication>
#include <QExposeEvent>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/afx_ids.h"
#include "display/ticker_sizes.h"
#include "frame/main_frame.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/headless.h"
#include "platform/framework/native_window.h"
#include "platform/framework/status_bar.h"
#include "platform/system/tick_count.h"
#include "reader/speak_view.h"
#include "support/app_fixture.h"
#include "support/fixture_font.h"
#include "support/pixel_picture.h"

namespace {

// What the program folder holds at start-up.
struct AppFiles {
  std::optional<std::string> dictionary = std::string("ab \xB0\xA1\r\n");  // speak.GB; nullopt: missing
  std::optional<std::string> font;                                      // song16.fon; nullopt: missing
  std::function<void(const std::string& dir)> prepare;                  // anything else
};

AppFiles WithFont(std::optional<std::string> font, bool withDictionary = true) {
  AppFiles files;
  files.font = std::move(font);
  if (!withDictionary) files.dictionary = std::nullopt;
  return files;
}

// No font file, and something else under its name.
AppFiles InPlaceOfFont(const std::function<void(const std::string& font)>& make) {
  AppFiles files = WithFont(std::nullopt);
  files.prepare = [make](const std::string& dir) { make(dir + "/song16.fon"); };
  return files;
}

std::int16_t CharWord(BYTE lead, BYTE trail) {
  return static_cast<std::int16_t>(lead | trail << 8);
}

PictureRows Blank(int width, int height = 16) { return Filled(width, height, ' '); }
PictureRows Paper(int width) { return Filled(width, 16, '.'); }

PictureRows GlyphRows(const std::string& record) {
  return BitRows(reinterpret_cast<const BYTE*>(record.data()), 16, 16, 2);
}

std::string Picture(const QImage& image, const QRect& rect) {
  return Picture(image, rect, kFixtureWindowColour);
}

class TickerPaint : public testing::Test {
 protected:
  void Start(const AppFiles& files) {
    fixture_.reset();  // one application at a time
    fixture_ = std::make_unique<AppFixture>();
    if (files.dictionary) fixture_->PutFile("speak.GB", *files.dictionary);
    if (files.font) fixture_->PutFile("song16.fon", *files.font);
    if (files.prepare) files.prepare(fixture_->exeDir);
    fixture_->Start();
    view_ = fixture_->view();
    ASSERT_NE(view_, nullptr);
    ASSERT_GE(Pixels().height(), 25) << "glyph rows 9 to 24 must fit";
    ASSERT_GE(Pixels().width(), 36);
  }

  const QImage& Pixels() const { return view_->m_pNative->surface->Image(); }
  int Width() const { return Pixels().width(); }
  int Height() const { return Pixels().height(); }

  // What the reading loop does for one character: store, scroll, paint at once.
  void Show(std::int16_t wChar, int scroll) {
    view_->m_wChar = wChar;
    view_->ScrollWindow(scroll, 0);
    view_->UpdateWindow();
  }

  // The strip of the given width at the right edge: the picture on rows 9 to
  // 24, window colour above and below.
  void ExpectHead(int width, const PictureRows& picture) const {
    const int left = Width() - width;
    EXPECT_EQ(Picture(Pixels(), QRect(left, 9, width, 16)), Joined(picture));
    EXPECT_EQ(Picture(Pixels(), QRect(left, 0, width, 9)), Joined(Blank(width, 9)));
    EXPECT_EQ(Picture(Pixels(), QRect(left, 25, width, Height() - 25)),
              Joined(Blank(width, Height() - 25)));
  }

  std::unique_ptr<AppFixture> fixture_;
  CSpeakView* view_ = nullptr;
};

TEST_F(TickerPaint, GlyphAtTheHeadWithTwoColumnsOfBackground) {
  struct Case {
    int fontRecords;
    BYTE lead, trail;
    int record;
  } const cases[] = {
      {kRecords87, 0xA1, 0xA1, 0},
      {kRecords87, 0xB0, 0xA1, 1410},
      {kRecords87, 0xF7, 0xFE, 8177},
      {81 * 94, 0xB0, 0xA1, 846},  // the row gap comes from the file's length
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "record " << c.record);
    Start(WithFont(FixtureFont(c.fontRecords)));
    Show(CharWord(c.lead, c.trail), -18);
    ExpectHead(18, Beside(GlyphRows(RecordOf(c.record)), Blank(2)));
    EXPECT_EQ(view_->m_wChar, 0);
  }
}

TEST_F(TickerPaint, SingleByteCharactersInTheSystemFont) {
  struct Case {
    const char* name;
    std::int16_t wChar;
    int scroll;
    PictureRows head;
  } const cases[] = {
      {"space", 32, -9, Blank(9)},
      {"exclamation mark", 33, -9, Beside(SystemFontRows("!"), Blank(1))},
      {"tilde", 126, -9, Beside(SystemFontRows("~"), Blank(1))},
      {"delete, which the font has no picture for", 127, -9, Beside(Paper(8), Blank(1))},
      {"nothing waiting", 0, -18, Blank(18)},
      // The line moved by 18, but the word is positive: its lead byte is drawn as one character.
      {"pair with a trail byte below 0x80", CharWord(0xB0, 0x41), -18,
       Beside(Beside(Blank(9), Paper(8)), Blank(1))},
  };
  Start(WithFont(FixtureFont(kRecords87)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show(c.wChar, c.scroll);
    ExpectHead(-c.scroll, c.head);
    EXPECT_EQ(view_->m_wChar, 0);
  }
}

TEST_F(TickerPaint, RecordsBeyondTheEndOfTheFileShowAsPaper) {
  // 87 whole rows and the first half of one more record.
  const std::string font = FixtureFont(kRecords87 + 1).substr(0, kRecords87 * kGlyphRecordBytes + kGlyphRecordBytes / 2);
  Start(WithFont(font));
  ASSERT_EQ(view_->m_nRowGap, 0);

  std::string halfRead = RecordOf(kRecords87);
  std::fill(halfRead.begin() + 16, halfRead.end(), '\0');
  Show(CharWord(0xF8, 0xA1), -18);
  ExpectHead(18, Beside(GlyphRows(halfRead), Blank(2)));

  Show(CharWord(0xF9, 0xA1), -18);
  ExpectHead(18, Beside(Paper(16), Blank(2)));
  EXPECT_EQ(view_->m_wChar, 0);
}

TEST_F(TickerPaint, FailedReadLeavesTheCellBackground) {
  Start(WithFont(FixtureFont(kRecords87)));
  ASSERT_NE(view_->m_fileFont.m_hFile, CFile::hFileNull);
  // Only a regular file opens as the font; a directory put in its place
  // under the file object has a length and fails every read.
  ::close(view_->m_fileFont.m_hFile);
  view_->m_fileFont.m_hFile = ::open(std::filesystem::temp_directory_path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_NE(view_->m_fileFont.m_hFile, CFile::hFileNull);
  Show(CharWord(0xA1, 0xA1), -18);
  ExpectHead(18, Blank(18));
  EXPECT_EQ(view_->m_wChar, 0);
}

TEST_F(TickerPaint, TwoCharactersBeforeOnePaintLeaveTheFirstCellBlank) {
  Start(WithFont(FixtureFont(kRecords87)));
  view_->m_wChar = CharWord(0xA1, 0xA1);
  view_->ScrollWindow(-18, 0);
  Show(CharWord(0xB0, 0xA1), -18);
  ExpectHead(36, Beside(Blank(18), Beside(GlyphRows(RecordOf(1410)), Blank(2))));
}

// A spoken character comes with a notice, a posted message: its paint comes
// in the same pass of the loop unless another message waits, which it then
// follows, as it did when posted; within a loop the message runs (a box's)
// it comes as that loop goes on.
TEST_F(TickerPaint, APostedMessagesScrollIsPaintedInItsPassAfterWhateverWaits) {
  const UINT kStep = WM_USER + 7;
  struct Case {
    const char* name;
    std::vector<std::int16_t> posted;  // one message each, in turn
    bool loopWithin;                   // the message runs a loop of its own after its scroll
    bool paintedInThePass;
    PictureRows head;  // 36 columns
  } const cases[] = {
      {"one message", {CharWord(0xB0, 0xA1)}, false, true,
       Beside(Blank(18), Beside(GlyphRows(RecordOf(1410)), Blank(2)))},
      {"two waiting: one paint after both, the first cell blank", {CharWord(0xA1, 0xA1), CharWord(0xB0, 0xA1)},
       false, false, Beside(Blank(18), Beside(GlyphRows(RecordOf(1410)), Blank(2)))},
      {"a loop within the message", {CharWord(0xB0, 0xA1)}, true, true,
       Beside(Blank(18), Beside(GlyphRows(RecordOf(1410)), Blank(2)))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(WithFont(FixtureFont(kRecords87)));
    Show(' ', -36);
    AppFixture::Settle();
    std::size_t next = 0;
    bool paintedWithin = false;
    AfxWatchMessages(view_, [&](UINT message) {
      if (message != kStep) return;
      view_->m_wChar = c.posted[next++];
      view_->ScrollWindow(-18, 0);
      if (!c.loopWithin) return;
      QCoreApplication::processEvents();
      paintedWithin = !view_->m_pNative->surface->HasUpdate();
    });
    for (std::size_t i = 0; i < c.posted.size(); ++i) ASSERT_TRUE(PostMessage(view_->m_hWnd, kStep, 0, 0));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(!view_->m_pNative->surface->HasUpdate(), c.paintedInThePass);
    EXPECT_EQ(paintedWithin, c.loopWithin);
    AppFixture::Settle();
    AfxWatchMessages(view_, nullptr);
    EXPECT_EQ(next, c.posted.size());
    ExpectHead(36, c.head);
  }
}

// What the toolkit shows of a window's client area on the screen (offscreen,
// its backing store).
QImage OnScreen(const CWnd* wnd);

// A step shows silent cells at once and waits out the pause that follows
// them: the cells are on the screen while it waits, and the whole step once
// its message is done, however its sends are gathered.
TEST_F(TickerPaint, WhatAPostedStepShowedIsOnTheScreenWhileItWaitsAndAfter) {
  struct Ticks final : TickSource {
    DWORD Now() override { return 0; }
    void Wait(DWORD /*ms*/) override { shownAtWait.push_back(OnScreen(view) == view->m_pNative->surface->Image()); }
    CSpeakView* view = nullptr;
    std::vector<bool> shownAtWait;
  } ticks;
  const UINT kStep = WM_USER + 8;
  Start(WithFont(FixtureFont(kRecords87)));
  AppFixture::Settle();
  ticks.view = view_;
  const ScopedTickSource clock(&ticks);
  AfxWatchMessages(view_, [&](UINT message) {
    if (message != kStep) return;
    for (const std::int16_t c : {'A', 'B', ' '}) {
      view_->m_wChar = c;
      view_->ScrollWindow(-9, 0);
      view_->UpdateWindow();
    }
    Sleep(300);
    view_->m_wChar = CharWord(0xB0, 0xA1);
    view_->ScrollWindow(-18, 0);
  });
  ASSERT_TRUE(PostMessage(view_->m_hWnd, kStep, 0, 0));
  QCoreApplication::sendPostedEvents();
  AfxWatchMessages(view_, nullptr);
  EXPECT_EQ(ticks.shownAtWait, std::vector<bool>{true});
  EXPECT_EQ(OnScreen(view_), Pixels());
  ExpectHead(45, Beside(Beside(Beside(SystemFontRows("A"), Blank(1)), Beside(SystemFontRows("B"), Blank(10))),
                        Beside(GlyphRows(RecordOf(1410)), Blank(2))));
}

TEST_F(TickerPaint, ResizeBlanksTheLineAndReadingGoesOnAtTheNewHead) {
  Start(WithFont(FixtureFont(kRecords87)));
  Show(CharWord(0xA1, 0xA1), -18);
  Show('A', -9);
  const int before = Width();

  fixture_->frame()->SetWindowPos(nullptr, 0, 0, 500, 132, SWP_NOMOVE | SWP_NOZORDER);
  AppFixture::Settle();
  ASSERT_NE(Width(), before);
  EXPECT_EQ(Picture(Pixels(), Pixels().rect()), Joined(Blank(Width(), Height())));

  Show(CharWord(0xB0, 0xA1), -18);
  ExpectHead(18, Beside(GlyphRows(RecordOf(1410)), Blank(2)));
}

// What the toolkit shows of a window's client area on the screen (offscreen,
// its backing store).
QImage OnScreen(const CWnd* wnd) {
  const QWidget* widget = wnd->m_pNative->widget;
  const QWidget* window = widget->window();
  const QPoint at = widget->mapTo(window, QPoint());
  return window->windowHandle()
      ->screen()
      ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// As the X server tells a window that was covered.
void Uncover(const CWnd* wnd) {
  QWindow* window = wnd->m_pNative->widget->window()->windowHandle();
  QExposeEvent expose(QRect(QPoint(), window->size()));
  QCoreApplication::sendEvent(window, &expose);
}

TEST_F(TickerPaint, TheScreenShowsWhatWasPaintedAfterEveryScroll) {
  const std::int16_t glyph = CharWord(0xB0, 0xA1);
  struct Case {
    const char* name;
    std::function<void(CSpeakView*, AppFixture&)> steps;
  } const cases[] = {
      {"a spoken character: scrolled now, painted once the loop is idle",
       [&](CSpeakView* view, AppFixture&) {
         view->m_wChar = glyph;
         view->ScrollWindow(-18, 0);
       }},
      {"silent characters, each scrolled and painted at once",
       [&](CSpeakView* view, AppFixture&) {
         for (const std::int16_t c : {'A', 'B', 'C', ' ', 'D'}) {
           view->m_wChar = c;
           view->ScrollWindow(c == ' ' ? -18 : -9, 0);
           view->UpdateWindow();
         }
       }},
      {"two scrolls before one paint",
       [&](CSpeakView* view, AppFixture&) {
         view->ScrollWindow(-18, 0);
         view->m_wChar = glyph;
         view->ScrollWindow(-18, 0);
       }},
      {"scrolls back and forth before one paint",
       [&](CSpeakView* view, AppFixture&) {
         view->ScrollWindow(-27, 0);
         view->ScrollWindow(18, 0);
         view->ScrollWindow(0, 5);
       }},
      {"the window uncovered between a scroll and its paint",
       [&](CSpeakView* view, AppFixture&) {
         view->m_wChar = glyph;
         view->ScrollWindow(-18, 0);
         Uncover(view);
       }},
      {"the window uncovered with the view waiting for the toolkit's paint, between a scroll and its paint",
       [&](CSpeakView* view, AppFixture&) {
         view->m_pNative->widget->update();
         view->m_wChar = glyph;
         view->ScrollWindow(-18, 0);
         Uncover(view);
       }},
      {"another part of the window repainted between a scroll and its paint",
       [&](CSpeakView* view, AppFixture& app) {
         view->m_wChar = glyph;
         view->ScrollWindow(-18, 0);
         app.frame()->GetMessageBar()->m_pNative->widget->repaint();
       }},
      {"the view hidden between a scroll and its paint, scrolled, shown",
       [&](CSpeakView* view, AppFixture&) {
         view->ScrollWindow(-18, 0);
         view->m_pNative->widget->hide();
         view->m_wChar = glyph;
         view->ScrollWindow(-18, 0);
         view->m_pNative->widget->show();
       }},
      {"pixels the toolkit has yet to paint over, scrolled in the backing store before it does",
       [&](CSpeakView* view, AppFixture&) {
         QWidget* widget = view->m_pNative->widget;
         const QRect stale(widget->width() - 30, 0, 12, widget->height());
         // Junk where the toolkit means to paint, as after a scroll it made unseen.
         auto* store = static_cast<QImage*>(widget->backingStore()->paintDevice());
         const QRect inWindow = stale.translated(widget->mapTo(widget->window(), QPoint()));
         for (int y = inWindow.top(); y <= inWindow.bottom(); ++y)
           for (int x = inWindow.left(); x <= inWindow.right(); ++x) store->setPixel(x, y, qRgb(255, 0, 0));
         widget->update(stale);
         view->m_wChar = glyph;
         view->ScrollWindow(-18, 0);
         view->UpdateWindow();
       }},
      {"the window resized between a scroll and its paint",
       [&](CSpeakView* view, AppFixture& app) {
         view->m_wChar = glyph;
         view->ScrollWindow(-18, 0);
         app.frame()->SetWindowPos(nullptr, 0, 0, 640, 150, SWP_NOMOVE | SWP_NOZORDER);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(WithFont(FixtureFont(kRecords87)));
    for (const std::int16_t wChar : {CharWord(0xA1, 0xA1), std::int16_t{'A'}, glyph}) Show(wChar, wChar < 0 ? -18 : -9);
    AppFixture::Settle();
    ASSERT_EQ(OnScreen(view_), Pixels()) << "before";
    c.steps(view_, *fixture_);
    AppFixture::Settle();
    EXPECT_EQ(OnScreen(view_), Pixels());
    EXPECT_NE(Picture(Pixels(), Pixels().rect()).find('#'), std::string::npos) << "ink on the line";
  }
}

TEST_F(TickerPaint, MissingFontShowsItsNameAndNoCharacters) {
  struct Case {
    const char* name;
    AppFiles files;
    std::size_t boxes;
  } const cases[] = {
      {"font file missing", WithFont(std::nullopt), 0},
      // Opened as a font, a FIFO would wait for a writer for ever.
      {"font is a FIFO", InPlaceOfFont([](const std::string& font) { ::mkfifo(font.c_str(), 0600); }), 0},
      {"font is /dev/zero",
       InPlaceOfFont([](const std::string& font) { std::filesystem::create_symlink("/dev/zero", font); }), 0},
      {"font is a directory",
       InPlaceOfFont([](const std::string& font) { std::filesystem::create_directory(font); }), 0},
      {"set-up stopped at the missing dictionary", WithFont(FixtureFont(kRecords87), false), 1},
  };
  const std::string line = "Can not locate file song16.fon";
  const int lineWidth = static_cast<int>(line.size()) * 8;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.files);
    EXPECT_EQ(fixture_->boxes.size(), c.boxes);
    EXPECT_EQ(Picture(Pixels(), QRect(7, 9, lineWidth, 16)), Joined(SystemFontRows(line)));
    EXPECT_EQ(Picture(Pixels(), QRect(0, 9, 7, 16)), Joined(Blank(7)));
    EXPECT_EQ(Picture(Pixels(), QRect(7 + lineWidth, 9, Width() - 7 - lineWidth, 16)),
              Joined(Blank(Width() - 7 - lineWidth)));

    // While reading, the line scrolls away like anything else; nothing is drawn at the head.
    for (const std::int16_t wChar : {CharWord(0xB0, 0xA1), std::int16_t{'A'}}) {
      const QImage before = Pixels().copy();
      const int scroll = wChar < 0 ? 18 : 9;
      Show(wChar, -scroll);
      EXPECT_EQ(view_->m_wChar, wChar);
      EXPECT_EQ(Picture(Pixels(), QRect(0, 0, Width() - scroll, Height())),
                Picture(before, QRect(scroll, 0, Width() - scroll, Height())));
      ExpectHead(scroll, Blank(scroll));
    }
  }
}

}  // namespace
