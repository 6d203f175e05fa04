// Writing an I-d diagram as SVG, PNG or PDF. PNG and PDF need a running QGuiApplication; SVG is
// written by the model's own writer.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>

#include "id_diagram.h"  // the diagram model
#include "status.h"

namespace airwash::chart {

// The bytes of `diagram` as a file of `format` ("svg", "png" or "pdf"), or an empty array when the
// format is unknown or its writer reports a failure.
QByteArray EncodeDiagram(const diagram::IdDiagram& diagram, const QString& format);

// Writes `diagram` to `path` in the format its extension names. The file is written whole or not
// at all: the diagram is encoded first, then written to a temporary file beside `path` that
// replaces it only once every byte has been written; on a failure an existing file is kept as it
// was and no partial file is left. A target that is not a regular file or a new name (a pipe, a
// device) is refused before the diagram is encoded, as a report's is (files::CheckUserFileTarget).
Status WriteDiagram(const diagram::IdDiagram& diagram, const QString& path);
// The same for a file name given as the bytes the file system knows it by, UTF-8 or not.
Status WriteDiagramFile(const diagram::IdDiagram& diagram, const std::string& name);

}  // namespace airwash::chart
