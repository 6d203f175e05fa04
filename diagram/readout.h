// The read-out of the diagram under a pointer or a keyboard mark, one text for every front end
// (the diagram window, the browser): near a process point its letter and the page's four cells,
// elsewhere t, φ, I and d of the air state there. With the standard beside the method
// (IdDiagram::compares()) φ is followed by the standard's, e.g. "φ = 51.5855 % (ASHRAE 102.3 %)".
#pragma once

#include <string>
#include <string_view>

#include "id_diagram.h"
#include "transform.h"

namespace airwash::diagram {

// "t = … °C    φ = … %    I = … кДж/кг    d = … г/кг"; `phi` is the whole part between t and I
// ("φ = … %", or the fog's words).
std::string ReadoutLine(std::string_view t, std::string_view phi, std::string_view I,
                        std::string_view d);

// Point `k` of the diagram's points: "Н:    t = 28 °C    φ = 44.1478 %    I = 55 кДж/кг    d = …
// г/кг", its cells exactly as the page writes them.
std::string PointReadout(const IdDiagram& diagram, std::size_t k);

// The air state `at` away from the points: t and φ by the relations the chart's lines are drawn
// with and at their pressure (the standard's at P_bar by default, the method's at 101325 Pa on
// request), so that the read-out agrees with the curve under the pointer; beyond the 100 % curve
// the words that the air there is fog; "—" where the relations have no value.
std::string FreeReadout(const IdDiagram& diagram, AirState at);

}  // namespace airwash::diagram
