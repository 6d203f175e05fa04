// The report model as JSON for the page, which renders it as HTML: every element as the model
// holds it, each diagram as the SVG the module draws.
#pragma once

#include "json.h"
#include "report_model.h"

namespace airwash::web {

void WriteReport(Json& json, const report::Document& document);

}  // namespace airwash::web
