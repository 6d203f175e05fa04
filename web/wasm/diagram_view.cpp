// The diagram the page shows beside the grid: the diagram model laid out for the room the page
// gives it, fitted as the diagram window fits it (diagram/fit.h) or in the page's zoomed and
// panned view, written by the model's SVG writer.
#include "diagram_view.h"

#include "fit.h"
#include "svg_writer.h"

namespace airwash::web {
namespace {

using diagram::DiagramOptions;
using diagram::IdDiagram;
using diagram::IdTransform;

const char* const kNoCalculation = "Расчёт ещё не выполнен";

IdDiagram LayOut(const Shown* shown, int width, std::optional<IdTransform> view, bool beside,
                 char32_t separator, const std::string& stale_note) {
  DiagramOptions options;
  options.stale_note = stale_note;
  options.separator = separator;
  options.width = width;
  options.view = view;
  options.legend_beside = beside;
  if (!shown) return IdDiagram::GridOnly(kNoCalculation, options);
  return IdDiagram(*shown, options);
}

}  // namespace

DiagramPicture DrawDiagram(const Shown* shown, double width, double height,
                           const std::optional<ViewRequest>& view, char32_t separator,
                           const std::string& stale_note) {
  DiagramPicture picture;
  if (view) {
    // The zoomed or panned view keeps the plot's place and the legend of its fitted layout.
    const IdTransform transform(
        {view->plot_left, view->plot_top, view->plot_width, view->plot_height}, view->d_min,
        view->y_min, view->scale);
    picture.diagram.emplace(
        LayOut(shown, view->canvas_width, transform, view->beside, separator, stale_note));
    picture.beside = view->beside;
  } else {
    diagram::FittedDiagram best = diagram::FitDiagram(
        [&](int canvas_width, std::optional<IdTransform> in_view, bool beside) {
          return LayOut(shown, canvas_width, in_view, beside, separator, stale_note);
        },
        width, height, shown != nullptr);
    picture.diagram = std::move(best.diagram);
    picture.beside = best.legend_beside;
  }
  picture.svg = diagram::DiagramSvg(*picture.diagram, diagram::Glyphs::kByTheShippedFace);
  return picture;
}

}  // namespace airwash::web
