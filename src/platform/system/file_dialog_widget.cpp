#include "platform/system/file_dialog_widget.h"

#include <QStringList>

#include "platform/framework/dialog_colours.h"

namespace {

// "*.*" meant every file; on Linux it would match only names with a dot.
QString LinuxPattern(const std::string& pattern) {
  return pattern == "*.*" ? QStringLiteral("*") : QString::fromStdString(pattern);
}

}  // namespace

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
