// The one way into a command of the window: a fault the command raises ends it and goes to the
// application-level error handler; no exception ever reaches Qt's event loop.
#pragma once

#include <QString>
#include <functional>

#include "status.h"

namespace airwash {

// The application-level error handler: shows a fault's message to the user. The application
// object installs it; until then messages go to the Qt log.
using ErrorHandler = std::function<void(const QString& message)>;
void InstallErrorHandler(ErrorHandler handler);

// Hands a message to the installed error handler.
void HandleError(const QString& message);
// The one way a window reports a failure outside the calculation (a picture, a printer, a file):
// a failed status's message goes to the error handler; a fine one does nothing. True when fine.
bool HandleStatus(const Status& status);

// Runs one command. A Fault ends it and its message, numbers written with `separator`, goes to
// the error handler; so does the text of any other exception. False when the command was ended
// so (the error box has been closed by then).
bool RunCommand(char32_t separator, const std::function<void()>& command);

}  // namespace airwash
