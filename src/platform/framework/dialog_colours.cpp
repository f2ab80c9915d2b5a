#include "platform/framework/dialog_colours.h"

#include <QColor>
#include <QWidget>
#include <optional>

namespace {

struct Colours {
  QColor background;
  QColor text;
};
std::optional<Colours> dialogColours;

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

}  // namespace

void AfxSetDialogColours(COLORREF background, COLORREF text) {
  dialogColours = Colours{ToQColor(background), ToQColor(text)};
}

void AfxApplyDialogColours(QWidget* dialog) {
  if (!dialogColours) return;
  QPalette palette = dialog->palette();
  palette.setColor(QPalette::Window, dialogColours->background);
  palette.setColor(QPalette::WindowText, dialogColours->text);
  dialog->setPalette(palette);
  dialog->setAutoFillBackground(true);
}
