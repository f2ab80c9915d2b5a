// The yardsticks for speak's cost: the barest Qt Widgets window, started and
// measured the same way.
//
//   bare_window                 an empty 600 x 132 window
//   bare_window --text          the same, drawing one line of text (which
//                               makes Qt load its fonts, as any window with
//                               a menu or a label does)
//   bare_window --open-dialog   the same; a key press opens Qt's own Open
//                               dialog, as speak's File > Open... does
//   bare_window --menu          a main window of that size with a File menu
//                               and a status bar: what Qt itself costs a
//                               window like speak's before it is shown
#include <QApplication>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QWidget>
#include <cstring>

namespace {

enum class Mode { Bare, Text, OpenDialog };

class Window final : public QWidget {
 public:
  explicit Window(Mode mode) : mode_(mode) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QWidget::paintEvent(event);
    if (mode_ != Mode::Text) return;
    QPainter painter(this);
    painter.drawText(QPoint(8, 24), "One line of text");
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (mode_ != Mode::OpenDialog) return QWidget::keyPressEvent(event);
    QFileDialog dialog(this, "File Open");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({"Text Files (*.GB)", "All Files (*)"});
    dialog.exec();
  }

 private:
  Mode mode_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], "--menu") == 0) {
    QMainWindow window;
    window.menuBar()->addMenu("&File");
    window.statusBar()->showMessage("Ready");
    window.setWindowTitle("Bare Qt window");
    window.resize(600, 132);
    window.show();
    return app.exec();
  }
  const Mode mode = argc > 1 && std::strcmp(argv[1], "--text") == 0          ? Mode::Text
                    : argc > 1 && std::strcmp(argv[1], "--open-dialog") == 0 ? Mode::OpenDialog
                                                                             : Mode::Bare;
  Window window(mode);
  window.setWindowTitle("Bare Qt window");
  window.resize(600, 132);
  window.show();
  return app.exec();
}
