// The toolkit dialog behind GetOpenFileName. Private to the platform.
#pragma once

#include <QFileDialog>
#include <memory>

#include "platform/system/file_dialog.h"

std::unique_ptr<QFileDialog> MakeOpenFileDialog(const OpenFileRequest& request, QWidget* owner);
