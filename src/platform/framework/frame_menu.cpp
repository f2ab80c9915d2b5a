/*
 * Builds a menu bar from a resource and ties it to a frame known by its handle. Each command
 * action carries its id as a property; choosing it sends WM_COMMAND, while highlights, from the
 * toolkit's signals and from mouse moves seen by an event filter, go to the frame's OnMenuSelect.
 * Before a popup shows, its recent-file entries are rebuilt and then its items are enabled by
 * probing the command route, in that order, so that new entries are probed too.
 */
#include "platform/framework/frame_menu.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QProxyStyle>

#include "platform/framework/afx_ids.h"
#include "platform/framework/frame_accelerators.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/native_window.h"
#include "platform/framework/win_app.h"
#include "platform/system/full_path.h"

namespace {

constexpr const char* kCommandProperty = "commandId";
// Marks the entries made by RebuildRecentFiles, so that its next run deletes those and keeps the
// resource's own items, the placeholder among them.
constexpr const char* kRecentEntryProperty = "recentFileEntry";

CFrameWnd* FrameOf(HWND frame) { return dynamic_cast<CFrameWnd*>(CWnd::FromHandle(frame)); }

// An action without the property, such as a popup's title, gives 0.
UINT CommandOf(const QAction* action) { return action->property(kCommandProperty).toUInt(); }

void SelectAction(HWND frame, const QAction* action) {
  CFrameWnd* wnd = FrameOf(frame);
  if (wnd == nullptr) return;
  if (action == nullptr || action->isSeparator()) {
    wnd->OnMenuSelect(0, MF_SEPARATOR);
  } else if (action->menu() != nullptr) {
    wnd->OnMenuSelect(0, MF_POPUP);
  } else {
    wnd->OnMenuSelect(CommandOf(action), 0);
  }
}

void MenuClosed(HWND frame) {
  if (CFrameWnd* wnd = FrameOf(frame)) wnd->OnMenuSelect(0, MF_MENUCLOSED);
}

// The item under the mouse, separators included: the toolkit reports no
// highlight for those.
class MenuPromptFilter final : public QObject {
 public:
  MenuPromptFilter(HWND frame, QObject* parent) : QObject(parent), frame_(frame) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) {
      // The cast holds because BuildMenuBar installs this filter on popups alone.
      auto* menu = static_cast<QMenu*>(watched);
      const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
      if (menu->rect().contains(pos)) SelectAction(frame_, menu->actionAt(pos));
    }
    // The menu must still get the event, or its own highlight would not follow the mouse.
    return false;
  }

 private:
  HWND frame_;
};

// Greyed items can be highlighted, with the mouse and the arrow keys, so
// their prompts show.
class MenuStyle final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

QStyle* PopupStyle() {
  // One style serves all the popups, as setStyle takes no ownership. The QPointer turns null when
  // the application object deletes the style, and the next call makes a new one.
  static QPointer<MenuStyle> style;
  if (!style) {
    style = new MenuStyle;
    style->setParent(qApp);  // goes with the toolkit
  }
  return style;
}

// The action goes in ahead of before, or at the end when before is null.
QAction* AddCommand(QMenu* popup, const QString& text, UINT id, QAction* before, HWND frame) {
  auto* action = new QAction(text, popup);
  action->setProperty(kCommandProperty, id);
  QObject::connect(action, &QAction::triggered, popup, [frame, id] {
    if (CWnd* wnd = CWnd::FromHandle(frame)) AfxCallWndProc(wnd, WM_COMMAND, id, 0);
  });
  popup->insertAction(before, action);
  return action;
}

// The placeholder stays while entry 0 is empty; otherwise the entries take
// its place, "&1 path" and on.
void RebuildRecentFiles(QMenu* popup, QAction* placeholder, HWND frame) {
  // actions() returns a copy of the list, so deleting an entry, which also takes it out of the
  // popup, does not disturb the loop.
  for (QAction* action : popup->actions()) {
    if (action->property(kRecentEntryProperty).toBool()) delete action;
  }
  const CWinApp* app = AfxGetApp();
  const CRecentFileList* list = app != nullptr ? app->m_pRecentFileList.get() : nullptr;
  const bool empty = list == nullptr || (*list)[0].empty();
  placeholder->setVisible(empty);
  if (empty) return;
  const std::string currentDirectory = CurrentDirectory();
  // Entry 0 gets ID_FILE_MRU_FILE1, entry 2 that id plus 2. Each goes in just ahead of the
  // placeholder, so they stand in list order. The first empty entry ends the loop.
  for (int i = 0; i < CRecentFileList::kSize && !(*list)[i].empty(); ++i) {
    const auto id = static_cast<UINT>(ID_FILE_MRU_FILE1 + i);
    QAction* entry = AddCommand(popup, QString::fromStdString(list->GetMenuText(i, currentDirectory)), id,
                                placeholder, frame);
    entry->setProperty(kRecentEntryProperty, true);
  }
}

