// Writing an I-d diagram as SVG, PNG or PDF. Needs a running QGuiApplication.
#pragma once

#include <QString>

#include "id_diagram.h"

namespace airwash::chart {

// Writes `diagram` to `path` in the format its extension names; returns an empty string on
// success, otherwise a message for the user.
QString WriteDiagram(const IdDiagram& diagram, const QString& path);

}  // namespace airwash::chart
