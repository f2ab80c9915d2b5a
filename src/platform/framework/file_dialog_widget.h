// The toolkit dialog behind GetOpenFileName. Private to the platform.
#pragma once

#include <QFileDialog>
#include <memory>
#include <optional>
#include <string>

#include "platform/framework/file_dialog.h"

std::unique_ptr<QFileDialog> MakeOpenFileDialog(const OpenFileRequest& request, QWidget* owner);

// The file an accepted dialog chose, whole even when its name holds a quote.
std::optional<std::string> ChosenFile(const QFileDialog& dialog);
