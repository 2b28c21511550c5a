#pragma once
// A picture saved as a PNG file the way every file of the system is
// written: whole or not at all, and never over a device, a FIFO, a socket
// or a folder (runtime/WholeFile.h).

#include <QPixmap>
#include <QString>
#include <optional>

#include "runtime/RuntimeError.h"

namespace ui {

// Nothing when the file now holds the picture; else the error, naming the
// file and why.
std::optional<rt::RuntimeError> savePicture(const QPixmap& picture, const QString& path);

}  // namespace ui
