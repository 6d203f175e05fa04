// Scheme pictures: JPEG files named by a bare name, looked up in the current directory first,
// and decoded with libjpeg, so that a broken file reports the library's own message code.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include "status.h"

namespace airwash {

// Decodes JPEG data into `picture`. A file the library cannot read, or reads only with a warning
// (a file cut short, corrupt data), fails with "JPEG error #<the library's message code>" and
// leaves `picture` as it was.
Status DecodeJpeg(const QByteArray& data, QImage& picture);

// Where a picture named `name` is looked for, in order: the current directory (where the
// desktop entry and scripts/run.sh start the program), the program's own directory (a build
// tree), and the data directory the program is installed with (a start from anywhere).
QStringList PictureDirectories();

// Reads and decodes the picture `name` from the first of PictureDirectories() that holds it;
// one that cannot be opened fails with "Cannot open file <name>", with the bare name.
Status LoadJpegPicture(const QString& name, QImage& picture);

}  // namespace airwash
