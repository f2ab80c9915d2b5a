/*
 * Shows a modal box with a single OK button, or hands the call to a hook when one is set.
 * AfxMessageBox fills in the application's name as caption and no owner, then goes through
 * ShowMessageBox, so the hook sees both kinds of call.
 */
#include "platform/framework/message_box.h"

#include <QMessageBox>

#include "platform/framework/dialog_colours.h"
#include "platform/framework/native_window.h"
#include "platform/framework/win_app.h"
#include "platform/framework/wnd.h"

namespace {

MessageBoxHook& Hook() {
  static MessageBoxHook hook;
  return hook;
}

// MB_OK carries no icon bits and falls to the default.
QMessageBox::Icon IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

void SetMessageBoxHook(MessageBoxHook hook) { Hook() = std::move(hook); }

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  if (Hook()) return Hook()(MessageBoxCall{text, caption, type, owner});
  QMessageBox box(IconOf(type), QString::fromUtf8(caption), QString::fromUtf8(text), QMessageBox::Ok,
                  AfxOwnerWidget(CWnd::FromHandle(owner)));
  AfxApplyDialogColours(&box);
  box.exec();
  // OK is the only button, so exec's result is not needed.
  return IDOK;
}

int AfxMessageBox(const char* text, UINT type) {
  const CWinApp* app = AfxGetApp();
  return ShowMessageBox(nullptr, text, app != nullptr ? app->m_pszAppName : "", type);
}
