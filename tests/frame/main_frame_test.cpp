// The main window as the program builds it: size, menu, toolbar, status
// bar, prompts, About, Help, Exit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include "app/speak_app.h"
#include "frame/about_dlg.h"
#include "platform/framework/dialog_builder.h"
#include "platform/framework/control_bar.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/native_window.h"
#include "platform/framework/status_bar.h"
#include "platform/framework/view.h"
#include "platform/system/key_state.h"
#include "res/resources.h"
#include "support/frame_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// Starts the program before each test with the lock keys reported as off, and gives access to the
// toolbar's buttons and the status bar's panes by position. Tests then drive the real widgets and
// read back texts, sizes and recorded message boxes.
class MainFrame : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    // Set before the start, so that the panes never depend on the lock keys of the machine running
    // the test.
    SetLockKeySource([](int) { return false; });
    StartSpeak();
  }
  void TearDown() override {
    FrameFixture::TearDown();
    SetLockKeySource(nullptr);
  }

  std::vector<QToolButton*> Buttons() const {
    auto buttons = Frame()->GetControlBar(AFX_IDW_TOOLBAR)->m_pNative->widget->findChildren<QToolButton*>();
    // The order of child widgets need not be that on the screen; sorted by x, index 0 is Open and
    // index 4 is About.
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    return {buttons.begin(), buttons.end()};
  }

  // Not sorted: the tests count on the labels being children in the order prompt, speed, CAP, NUM,
  // SCRL.
  std::vector<QLabel*> Panes() const {
    CStatusBar* bar = Frame()->GetMessageBar();
    auto panes = bar->m_pNative->widget->findChildren<QLabel*>();
    return {panes.begin(), panes.end()};
  }
};

TEST_F(MainFrame, StartsAt600By132WithCaptionReadyAndRoomForTheTicker) {
  QMainWindow* widget = FrameWidgetOf();
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(widget->isVisible());
  EXPECT_EQ(widget->windowTitle().toStdString(), "Salvoren Speak - THANKS.WAV");
  // Offscreen there is no window manager, so no frame around the window.
  EXPECT_EQ(widget->frameGeometry().size(), QSize(600, 132));
  EXPECT_FALSE(widget->windowIcon().isNull());
  EXPECT_EQ(StatusText(), "Ready");

  const QSize client = Frame()->GetActiveView()->m_pNative->widget->size();
  // A window manager's caption takes about 25 pixels more; the ticker's
  // 16-pixel line must still fit.
  EXPECT_GE(client.height(), 25 + 25);
  // Of the 600 pixels of the window, at most 10 may go to edges beside the view.
  EXPECT_GE(client.width(), 590);
}

// A resize, a move and a minimise with restore must each leave 800 by 300 alone; code that set the
// starting size again on any of them would fail here.
TEST_F(MainFrame, KeepsAnySizeTheUserGivesIt) {
  QMainWindow* widget = FrameWidgetOf();
  widget->resize(800, 300);
  ProcessEvents();
  widget->move(10, 10);
  ProcessEvents();
  EXPECT_EQ(widget->size(), QSize(800, 300));
  widget->showMinimized();
  widget->showNormal();
  ProcessEvents();
  EXPECT_EQ(widget->size(), QSize(800, 300));
}

TEST_F(MainFrame, MenuIsMenuTwoWithItsTextsAndKeys) {
  const QList<QAction*> titles = FrameWidgetOf()->menuBar()->actions();
  ASSERT_EQ(titles.size(), 2);
  EXPECT_EQ(titles[0]->text(), "&File");
  EXPECT_EQ(titles[1]->text(), "&Help");
  // A dash stands for a separator, and a tab parts each text from its key. Counted from 0 the
  // separators are at 2, 7, 12 and 14, the places by which the prompt test below finds two of
  // them.
  EXPECT_EQ(OpenPopup(0), (Texts{"&Open...\tCtrl+O", "Read Clip&board\tCtrl+Shift+V", "-", "&Play",
                                 "S&kip\tCtrl+K", "&Cancel\tEsc", "Pa&use\tSpace", "-", "S&lower\tCtrl+[",
                                 "&Normal Speed\tCtrl+0", "&Faster\tCtrl+]", "Read by &Word", "-", "Recent File", "-",
                                 "E&xit\tCtrl+Q"}));
  Popup(0)->hide();
  EXPECT_EQ(OpenPopup(1), (Texts{"&Contents\tF1", "&About KELTOR..."}));
  Popup(1)->hide();
}

