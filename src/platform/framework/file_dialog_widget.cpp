#include "platform/framework/file_dialog_widget.h"

#include <QDir>
#include <QFileIconProvider>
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

// The type column names the file types the program knows by their own
// names: the system would call *.GB files Game Boy images.
class ProgramFileTypes final : public QFileIconProvider {
 public:
  explicit ProgramFileTypes(const std::vector<FileFilter>& filters) {
    for (const FileFilter& filter : filters)
      if (!filter.typeName.empty() && filter.pattern.starts_with("*."))
        names_.emplace_back(QString::fromStdString(filter.pattern.substr(2)), QString::fromStdString(filter.typeName));
  }

  QString type(const QFileInfo& info) const override {
    if (info.isFile()) {
      for (const auto& [suffix, name] : names_)
        if (info.suffix().compare(suffix, Qt::CaseInsensitive) == 0) return name;
    }
    return QFileIconProvider::type(info);
  }

 private:
  std::vector<std::pair<QString, QString>> names_;
};

// The toolkit's dialog reads quotes in the name field as marks around
// several names, so a file whose name holds one could never be chosen;
// such a name, when it is one existing file, is taken whole here.
class OpenFileDialog final : public QFileDialog {
 public:
  OpenFileDialog(QWidget* owner, const OpenFileRequest& request)
      : QFileDialog(owner, QString::fromStdString(request.title)), types_(request.filters) {
    setIconProvider(&types_);
  }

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

 private:
  ProgramFileTypes types_;
};

}  // namespace

std::unique_ptr<QFileDialog> MakeOpenFileDialog(const OpenFileRequest& request, QWidget* owner) {
  auto dialog = std::make_unique<OpenFileDialog>(owner, request);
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
