#include "platform/system/file_dialog.h"

#include <QPointer>
#include <QStringList>

#include "platform/framework/dialog_colours.h"
#include "platform/framework/native_window.h"
#include "platform/framework/wnd.h"
#include "platform/system/file_dialog_widget.h"

namespace {

OpenFileHook& Hook() {
  static OpenFileHook hook;
  return hook;
}

// "*.*" meant every file; on Linux it would match only names with a dot.
QString LinuxPattern(const std::string& pattern) {
  return pattern == "*.*" ? QStringLiteral("*") : QString::fromStdString(pattern);
}

}  // namespace

void SetOpenFileHook(OpenFileHook hook) { Hook() = std::move(hook); }

std::unique_ptr<QFileDialog> MakeOpenFileDialog(const OpenFileRequest& request, QWidget* owner) {
  auto dialog = std::make_unique<QFileDialog>(owner, QString::fromStdString(request.title));
  // The desktop's own dialog matches patterns case-sensitively and would
  // hide story.gb behind "*.GB".
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  // Each filter is "label (pattern)"; the toolkit shows only the label, so
  // "All Files (*.*)" can stand for the pattern "*".
  dialog->setOption(QFileDialog::HideNameFilterDetails);
  QStringList filters;
  for (const FileFilter& filter : request.filters)
    filters << QString::fromStdString(filter.label) + " (" + LinuxPattern(filter.pattern) + ")";
  dialog->setNameFilters(filters);
  if (!filters.isEmpty()) dialog->selectNameFilter(filters.front());
  AfxApplyDialogColours(dialog.get());
  return dialog;
}

std::optional<std::string> GetOpenFileName(HWND owner, const OpenFileRequest& request) {
  if (Hook()) return Hook()(request);
  QWidget* ownerWidget = AfxOwnerWidget(CWnd::FromHandle(owner));
  // The owner may go while the dialog runs, and take the dialog with it.
  const QPointer<QFileDialog> dialog = MakeOpenFileDialog(request, ownerWidget).release();
  const bool accepted = dialog->exec() == QDialog::Accepted && dialog && !dialog->selectedFiles().isEmpty();
  const std::optional<std::string> chosen =
      accepted ? std::optional(dialog->selectedFiles().front().toStdString()) : std::nullopt;
  delete dialog.data();
  return chosen;
}
