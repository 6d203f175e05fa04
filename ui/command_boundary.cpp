#include "command_boundary.h"

#include <QtGlobal>
#include <exception>

#include "fault.h"
#include "fixed4.h"

namespace airwash {
namespace {

ErrorHandler& InstalledHandler() {
  static ErrorHandler handler;
  return handler;
}

}  // namespace

void InstallErrorHandler(ErrorHandler handler) { InstalledHandler() = std::move(handler); }

void HandleError(const QString& message) {
  if (InstalledHandler())
    InstalledHandler()(message);
  else
    qCritical("%s", qUtf8Printable(message));
}

bool HandleStatus(const Status& status) {
  if (!status.ok()) HandleError(QString::fromStdString(status.message()));
  return status.ok();
}

bool RunCommand(char32_t separator, const std::function<void()>& command) {
  // The error box runs a message loop of its own: show it once the exception is gone.
  QString message;
  try {
    command();
    return true;
  } catch (const Fault& fault) {
    message = QString::fromStdString(fault.Message(separator));
  } catch (const std::exception& e) {
    message = QString::fromUtf8(e.what());
  }
  HandleError(message);
  return false;
}

}  // namespace airwash
