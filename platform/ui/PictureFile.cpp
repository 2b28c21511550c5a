/*
 * Encodes the pixmap as PNG in memory first, so a picture that cannot be encoded leaves the file
 * untouched. Only the finished bytes go to replaceFileWhole, whose error is returned.
 */
#include "ui/PictureFile.h"

#include <QBuffer>

#include "runtime/WholeFile.h"

namespace ui {

std::optional<rt::RuntimeError> savePicture(const QPixmap& picture, const QString& path) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "PNG"))
    return rt::RuntimeError(rt::err::PathFileAccessError, QStringLiteral("Picture"),
                            QStringLiteral("%1: the picture cannot be encoded as PNG").arg(path));
  return rt::replaceFileWhole(path, png, QStringLiteral("Picture"));
}

}  // namespace ui
