/*
 * Turns an accelerator table into window shortcuts that send commands to a frame, and finds the
 * key text that a menu shows beside a command.
 */
#include "platform/framework/frame_accelerators.h"

#include <QKeySequence>
#include <QShortcut>

#include "platform/framework/frame_wnd.h"
#include "platform/framework/native_window.h"

void InstallAccelerators(QWidget* window, const AfxAcceleratorTable& table, HWND frame) {
  for (const AfxAccel& accel : table.keys) {
    auto* shortcut = new QShortcut(QKeySequence(QString::fromUtf8(accel.key), QKeySequence::PortableText), window);
    shortcut->setContext(Qt::WindowShortcut);
    const UINT id = accel.cmd;
    // Keeps the handle and looks the frame up at each press, so no frame pointer is held that
    // could outlive the frame.
    QObject::connect(shortcut, &QShortcut::activated, window, [frame, id] {
      // A greyed command stays greyed from the keyboard too.
      auto* wnd = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(frame));
      if (wnd != nullptr && wnd->OnCmdMsg(id, TRUE)) AfxCallWndProc(wnd, WM_COMMAND, id, 0);
    });
  }
}

QString AcceleratorText(const AfxAcceleratorTable* table, UINT id) {
  if (table == nullptr) return {};
  // When a command has several keys, the first in the table is the one shown.
  for (const AfxAccel& accel : table->keys) {
    if (accel.cmd == id)
      return QKeySequence(QString::fromUtf8(accel.key), QKeySequence::PortableText).toString(QKeySequence::NativeText);
  }
  return {};
}
