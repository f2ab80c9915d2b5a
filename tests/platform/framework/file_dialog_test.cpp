/*
 * Checks the open-file dialog that MakeOpenFileDialog builds from a request: its modes and filter
 * list, the type names it gives to files, and the names each filter lets through. The last check
 * works on real files, with Listed switching the filter through the dialog's own combo box and
 * then reading the list view. The child widgets are found by object name, so these tests depend on
 * the names Qt gives them inside its non-native dialog.
 */
#include "platform/framework/file_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractFileIconProvider>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFileSystemModel>
#include <filesystem>
#include <QListView>
#include <fstream>

#include "platform/framework/file_dialog_widget.h"
#include "support/app_fixture.h"
#include "support/temp_dir.h"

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

TEST(OpenFileDialog, ShowsTheProgramsNameForItsOwnFileTypeAndTheSystemsForOthers) {
  EnsureToolkit();
  TempDir dir;
  for (const char* name : {"story.gb", "POEM.GB", "note.txt"}) std::ofstream(dir / name) << "x";
  std::filesystem::create_directory(dir / "texts.gb");
  OpenFileRequest request = kRequest;
  // Only this copy of the request carries a type name; kRequest stays without one and serves below
  // as the counterexample.
  request.filters[0].typeName = "GB2312 text";
  const auto dialog = MakeOpenFileDialog(request, nullptr);
  const QAbstractFileIconProvider* types = dialog->iconProvider();
  ASSERT_NE(types, nullptr);
  // The provider is asked directly, with no dialog shown. QFileInfo looks at the real entry, which
  // is how the folder texts.gb can be told from a file of the same ending.
  const auto type = [&](const char* name) { return types->type(QFileInfo(QString::fromStdString(dir / name))); };
  EXPECT_EQ(type("story.gb"), "GB2312 text");
  EXPECT_EQ(type("POEM.GB"), "GB2312 text");
  EXPECT_NE(type("note.txt"), "GB2312 text");
  EXPECT_NE(type("texts.gb"), "GB2312 text") << "a folder keeps its type";
  // Without a name, the system's.
  const auto plain = MakeOpenFileDialog(kRequest, nullptr);
  EXPECT_NE(plain->iconProvider()->type(QFileInfo(QString::fromStdString(dir / "story.gb"))), "GB2312 text");
}

// The names the dialog lists in dir with filter number index selected.
QStringList Listed(QFileDialog& dialog, int index) {
  auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
  types->setCurrentIndex(index);
  // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so it
  // is emitted by hand to make the dialog apply the filter.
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
    // With the test's files, each filter shows at least one of these names: story.gb for 0,
    // note.txt for 1, README for 2. If none turns up within three seconds, the last names read are
    // returned and the caller's comparison fails.
    if (names.contains("story.gb") || names.contains("README") || names.contains("note.txt")) break;
  }
  // The sort is case-sensitive, so capitals come first: POEM.TXT stands before note.txt in the
  // expected lists.
  names.sort();
  return names;
}

TEST(OpenFileDialog, MatchesGbAndTxtInAnyCaseAndAllFilesWithoutADot) {
  EnsureToolkit();
  // The process id keeps test programs running at the same time out of each other's folder.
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
