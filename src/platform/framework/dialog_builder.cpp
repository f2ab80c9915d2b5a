/*
 * Turns a dialog template into a toolkit dialog. BuildDialog sets the font first, measures its
 * base units, and converts the dialog's and each control's rectangle from dialog units to pixels
 * with them. The finished dialog is placed relative to the owner's client area and handed to the
 * caller, who runs it.
 */
#include "platform/framework/dialog_builder.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

#include "platform/framework/app_icon.h"
#include "platform/framework/dialog_colours.h"

namespace {

int MulDiv(int number, int numerator, int denominator) {
  return static_cast<int>((static_cast<long long>(number) * numerator * 2 + denominator) / (2LL * denominator));
}

// Where the owner's client area starts on the screen: below its menu bar.
QPoint ClientOrigin(QWidget* owner) {
  if (owner == nullptr) return {};
  if (auto* mainWindow = qobject_cast<QMainWindow*>(owner); mainWindow && mainWindow->centralWidget())
    return mainWindow->centralWidget()->mapToGlobal(QPoint(0, 0));
  return owner->mapToGlobal(QPoint(0, 0));
}

// The standard icon size of a dialog's icon control.
constexpr QSize kIconSize(32, 32);

}  // namespace

QFont DialogFont(const AfxDialogTemplate& dialog) {
  QFont font(QString::fromUtf8(dialog.fontName));
  font.setPointSize(dialog.pointSize);
  return font;
}

QSize DialogBaseUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // The average over 52 letters, rounded: an advance of 338 gives 338 / 26 = 13, then (13 + 1) / 2
  // = 7 for 6.5.
  return QSize((letters / 26 + 1) / 2, metrics.height());
}

QRect DialogUnitsToPixels(QRect units, QSize baseUnits) {
  return QRect(MulDiv(units.x(), baseUnits.width(), 4), MulDiv(units.y(), baseUnits.height(), 8),
               MulDiv(units.width(), baseUnits.width(), 4), MulDiv(units.height(), baseUnits.height(), 8));
}

std::unique_ptr<QDialog> BuildDialog(const AfxDialogTemplate& dialog, QWidget* owner) {
  // Only a caption and a close box, at a fixed size: no minimise or
  // maximise buttons asked for, and no resizing.
  auto widget = std::make_unique<QDialog>(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                     Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  widget->setWindowTitle(QString::fromUtf8(dialog.caption));
  widget->setFont(DialogFont(dialog));
  // Must follow setFont, for the units come from the font the widget now has.
  const QSize base = DialogBaseUnits(widget->font());
  const QRect frame = DialogUnitsToPixels(QRect(dialog.x, dialog.y, dialog.cx, dialog.cy), base);
  widget->setFixedSize(frame.size());
  AfxApplyDialogColours(widget.get());
  QDialog* raw = widget.get();
  for (const AfxDialogItem& item : dialog.items) {
    const QRect rect = DialogUnitsToPixels(QRect(item.x, item.y, item.cx, item.cy), base);
    switch (item.kind) {
      case AfxControl::Icon: {
        auto* icon = new QLabel(raw);
        icon->setPixmap(AfxLoadIcon(item.iconId, {kIconSize.width()}).pixmap(kIconSize));
        // Only the position comes from the template; the item's own size is ignored.
        icon->setGeometry(QRect(rect.topLeft(), kIconSize));
        break;
      }
      case AfxControl::DefPushButton: {
        auto* button = new QPushButton(QString::fromUtf8(item.text), raw);
        button->setGeometry(rect);
        button->setDefault(true);
        const int id = item.id;
        // The id becomes the result of exec(), and so of CDialog::DoModal, except that 0 equals
        // QDialog::Rejected and comes back as IDCANCEL.
        QObject::connect(button, &QPushButton::clicked, raw, [raw, id] { raw->done(id); });
        break;
      }
    }
  }
  widget->move(ClientOrigin(owner) + frame.topLeft());
  return widget;
}
