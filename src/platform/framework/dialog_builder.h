// Building a toolkit dialog from a dialog template. Private to the platform.
#pragma once

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QSize>
#include <memory>

#include "platform/framework/resources.h"

// The template's font, as the toolkit resolves it.
QFont DialogFont(const AfxDialogTemplate& dialog);

// Pixels per four horizontal and eight vertical dialog units: the font's
// average width of the Latin letters and its height.
QSize DialogBaseUnits(const QFont& font);

// A rectangle in dialog units, in pixels.
QRect DialogUnitsToPixels(QRect units, QSize baseUnits);

// The dialog with its caption, client size, colours and controls; placed
// at its position relative to the owner's client area (owner may be null).
std::unique_ptr<QDialog> BuildDialog(const AfxDialogTemplate& dialog, QWidget* owner);
