// The yardstick for speak's cost: the barest Qt Widgets window, started and
// measured the same way.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Bare Qt window");
  window.resize(600, 132);
  window.show();
  return app.exec();
}