TEST_F(MainFrame, GreysOnlyTheRecentFilePlaceholderOfTheApplicationsItems) {
  OpenPopup(0);
  // Items are looked up by their text without the tab and the key that follow it in the menu.
  EXPECT_TRUE(Item(0, "&Open...")->isEnabled());
  EXPECT_FALSE(Item(0, "Recent File")->isEnabled());
  EXPECT_TRUE(Item(0, "E&xit")->isEnabled());
  Popup(0)->hide();
  OpenPopup(1);
  EXPECT_TRUE(Item(1, "&Contents")->isEnabled());
  EXPECT_TRUE(Item(1, "&About KELTOR...")->isEnabled());
}

// One menu entry and the status text expected for it. Separators have no text to be found by, so
// they go by their place in the popup; for named items that index is not used.
struct Prompt {
  int popup;
  const char* item;  // nullptr: the separator at separatorIndex
  int separatorIndex;
  const char* text;
};

TEST_F(MainFrame, ShowsThePromptOfTheItemUnderTheMouseAndReadyWhenTheMenuCloses) {
  const Prompt prompts[] = {
      {0, "&Open...", 0, "Open an existing document"},
      {0, "Read Clip&board", 0, "Read the text on the clipboard"},
      {0, nullptr, 2, ""},
      {0, "&Play", 0, "Play the current file"},
      {0, "S&kip", 0, "Skip the current paragraph"},
      {0, "&Cancel", 0, "Cancel the current speak"},
      {0, "Pa&use", 0, "Pause the reading, or go on with it"},
      {0, "S&lower", 0, "Read more slowly"},
      {0, "&Normal Speed", 0, "Read at the normal speed"},
      {0, "&Faster", 0, "Read faster"},
      {0, "Read by &Word", 0, "Read words as people say them, or each character alone"},
      {0, "Recent File", 0, "Open this document"},  // greyed, yet prompted
      {0, nullptr, 14, ""},
      {0, "E&xit", 0, "Quit the application; prompts to save documents"},
      {1, "&Contents", 0, "Help on Salvoren Speak"},
      {1, "&About KELTOR...", 0, "Display program information, version number and copyright"},
  };
  for (const Prompt& p : prompts) {
    OpenPopup(p.popup);
    EXPECT_EQ(StatusText(), "") << "a popup title is highlighted";
    QMenu* popup = Popup(p.popup);
    QAction* action = p.item != nullptr ? Item(p.popup, p.item) : popup->actions()[p.separatorIndex];
    ASSERT_NE(action, nullptr);
    // Catches an index that no longer points at a separator after the menu has changed.
    ASSERT_TRUE(p.item != nullptr || action->isSeparator());
    // Puts another prompt in the status bar before the entry is tried. For the separator at 2, the
    // prompt of Exit is showing first, so the empty text proves that it was cleared. For Exit and
    // Contents themselves this is the same item.
    Hover(popup, Item(p.popup, p.popup == 0 ? "E&xit" : "&Contents"));  // something else first
    Hover(popup, action);
    EXPECT_EQ(StatusText(), p.text) << (p.item != nullptr ? p.item : "separator");
    popup->hide();
    ProcessEvents();
    EXPECT_EQ(StatusText(), "Ready");
  }
}

