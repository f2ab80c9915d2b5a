#include "platform/system/file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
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

// Where the dialog keeps a chosen name it could not take itself.
constexpr const char* kQuotedChoice = "quotedChoice";

// The toolkit's dialog reads quotes in the name field as marks around
// several names, so a file whose name holds one could never be chosen;
// such a name, when it is one existing file, is taken whole here.
class OpenFileDialog final : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    const auto* nameField = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = nameField != nullptr ? nameField->text() : QString();
    if (typed.contains(u'"')) {
      const QFileInfo file(directory(), typed);
      if (file.isFile()) {
        setProperty(kQuotedChoice, file.absoluteFilePath());
        QDialog::accept();
        return;
      }
    }
    QFileDialog::accept();
  }
};

}  // namespace

void SetOpenFileHook(OpenFileHook hook) { Hook() = std::move(hook); }

std::unique_ptr<QFileDialog> MakeOpenFileDialog(const OpenFileRequest& request, QWidget* owner) {
  auto dialog = std::make_unique<OpenFileDialog>(owner, QString::fromStdString(request.title));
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
  CWnd* wnd = CWnd::FromHandle(owner);
  QWidget* ownerWidget = wnd != nullptr && wnd->m_pNative && wnd->m_pNative->widget
                             ? wnd->m_pNative->widget->window()
                             : nullptr;
  // The owner may go while the dialog runs, and take the dialog with it.
  const QPointer<QFileDialog> dialog = MakeOpenFileDialog(request, ownerWidget).release();
  const bool accepted = dialog->exec() == QDialog::Accepted && dialog;
  std::optional<std::string> chosen;
  if (accepted && dialog->property(kQuotedChoice).isValid()) {
    chosen = dialog->property(kQuotedChoice).toString().toStdString();
  } else if (accepted && !dialog->selectedFiles().isEmpty()) {
    chosen = dialog->selectedFiles().front().toStdString();
  }
  delete dialog.data();
  return chosen;
}
