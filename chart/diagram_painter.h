// Painting the diagram model with QPainter: the window, PNG, PDF, printing and the report. It
// only draws what the model laid out. Texts are set in the faces the model measured (embedded in
// the program and registered with Qt), without kerning or hinting, so that Qt's advances are the
// model's and every text stands where the model placed it; a PDF keeps them as text. Needs a
// running QGuiApplication.
#pragma once

#include <QFont>
#include <QPainter>

#include "id_diagram.h"

namespace airwash::chart {

// Paints the whole canvas, size() pixels at 96 dpi, from its top left corner.
void PaintDiagram(QPainter& p, const diagram::IdDiagram& diagram);

// The embedded face of `font` at its pixel size: no kerning, no hinting, no other font merged in.
QFont QtFontOf(const diagram::Font& font);

// Draws `text` with its font and colour (its halo first), turned and placed as the model says.
void PaintText(QPainter& p, const diagram::Text& text);

}  // namespace airwash::chart
