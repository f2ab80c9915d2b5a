// Commands from the menu and the toolbar reach the first handler on the
// route view, document, template, frame, application; items and buttons
// are enabled by that route. Stand-in handlers record what they got.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "frame/main_frame.h"
#include "platform/framework/allocator.h"
#include "platform/framework/control_bar.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/native_window.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"
#include "res/resources.h"
#include "support/frame_fixture.h"

namespace {

std::vector<std::string> handled;

// Has no message map of its own, so it adds no handler to the route between view and application.
// The dynamic creation macros are needed because the document template is given only its runtime
// class.
class StandInDoc : public CDocument {
  DECLARE_DYNCREATE(StandInDoc)
};
IMPLEMENT_DYNCREATE(StandInDoc, CDocument)

// A view with the reader's three commands.
class ReaderView : public CView {
  DECLARE_DYNCREATE(ReaderView)

 public:
  void OnDraw(CDC*) override {}

 protected:
  void OnPlay() { handled.push_back("view Play"); }
  void OnSkip() { handled.push_back("view Skip"); }
  void OnCancel() { handled.push_back("view Cancel"); }

  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(ReaderView, CView)
BEGIN_MESSAGE_MAP(ReaderView, CView)
  ON_COMMAND(ID_SPEAK_PLAY, OnPlay)
  ON_COMMAND(ID_SPEAK_SKIP, OnSkip)
  ON_COMMAND(ID_SPEAK_CANCEL, OnCancel)
END_MESSAGE_MAP()

// A view that handles nothing.
class BareView : public CView {
  DECLARE_DYNCREATE(BareView)

 public:
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(BareView, CView)

// A view whose Play asks the framework's allocator for more than any
// machine has.
class GreedyView : public CView {
  DECLARE_DYNCREATE(GreedyView)

 public:
  void OnDraw(CDC*) override {}

 protected:
  void OnPlay() {
    // Asks for 2^43 bytes, 8 TiB. The allocation stands before the log entry, so a failure that
    // leaves the handler by an exception leaves the log empty. Should the block ever be granted,
    // the pointer frees it and "view Play" shows up in the log.
    const std::unique_ptr<BYTE, decltype(&AfxFreeBytes)> block(AfxAllocBytes(std::size_t{1} << 43), &AfxFreeBytes);
    handled.push_back("view Play");
  }
  void OnSkip() { handled.push_back("view Skip"); }

  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(GreedyView, CView)
BEGIN_MESSAGE_MAP(GreedyView, CView)
  ON_COMMAND(ID_SPEAK_PLAY, OnPlay)
  ON_COMMAND(ID_SPEAK_SKIP, OnSkip)
END_MESSAGE_MAP()

// A view whose Play is there or not as playAllowed says, at each probe.
bool playAllowed = false;
class SwitchingView : public CView {
  DECLARE_DYNCREATE(SwitchingView)

 public:
  void OnDraw(CDC*) override {}
  BOOL OnCmdMsg(UINT nID, BOOL bProbe) override {
    // Answers for Play without looking at bProbe and logs nothing, so this view serves to test
    // enabling, not delivery. All other commands take the normal way through CView.
    if (nID == ID_SPEAK_PLAY) return playAllowed ? TRUE : FALSE;
    return CView::OnCmdMsg(nID, bProbe);
  }
};
IMPLEMENT_DYNCREATE(SwitchingView, CView)

class StandInApp : public CWinApp {
 public:
  // The view class is the one part that differs between the tests; document, frame and application
  // handlers stay the same.
  explicit StandInApp(const CRuntimeClass* viewClass) : CWinApp(speakResources), viewClass_(viewClass) {}

  BOOL InitInstance() override {
    LoadStdProfileSettings();
    // The template must be registered before OnFileNew, which needs it to create the document,
    // frame and view.
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(StandInDoc), RUNTIME_CLASS(CMainFrame),
                                          viewClass_));
    OnFileNew();
    return TRUE;
  }

 protected:
  void OnOpen() { handled.push_back("app Open"); }
  void OnAbout() { handled.push_back("app About"); }
  void OnHelp() { handled.push_back("app Help"); }
  void OnExit() { handled.push_back("app Exit"); }
  // One handler serves the whole range and tells the entries apart by id: ID_FILE_MRU_FILE1 + 2 is
  // logged as "app Recent 3".
  void OnRecent(UINT id) { handled.push_back("app Recent " + std::to_string(id - ID_FILE_MRU_FILE1 + 1)); }

  DECLARE_MESSAGE_MAP()

 private:
  const CRuntimeClass* viewClass_;
};
BEGIN_MESSAGE_MAP(StandInApp, CWinApp)
  ON_COMMAND(ID_FILE_OPEN, OnOpen)
  ON_COMMAND(ID_APP_ABOUT, OnAbout)
  ON_COMMAND(ID_HELP_INDEX, OnHelp)
  ON_COMMAND(ID_APP_EXIT, OnExit)
  ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, OnRecent)
END_MESSAGE_MAP()

class Routing : public FrameFixture {
 protected:
  // Clears what an earlier test logged, then starts the application with the given view class. A
  // test calls it before it touches the menu or the toolbar.
  void Start(const CRuntimeClass* viewClass) {
    handled.clear();
    StartApp([viewClass] { return new StandInApp(viewClass); });
  }