void InitPopup(QMenu* popup, QAction* recentPlaceholder, HWND frame) {
  if (recentPlaceholder != nullptr) RebuildRecentFiles(popup, recentPlaceholder, frame);
  CFrameWnd* wnd = FrameOf(frame);
  for (QAction* action : popup->actions()) {
    if (action->isSeparator()) continue;
    const UINT id = CommandOf(action);
    // The placeholder has a handler, yet stands for no file.
    const bool enabled = action != recentPlaceholder && wnd != nullptr && wnd->OnCmdMsg(id, TRUE);
    action->setEnabled(enabled);
  }
}

}  // namespace

bool CheckMenuCommand(QMenuBar* bar, UINT id, bool checked) {
  bool found = false;
  for (QAction* title : bar->actions()) {
    if (title->menu() == nullptr) continue;
    // Looks one level deep, at the items directly in each popup, and goes on after a match, since
    // a command may stand in several places.
    for (QAction* action : title->menu()->actions()) {
      if (action->isSeparator() || CommandOf(action) != id) continue;
      // BuildMenuBar makes plain items; one becomes checkable the first time its mark is set or
      // cleared.
      action->setCheckable(true);
      action->setChecked(checked);
      found = true;
    }
  }
  return found;
}

void BuildMenuBar(QMenuBar* bar, const AfxMenu& menu, const AfxAcceleratorTable* keys, HWND frame) {
  // One filter serves the popups; as a child of bar it is deleted with it.
  auto* prompts = new MenuPromptFilter(frame, bar);
  QObject::connect(bar, &QMenuBar::hovered, bar, [frame](QAction* action) {
    // A title lit with its menu closed (after Esc, or Alt alone) is no open menu.
    if (action != nullptr && action->menu() != nullptr && !action->menu()->isVisible()) {
      MenuClosed(frame);
      return;
    }
    SelectAction(frame, action);
  });
  for (const AfxPopupMenu& popupResource : menu.popups) {
    QMenu* popup = bar->addMenu(QString::fromUtf8(popupResource.text));
    popup->setStyle(PopupStyle());
    popup->installEventFilter(prompts);
    QAction* recentPlaceholder = nullptr;
    for (const AfxMenuItem& item : popupResource.items) {
      if (item.flags & MF_SEPARATOR) {
        popup->addSeparator();
        continue;
      }
      QString text = QString::fromUtf8(item.text);
      // The menu puts what follows a tab in its key column.
      if (const QString key = AcceleratorText(keys, item.id); !key.isEmpty()) text += '\t' + key;
      QAction* action = AddCommand(popup, text, item.id, nullptr, frame);
      // Holds until the popup first opens, when InitPopup sets the state from the route.
      if (item.flags & MF_GRAYED) action->setEnabled(false);
      if (item.id == ID_FILE_MRU_FILE1) recentPlaceholder = action;
    }
    QObject::connect(popup, &QMenu::hovered, popup, [frame](QAction* action) { SelectAction(frame, action); });
    // Connected after the loop over the items, because the lambda copies recentPlaceholder and
    // would otherwise keep null. It stays null in a popup without that item, and InitPopup then
    // skips the rebuild.
    QObject::connect(popup, &QMenu::aboutToShow, popup, [popup, recentPlaceholder, frame] {
      InitPopup(popup, recentPlaceholder, frame);
      // The title's action has a menu, so this reports MF_POPUP and the frame empties its prompt.
      SelectAction(frame, popup->menuAction());
    });
    QObject::connect(popup, &QMenu::aboutToHide, popup, [frame] { MenuClosed(frame); });
  }
}
