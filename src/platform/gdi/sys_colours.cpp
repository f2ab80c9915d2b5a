/*
 * Answers a colour request from the application's palette as it stands at the call, so a palette
 * change shows the next time a colour is asked for.
 */
#include "platform/gdi/sys_colours.h"

#include <QApplication>
#include <QPalette>

COLORREF GetSysColor(int index) {
  const QPalette palette = QApplication::palette();
  QColor c;
  switch (index) {
    case COLOR_WINDOW: c = palette.color(QPalette::Base); break;
    case COLOR_WINDOWFRAME: c = palette.color(QPalette::Shadow); break;
    case COLOR_BTNFACE: c = palette.color(QPalette::Button); break;
    case COLOR_BTNSHADOW: c = palette.color(QPalette::Dark); break;
    case COLOR_BTNTEXT: c = palette.color(QPalette::ButtonText); break;
    case COLOR_BTNHIGHLIGHT: c = palette.color(QPalette::Light); break;
    // An index not listed gets the palette's Window colour, so no call fails.
    default: c = palette.color(QPalette::Window); break;
  }
  return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue()));
}
