// Scheme pictures: JPEG files read by bare name from the current directory and decoded with
// libjpeg, so that a broken file reports the library's own message code.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace airwash {

// Decodes JPEG data. A file the library cannot read, or reads only with a warning (a file cut
// short, corrupt data), raises Fault("JPEG error #<the library's message code>").
QImage DecodeJpeg(const QByteArray& data);

// Reads and decodes the file `name`; one that cannot be opened raises
// Fault("Cannot open file <name>").
QImage LoadJpegPicture(const QString& name);

}  // namespace airwash
