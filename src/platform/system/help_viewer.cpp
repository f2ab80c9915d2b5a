/*
 * Reads the help file whole and shows it in a single window that later calls reuse. The window
 * deletes itself when closed, which turns the shared QPointer null, so the next request builds a
 * new one.
 */
#include "platform/system/help_viewer.h"

#include <unistd.h>

#include <QFile>
#include <QPointer>
#include <QTextBrowser>

#include "platform/system/regular_file.h"

namespace {

QPointer<QTextBrowser>& Viewer() {
  static QPointer<QTextBrowser> viewer;
  return viewer;
}

BOOL ShowHelp(const char* helpFile) {
  const RegularFile regular = OpenRegularFile(helpFile);
  if (regular.fd < 0) return FALSE;
  QFile file;
  // Once open succeeds, file closes the descriptor on every return; until then it has to be closed
  // by hand.
  if (!file.open(regular.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(regular.fd);
    return FALSE;
  }
  const QByteArray html = file.readAll();
  // readAll returns what it got even after an error, so the error is asked for separately.
  // Returning here leaves an open viewer's text as it was.
  if (file.error() != QFileDevice::NoError) return FALSE;

  QPointer<QTextBrowser>& viewer = Viewer();
  if (!viewer) {
    viewer = new QTextBrowser;
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    // Links inside the file are followed; nothing is handed to the desktop.
    viewer->setOpenExternalLinks(false);
    viewer->resize(640, 480);
  }
  viewer->setHtml(QString::fromUtf8(html));
  // The title comes from the HTML just set, so setHtml has to run first.
  viewer->setWindowTitle(viewer->documentTitle().isEmpty() ? QString::fromUtf8(helpFile)
                                                          : viewer->documentTitle());
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
  return TRUE;
}

}  // namespace

BOOL WinHelp(HWND /*hWndMain*/, const char* helpFile, UINT command, DWORD /*data*/) {
  switch (command) {
    case HELP_INDEX: return ShowHelp(helpFile);
    case HELP_QUIT:
      if (Viewer()) Viewer()->close();
      return TRUE;
    default: return FALSE;
  }
}
