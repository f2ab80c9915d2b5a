/*
 * Answers a request for one file, from the hook when one is set, otherwise from a modal dialog
 * that is built, run and deleted here.
 */
#include "platform/framework/file_dialog.h"

#include <QPointer>

#include "platform/framework/file_dialog_widget.h"
#include "platform/framework/native_window.h"
#include "platform/framework/wnd.h"

namespace {

OpenFileHook& Hook() {
  static OpenFileHook hook;
  return hook;
}

}  // namespace

void SetOpenFileHook(OpenFileHook hook) { Hook() = std::move(hook); }

std::optional<std::string> GetOpenFileName(HWND owner, const OpenFileRequest& request) {
  if (Hook()) return Hook()(request);
  QWidget* ownerWidget = AfxOwnerWidget(CWnd::FromHandle(owner));
  // The owner may go while the dialog runs, and take the dialog with it.
  const QPointer<QFileDialog> dialog = MakeOpenFileDialog(request, ownerWidget).release();
  // The pointer is tested after exec, since it turns null if the dialog was deleted meanwhile;
  // that counts as a cancel.
  const bool accepted = dialog->exec() == QDialog::Accepted && dialog;
  const std::optional<std::string> chosen = accepted ? ChosenFile(*dialog) : std::nullopt;
  delete dialog.data();
  return chosen;
}
