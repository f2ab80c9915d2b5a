#include "platform/framework/file_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QListView>
#include <fstream>

#include "platform/framework/file_dialog_widget.h"
#include "support/app_fixture.h"

namespace {

const OpenFileRequest kRequest{
    "File Open", {{"GB files (*.GB)", "*.GB"}, {"Text files (*.txt)", "*.txt"}, {"All Files (*.*)", "*.*"}}};

TEST(OpenFileDialog, IsTheToolkitsOwnDialogForOneExistingFile) {
  EnsureToolkit();
  const auto dialog = MakeOpenFileDialog(kRequest, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "File Open");
  EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);

  auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
  ASSERT_NE(types, nullptr);
  ASSERT_EQ(types->count(), 3);
  EXPECT_EQ(types->itemText(0), "GB files (*.GB)");
  EXPECT_EQ(types->itemText(1), "Text files (*.txt)");
  EXPECT_EQ(types->itemText(2), "All Files (*.*)");
  EXPECT_EQ(types->currentIndex(), 0);
}

// The names the dialog lists in dir with filter number index selected.
QStringList Listed(QFileDialog& dialog, int index) {
  auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
  types->setCurrentIndex(index);
  types->activated(index);
  auto* view = dialog.findChild<QListView*>("listView");
  QStringList names;
  QElapsedTimer clock;
  clock.start();
  // The file-system model fills in the background.
  while (clock.elapsed() < 3000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QModelIndex root = view->rootIndex();
    names.clear();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
      names << view->model()->index(row, 0, root).data().toString();
    if (names.contains("story.gb") || names.contains("README") || names.contains("note.txt")) break;
  }
  names.sort();
  return names;
}

TEST(OpenFileDialog, MatchesGbAndTxtInAnyCaseAndAllFilesWithoutADot) {
  EnsureToolkit();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("speak-dialog-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const char* name : {"story.gb", "POEM.GB", "README", "x.wav", "note.txt", "POEM.TXT"})
    std::ofstream(dir / name) << "x";

  const auto dialog = MakeOpenFileDialog(kRequest, nullptr);
  dialog->setDirectory(QString::fromStdString(dir.string()));
  EXPECT_EQ(Listed(*dialog, 0), QStringList({"POEM.GB", "story.gb"}));
  EXPECT_EQ(Listed(*dialog, 1), QStringList({"POEM.TXT", "note.txt"}));
  EXPECT_EQ(Listed(*dialog, 2), QStringList({"POEM.GB", "POEM.TXT", "README", "note.txt", "story.gb", "x.wav"}));
  std::filesystem::remove_all(dir);
}

}  // namespace
