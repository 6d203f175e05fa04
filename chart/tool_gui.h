// Painting from a tool that knows nothing of Qt: a QGuiApplication for the time of one call.
#pragma once

#include <QGuiApplication>
#include <QtGlobal>
#include <optional>
#include <string>

namespace airwash::chart {

// While it lives, a QGuiApplication runs: the one that already runs, or one of its own, always on
// the offscreen platform (it paints only into files, so an inherited QT_QPA_PLATFORM naming a
// display it cannot reach does not matter). Qt's start-up notes are kept from the tool's user. The
// C library's locale, which QGuiApplication switches to the user's, is restored when it ends, so
// the caller's numbers never notice.
class ToolGuiApplication {
 public:
  ToolGuiApplication();
  ~ToolGuiApplication();
  ToolGuiApplication(const ToolGuiApplication&) = delete;
  ToolGuiApplication& operator=(const ToolGuiApplication&) = delete;

 private:
  std::string locale_;
  // The command line's platform comes before the environment's.
  char name_[13] = "airwash-calc", platform_option_[10] = "-platform", platform_[10] = "offscreen";
  char* argv_[4] = {name_, platform_option_, platform_, nullptr};
  int argc_ = 3;
  std::optional<QGuiApplication> app_;
  QtMessageHandler previous_ = nullptr;
};

}  // namespace airwash::chart