  std::vector<QToolButton*> Buttons() const {
    auto buttons = Frame()->GetControlBar(AFX_IDW_TOOLBAR)->m_pNative->widget->findChildren<QToolButton*>();
    // findChildren promises no left-to-right order, so the buttons are sorted by position. Index 0
    // is then Open, 1 Play, 2 Skip, 3 Cancel and 4 About, which the tests rely on.
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    return {buttons.begin(), buttons.end()};
  }
};

TEST_F(Routing, EveryMenuItemIsEnabledAndReachesItsHandler) {
  Start(RUNTIME_CLASS(ReaderView));
  // The latest path added goes to the top of the recent list, so adding d, c, b, a yields a as
  // entry 1 and d as entry 4.
  for (const char* path : {"/t/d.gb", "/t/c.gb", "/t/b.gb", "/t/a.gb"}) app->AddToRecentFileList(path);
  struct Route {
    int popup;
    const char* item;
    const char* handler;
  };
  const Route routes[] = {
      {0, "&Open...", "app Open"},      {0, "&Play", "view Play"},      {0, "S&kip", "view Skip"},
      {0, "&Cancel", "view Cancel"},    {0, "&1 /t/a.gb", "app Recent 1"}, {0, "&2 /t/b.gb", "app Recent 2"},
      {0, "&3 /t/c.gb", "app Recent 3"}, {0, "&4 /t/d.gb", "app Recent 4"}, {0, "E&xit", "app Exit"},
      {1, "&Contents", "app Help"},     {1, "&About KELTOR...", "app About"},
  };
  for (const Route& route : routes) {
    OpenPopup(route.popup);
    QAction* action = Item(route.popup, route.item);
    ASSERT_NE(action, nullptr) << route.item;
    EXPECT_TRUE(action->isEnabled()) << route.item;
    // Cleared for each item, so the comparison with a single entry fails if no handler ran, if the
    // wrong one ran, or if the command was delivered twice.
    handled.clear();
    action->trigger();
    Popup(route.popup)->hide();
    EXPECT_EQ(handled, std::vector<std::string>{route.handler}) << route.item;
  }
}

TEST_F(Routing, EveryToolbarSlotReachesItsHandler) {
  Start(RUNTIME_CLASS(ReaderView));
  const std::vector<QToolButton*> buttons = Buttons();
  // Must stop the test on a mismatch, since the loop below indexes the five handler names by
  // button.
  ASSERT_EQ(buttons.size(), 5u);
  const char* handlers[] = {"app Open", "view Play", "view Skip", "view Cancel", "app About"};
  // Called directly, so the buttons' state is up to date without waiting for the loop to become
  // idle.
  Frame()->OnIdleUpdateCmdUI();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_TRUE(buttons[i]->isEnabled()) << handlers[i];
    handled.clear();
    QTest::mouseClick(buttons[i], Qt::LeftButton);
    EXPECT_EQ(handled, std::vector<std::string>{handlers[i]});
  }
}

TEST_F(Routing, ItemsAndButtonsNobodyHandlesAreGreyed) {
  Start(RUNTIME_CLASS(BareView));
  OpenPopup(0);
  for (const char* item : {"&Play", "S&kip", "&Cancel"}) EXPECT_FALSE(Item(0, item)->isEnabled()) << item;
  EXPECT_TRUE(Item(0, "&Open...")->isEnabled());
  // No path was added in this test, so the placeholder is still in the menu. It is greyed even
  // though the application has a handler for the recent file range.
  EXPECT_FALSE(Item(0, "Recent File")->isEnabled());
  Popup(0)->hide();

  Frame()->OnIdleUpdateCmdUI();
  const std::vector<QToolButton*> buttons = Buttons();
  // Open and About are handled by the application whatever the view is; the three between them
  // have no handler left on the route.
  const bool enabled[] = {true, false, false, false, true};
  for (std::size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->isEnabled(), enabled[i]) << "slot " << i;
  handled.clear();
  // A click on the greyed Play button must reach no handler at all.
  QTest::mouseClick(buttons[1], Qt::LeftButton);
  EXPECT_TRUE(handled.empty());
}

// The idle update follows each change of the route's answer, either way.
TEST_F(Routing, AToolbarButtonFollowsItsCommandAsItComesAndGoes) {
  playAllowed = false;
  Start(RUNTIME_CLASS(SwitchingView));
  QToolButton* play = Buttons()[1];
  // Covers both changes, each of them twice, and also a repeated true and a repeated false, where
  // the button has to keep its state.
  for (const bool allowed : {false, true, true, false, true, false, false}) {
    playAllowed = allowed;
    Frame()->OnIdleUpdateCmdUI();
    EXPECT_EQ(play->isEnabled(), allowed);
    EXPECT_TRUE(Buttons()[0]->isEnabled()) << "Open stays";
  }
}

TEST_F(Routing, AllocationFailureInACommandIsReportedAndTheNextCommandRuns) {
  Start(RUNTIME_CLASS(GreedyView));
  OpenPopup(0);
  Item(0, "&Play")->trigger();
  // Stops the test here unless exactly one box was shown, as the lines below read boxes[0].
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Internal application error.");
  EXPECT_EQ(boxes[0].caption, app->m_pszAppName);
  // The mask leaves only the icon bits, so the box's button flags do not matter here.
  EXPECT_EQ(boxes[0].type & MB_ICONMASK, MB_ICONSTOP);
  EXPECT_TRUE(handled.empty());

  // Skip goes through the same view after the failed Play. Its log entry shows that commands still
  // run, and the unchanged box count that the failure is not reported again.
  Item(0, "S&kip")->trigger();
  Popup(0)->hide();
  EXPECT_EQ(handled, std::vector<std::string>{"view Skip"});
  EXPECT_EQ(boxes.size(), 1u);
}

}  // namespace
