#include "platform/framework/file_dialog_widget.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringList>

#include "platform/framework/dialog_colours.h"

namespace {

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

std::optional<std::string> ChosenFile(const QFileDialog& dialog) {
  if (const QVariant quoted = dialog.property(kQuotedChoice); quoted.isValid()) return quoted.toString().toStdString();
  if (dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}
