#include "tool_gui.h"

#include <clocale>
#include <cstdio>

namespace airwash::chart {
namespace {

// Qt's start-up notes (a missing runtime directory, font fallbacks) are no concern of a tool's
// user; anything worse still reaches standard error.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

ToolGuiApplication::ToolGuiApplication() : locale_(std::setlocale(LC_ALL, nullptr)) {
  if (QGuiApplication::instance()) return;
  previous_ = qInstallMessageHandler(QuietMessages);
  app_.emplace(argc_, argv_);
}

ToolGuiApplication::~ToolGuiApplication() {
  if (app_) {
    app_.reset();
    qInstallMessageHandler(previous_);
  }
  std::setlocale(LC_ALL, locale_.c_str());
}

}  // namespace airwash::chart