TEST_F(MainFrame, PromptsFollowTheKeyboardInTheMenuGreyedItemsToo) {
  OpenPopup(0);
  QMenu* popup = Popup(0);
  // Twelve prompts for the sixteen entries: the Down key passes over the four separators but stops
  // at the greyed Recent File.
  const char* prompts[] = {"Open an existing document", "Read the text on the clipboard",
                           "Play the current file",     "Skip the current paragraph",
                           "Cancel the current speak",  "Pause the reading, or go on with it",
                           "Read more slowly",
                           "Read at the normal speed",  "Read faster",
                           "Read words as people say them, or each character alone",
                           "Open this document",        "Quit the application; prompts to save documents"};
  for (const char* prompt : prompts) {
    QTest::keyClick(popup, Qt::Key_Down);
    EXPECT_EQ(StatusText(), prompt);
  }
  QTest::keyClick(popup, Qt::Key_Escape);
  ProcessEvents();
  EXPECT_EQ(StatusText(), "Ready");
}

// Alt+F opens the menu from the keyboard; Esc closes it and leaves the menu
// bar in keyboard mode, its title lit, until a second Esc. Alt alone lights
// a title too.
TEST_F(MainFrame, ReadyOnceAKeyboardMenuIsClosedWithEscAndWhenTheMenuBarLetsGo) {
  QMainWindow* window = FrameWidgetOf();
  QMenuBar* bar = window->menuBar();
  // Alt+F reaches the menu bar as a shortcut, which Qt matches only in the active window.
  window->activateWindow();
  ProcessEvents();
  QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
  ProcessEvents();
  QMenu* popup = Popup(0);
  ASSERT_TRUE(popup->isVisible());
  // A popup opened from the keyboard has its first item lit already, so one Down leads to the
  // second. In the test above nothing is lit at first and Down leads to Open.
  QTest::keyClick(popup, Qt::Key_Down);
  EXPECT_EQ(StatusText(), "Read the text on the clipboard");
  QTest::keyClick(popup, Qt::Key_Escape);
  ProcessEvents();
  ASSERT_FALSE(popup->isVisible());
  // Makes sure that the status text is checked in the state in question, with the popup closed and
  // a title still lit.
  ASSERT_NE(bar->activeAction(), nullptr) << "still in keyboard mode";
  EXPECT_EQ(StatusText(), "Ready");
  QTest::keyClick(bar, Qt::Key_Escape);
  ProcessEvents();
  ASSERT_EQ(bar->activeAction(), nullptr);
  EXPECT_EQ(StatusText(), "Ready");

  // Pressed and released with no other key, which moves the keyboard to the menu bar without
  // opening a popup.
  QTest::keyClick(window, Qt::Key_Alt);
  ProcessEvents();
  ASSERT_NE(bar->activeAction(), nullptr);
  EXPECT_EQ(StatusText(), "Ready");
  QTest::keyClick(bar, Qt::Key_Escape);
  ProcessEvents();
  EXPECT_EQ(StatusText(), "Ready");
}

TEST_F(MainFrame, ToolbarHasFiveButtonsIn24By22WithEightPixelGapsAndTheirShortTexts) {
  const std::vector<QToolButton*> buttons = Buttons();
  ASSERT_EQ(buttons.size(), 5u);
  const int gaps[] = {8, 0, 0, 8};  // Open | Play Skip Cancel | About
  const char* tips[] = {"Open", "Play", "Skip", "Cancel", "About"};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i]->size(), QSize(24, 22));
    EXPECT_EQ(buttons[i]->iconSize(), QSize(16, 15));
    EXPECT_EQ(buttons[i]->toolTip().toStdString(), tips[i]);
    EXPECT_EQ(buttons[i]->y(), buttons[0]->y());
    if (i > 0) {
      // Measured between left edges: 24 + 8 = 32 from Open to Play and from Cancel to About, and
      // 24 inside the middle group, where the buttons touch.
      EXPECT_EQ(buttons[i]->x() - buttons[i - 1]->x(), 24 + gaps[i - 1]) << "button " << i;
    }
  }
}

