// airwash-calc: single and batch calculations on the engine, without Qt.
#include <unistd.h>

#include <string>
#include <vector>

#include "tool.h"

namespace airwash::cli {
namespace {

// Replaces this process by the chart companion with the same arguments; returns only when it
// cannot be started. The companion is looked up by a fixed name next to this program, never
// through PATH or a shell. A build without the window has no companion (its name is empty).
Status RunChartCompanion(const char* const* argv) {
  const std::string companion = AIRWASH_CHART_PROGRAM;
  std::string self(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
  if (!companion.empty() && n > 0) {
    self.resize(static_cast<std::size_t>(n));
    const std::string dir = self.substr(0, self.rfind('/') + 1);
    for (const std::string& path : {dir + companion, dir + AIRWASH_CHART_PROGRAM_INSTALLED}) {
      std::vector<char*> args;
      args.push_back(const_cast<char*>(path.c_str()));
      for (const char* const* a = argv + 1; *a; ++a) args.push_back(const_cast<char*>(*a));
      args.push_back(nullptr);
      ::execv(path.c_str(), args.data());
    }
  }
  return Status::Failed(
      "--chart with .png or .pdf and --report need the chart program airwash-calc-chart, "
      "which this build or installation lacks (build with AIRWASH_GUI=ON)");
}

}  // namespace
}  // namespace airwash::cli

int main(int argc, char** argv) {
  airwash::cli::Painters painters;
  painters.hand_over = airwash::cli::RunChartCompanion;
  return airwash::cli::RunTool(argc, argv, painters);
}
