/*
 * Reads the desktop's clipboard through the toolkit; no clipboard, no data and no text all give an
 * empty string.
 */
#include "platform/framework/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

std::string GetClipboardText() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
  if (data == nullptr || !data->hasText()) return {};
  return data->text().toStdString();
}