TEST_F(MainFrame, ToolbarButtonPromptsWhileHeldAndRunsOnlyWhenReleasedOverIt) {
  QToolButton* open = Buttons()[0];
  QTest::mousePress(open, Qt::LeftButton);
  EXPECT_EQ(StatusText(), "Open an existing document");
  // The point is relative to the button, 20 pixels left of it and 40 down, so outside its 24 by
  // 22. The prompt must go and no command may run.
  QTest::mouseRelease(open, Qt::LeftButton, {}, QPoint(-20, 40));
  EXPECT_EQ(StatusText(), "Ready");
  EXPECT_TRUE(openRequests.empty());

  QTest::mousePress(open, Qt::LeftButton);
  QTest::mouseRelease(open, Qt::LeftButton);
  ASSERT_EQ(openRequests.size(), 1u);
  // The button's prompt must be gone before the command runs, or it would stay in the status bar
  // behind the file dialog.
  EXPECT_EQ(statusWhenOpenAsked[0], "Ready");
}

TEST_F(MainFrame, IndicatorPanesFitTheirTextsAndShowTheLockKeys) {
  const std::vector<QLabel*> panes = Panes();
  ASSERT_EQ(panes.size(), 5u);
  EXPECT_GE(panes[0]->width(), QApplication::primaryScreen()->geometry().width() / 4);
  // The widest text each pane has to hold, for panes 1 to 4, hence the i - 1 below. The speed pane
  // is measured with a three-digit speed.
  const char* texts[] = {"Speed 250%", "CAP", "NUM", "SCRL"};
  for (int i = 1; i < 5; ++i) {
    const int textWidth = panes[i]->fontMetrics().horizontalAdvance(texts[i - 1]);
    EXPECT_GE(panes[i]->contentsRect().width(), textWidth);
    // An upper limit too, so that a pane may have at most 8 pixels to spare beside its text.
    EXPECT_LE(panes[i]->contentsRect().width(), textWidth + 8);
  }
  EXPECT_EQ(panes[1]->text(), "") << "the normal speed shows nothing";

  struct LockCase {
    int key;
    Texts shown;
  };
  // No key first, then each alone, so that a pane tied to the wrong key shows up.
  const LockCase cases[] = {{0, {"", "", ""}},
                            {VK_CAPITAL, {"CAP", "", ""}},
                            {VK_NUMLOCK, {"", "NUM", ""}},
                            {VK_SCROLL, {"", "", "SCRL"}}};
  for (const LockCase& c : cases) {
    SetLockKeySource([&c](int key) { return key == c.key; });
    // The panes take their texts in the idle update, called directly here so that the test need
    // not wait for the program to be idle.
    Frame()->OnIdleUpdateCmdUI();
    EXPECT_EQ((Texts{panes[2]->text().toStdString(), panes[3]->text().toStdString(), panes[4]->text().toStdString()}),
              c.shown);
  }
}

TEST_F(MainFrame, AboutBoxIsDialog100InDialogUnitsOfItsFont) {
  const AfxDialogTemplate* about = FindDialogResource(IDD_ABOUTBOX);
  ASSERT_NE(about, nullptr);
  // Dialog units depend on the font, so the expected pixels are worked out from the font in use
  // and hold on machines with other fonts.
  const QSize base = DialogBaseUnits(DialogFont(*about));
  const auto pixels = [&](int x, int y, int cx, int cy) { return DialogUnitsToPixels(QRect(x, y, cx, cy), base); };
  // The template's position counts from the client area of the main window, while a dialog's own
  // position is in screen coordinates; this corner links the two.
  const QPoint clientOrigin = FrameWidgetOf()->centralWidget()->mapToGlobal(QPoint(0, 0));

  // The trigger does not return while the box is open, so the checks are handed over as a second
  // function, run on the open dialog.
  const bool shown = WithModal([&] { Item(1, "&About KELTOR...")->trigger(); }, [&](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "About Salvoren Speak");
    EXPECT_EQ(dialog->size(), pixels(34, 22, 195, 55).size());
    // A fixed-size modal box with only a caption and a close box.
    EXPECT_TRUE(dialog->isModal());
    // Equal limits leave the user no way to resize the box.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_TRUE(flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(dialog->pos(), clientOrigin + pixels(34, 22, 195, 55).topLeft());
    EXPECT_EQ(dialog->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(dialog->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    auto* ok = dialog->findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->geometry(), pixels(153, 7, 32, 14));
    auto* icon = dialog->findChild<QLabel*>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pos(), pixels(11, 17, 18, 20).topLeft());
    // The icon keeps its 32 by 32 pixels whatever size the template's 18 by 20 units come to; only
    // its position follows the units.
    EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));
    // Ends the modal loop; without it the trigger above would never return.
    static_cast<QDialog*>(dialog)->accept();
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainFrame, AboutBoxEndsWithOkEnterEscAndTheCloseBox) {
  struct Ending {
    const char* name;
    std::function<void(QWidget*)> act;
    int result;
  };
  const Ending endings[] = {
      {"OK", [](QWidget* d) { QTest::mouseClick(d->findChild<QPushButton*>(), Qt::LeftButton); }, IDOK},
      {"Enter", [](QWidget* d) { QTest::keyClick(d, Qt::Key_Return); }, IDOK},
      {"Esc", [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); }, IDCANCEL},
      {"close box", [](QWidget* d) { d->close(); }, IDCANCEL},
  };
  for (const Ending& ending : endings) {
    CAboutDlg about;
    // Neither IDOK nor IDCANCEL is 0, so a box that never ran cannot pass for one that ended
    // properly.
    int result = 0;
    EXPECT_TRUE(WithModal([&] { result = about.DoModal(); }, ending.act)) << ending.name;
    EXPECT_EQ(result, ending.result) << ending.name;
  }
}

