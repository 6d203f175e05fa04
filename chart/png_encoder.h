// PNG files of the diagram, written with libpng directly: Qt's writer tries every row filter on
// every row, which costs more than painting the diagram does.
#pragma once

#include <QByteArray>
#include <QImage>

namespace airwash::chart {

// The image as a PNG file (8-bit RGB, its resolution kept), unfiltered, with zlib's compression
// `level` (0…9); an empty array when libpng fails.
QByteArray EncodePng(const QImage& image, int level = 3);

}  // namespace airwash::chart
