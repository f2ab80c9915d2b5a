// A window that drags a file as a file manager does: pressed, it starts a
// drag of the file named on its command line. It prints "ready" once shown
// and "taken" or "refused" when the drag is over, then stays until it is
// ended, since the target reads the dragged data from it after the drop.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {

class DragSource final : public QWidget {
 public:
  explicit DragSource(QString path) : path_(std::move(path)) {
    setWindowTitle("drag source");
    setGeometry(40, 300, 160, 100);  // below the main window
  }

 protected:
  void mousePressEvent(QMouseEvent*) override {
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path_)});
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    std::puts(drag->exec(Qt::CopyAction) == Qt::CopyAction ? "taken" : "refused");
    std::fflush(stdout);
  }

 private:
  QString path_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) return 2;
  DragSource source(QString::fromLocal8Bit(argv[1]));
  source.show();
  QTimer::singleShot(200, [] {
    std::puts("ready");
    std::fflush(stdout);
  });
  return app.exec();
}
