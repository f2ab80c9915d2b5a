/*
 * Holds one pair of colours for the whole program and puts it on a dialog's palette; a later
 * change reaches only dialogs it is applied to afterwards.
 */
#include "platform/framework/dialog_colours.h"

#include <QWidget>
#include <optional>

#include "platform/gdi/to_qcolor.h"

namespace {

struct Colours {
  QColor background;
  QColor text;
};
std::optional<Colours> dialogColours;

}  // namespace

void AfxSetDialogColours(COLORREF background, COLORREF text) {
  dialogColours = Colours{ToQColor(background), ToQColor(text)};
}

void AfxApplyDialogColours(QWidget* dialog) {
  if (!dialogColours) return;
  QPalette palette = dialog->palette();
  palette.setColor(QPalette::Window, dialogColours->background);
  // The palette's other roles stay as they were.
  palette.setColor(QPalette::WindowText, dialogColours->text);
  dialog->setPalette(palette);
  dialog->setAutoFillBackground(true);
}
