/*
 * Builds the whole SVG text in memory before anything is written, checks the target first so that
 * a refused path costs no drawing, and passes failures back as a status.
 */
#include "svg_file.h"

#include <algorithm>
#include <cctype>

#include "atomic_write.h"
#include "svg_writer.h"
#include "user_file.h"

namespace airwash::diagram {

bool IsSvgFileName(const std::string& path) {
  // A shorter path would wrap the unsigned subtraction below and make substr throw.
  if (path.size() < 4) return false;
  std::string suffix = path.substr(path.size() - 4);
  std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return suffix == ".svg";
}

Status WriteSvgFile(const IdDiagram& diagram, const std::string& path) {
  if (Status s = files::CheckUserFileTarget(path); !s.ok()) return s;
  const Status written = files::WriteFileAtomically(path, DiagramSvg(diagram));
  if (written.ok()) return written;
  return Status::Failed("cannot write the chart to '" + path + "': " + written.message());
}

Status WriteSvgChartFile(const Outcome& outcome, const std::string& path, DiagramOptions options) {
  // The options came by value, so the caller's own separator stays as it was.
  options.separator = outcome.separator;
  return WriteSvgFile(IdDiagram(outcome, options), path);
}

}  // namespace airwash::diagram