TEST_F(MainFrame, AboutButtonOpensTheAboutBox) {
  EXPECT_TRUE(WithModal([&] { QTest::mouseClick(Buttons()[4], Qt::LeftButton); },
                        [](QWidget* d) { static_cast<QDialog*>(d)->reject(); }));
}

// Searches the top-level windows, as the help opens in one of its own. Hidden viewers are passed
// over, so null means that no help is on the screen, even if a closed viewer still exists.
QTextBrowser* HelpViewer() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* viewer = qobject_cast<QTextBrowser*>(w); viewer && viewer->isVisible()) return viewer;
  return nullptr;
}

TEST_F(MainFrame, HelpContentsShowsTheHelpFileAndClosesWithTheMainWindow) {
  OpenPopup(1);
  Item(1, "&Contents")->trigger();
  ProcessEvents();
  // A help file that could not be read would have put up a message box, so this fails first and
  // says more than a missing viewer.
  EXPECT_THAT(boxes, ::testing::IsEmpty());
  QTextBrowser* viewer = HelpViewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->windowTitle(), "Salvoren Speak Help");
  EXPECT_TRUE(viewer->toPlainText().contains("Recent File List"));

  Frame()->SendMessage(WM_CLOSE);
  ProcessEvents();
  EXPECT_EQ(HelpViewer(), nullptr);
}

// Tries a missing file, a directory and a named pipe under the help file's name. Each must bring
// exactly one message and no viewer, and the pipe must not block the program.
TEST_F(MainFrame, HelpContentsReportsAHelpFileThatCannotBeRead) {
  const std::filesystem::path help = programDir / "speak.HLP";
  std::filesystem::remove(help);
  app->OnCmdMsg(ID_HELP_INDEX, FALSE);
  std::filesystem::create_directory(help);  // there, but no file
  app->OnCmdMsg(ID_HELP_INDEX, FALSE);
  // The name has to be free again before the pipe can be made under it.
  std::filesystem::remove(help);
  ::mkfifo(help.c_str(), 0600);  // opened as a file, it would wait for a writer for ever
  app->OnCmdMsg(ID_HELP_INDEX, FALSE);
  ASSERT_EQ(boxes.size(), 3u);
  for (const MessageBoxCall& box : boxes) {
    EXPECT_EQ(box.text, "Failed to launch help.");
    EXPECT_EQ(box.caption, "Salvoren Speak");
  }
  EXPECT_EQ(HelpViewer(), nullptr);
}

TEST_F(MainFrame, ExitClosesTheMainWindow) {
  OpenPopup(0);
  Item(0, "E&xit")->trigger();
  ProcessEvents();
  EXPECT_EQ(app->m_pMainWnd, nullptr);
  // Looks for main windows only, so other top-level widgets that Qt keeps do not fail the test.
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<QMainWindow*>(w)) << "left open";
}

TEST_F(MainFrame, CloseBoxClosesTheMainWindowAndItsHelp) {
  app->OnCmdMsg(ID_HELP_INDEX, FALSE);
  ASSERT_NE(HelpViewer(), nullptr);
  // Closes the widget itself, as a window manager's close box does, where the test above goes
  // through the menu. The help viewer is a separate window and has to go as well.
  FrameWidgetOf()->close();
  ProcessEvents();
  EXPECT_EQ(app->m_pMainWnd, nullptr);
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<QMainWindow*>(w)) << "left open";
  EXPECT_EQ(HelpViewer(), nullptr);
}

// Under a Simplified Chinese desktop the same frame is built from the twins.
class ChineseMainFrame : public MainFrame {
 protected:
  void SetUp() override {
    // Must come before the base class builds the window, since the texts are chosen while it is
    // being built.
    AfxUseSimplifiedChinese(true);
    MainFrame::SetUp();
  }
  void TearDown() override {
    MainFrame::TearDown();
    // The choice holds for the whole process, so it is taken back for the tests that follow.
    AfxUseSimplifiedChinese(false);
  }
};

TEST_F(ChineseMainFrame, MenuCaptionAndStatusBarAreChinese) {
  EXPECT_EQ(FrameWidgetOf()->windowTitle().toStdString(), "Salvoren 朗读 - THANKS.WAV");
  EXPECT_EQ(StatusText(), "就绪");
  const QList<QAction*> titles = FrameWidgetOf()->menuBar()->actions();
  ASSERT_EQ(titles.size(), 2);
  EXPECT_EQ(titles[0]->text().toStdString(), "文件(&F)");
  EXPECT_EQ(titles[1]->text().toStdString(), "帮助(&H)");
  // The same sixteen entries in the same order as in English, with the names of the keys left
  // untranslated.
  EXPECT_EQ(OpenPopup(0), (Texts{"打开(&O)...\tCtrl+O", "朗读剪贴板(&B)\tCtrl+Shift+V", "-", "朗读(&P)",
                                 "跳过(&K)\tCtrl+K", "取消(&C)\tEsc", "暂停(&U)\tSpace", "-", "慢一些(&L)\tCtrl+[",
                                 "正常速度(&N)\tCtrl+0", "快一些(&F)\tCtrl+]", "按词朗读(&W)", "-", "最近的文件", "-",
                                 "退出(&X)\tCtrl+Q"}));
  Popup(0)->hide();
}

// Goes down the fallbacks in order by deleting one file at a time: Chinese help, then English
// help, then a message.
TEST_F(ChineseMainFrame, HelpContentsShowsTheChineseHelpFileOrTheEnglishOneWhenItIsMissing) {
  app->OnCmdMsg(ID_HELP_INDEX, FALSE);
  ProcessEvents();
  ASSERT_NE(HelpViewer(), nullptr);
  EXPECT_EQ(HelpViewer()->windowTitle().toStdString(), "Salvoren 朗读帮助");
  EXPECT_TRUE(HelpViewer()->toPlainText().contains("Recent File List"));

  std::filesystem::remove(programDir / "speak.zh_CN.HLP");
  app->OnCmdMsg(ID_HELP_INDEX, FALSE);
  ProcessEvents();
  ASSERT_NE(HelpViewer(), nullptr);
  EXPECT_EQ(HelpViewer()->windowTitle(), "Salvoren Speak Help");
  // Falling back to the English file is silent; a message is due only when both files are gone.
  EXPECT_THAT(boxes, ::testing::IsEmpty());

  std::filesystem::remove(programDir / "speak.HLP");
  app->OnCmdMsg(ID_HELP_INDEX, FALSE);
  ASSERT_EQ(boxes.size(), 1u);
  // The message itself stays Chinese, although the last help shown was in English.
  EXPECT_EQ(boxes[0].text, "无法启动帮助。");
  EXPECT_EQ(boxes[0].caption, "Salvoren 朗读");
}

}  // namespace
