// Saving a file the user asked for (a project, a report): written whole or not at all, a target
// that is not a regular file (a device) refused, a failure said in the words the user reads.
#pragma once

#include <string>
#include <string_view>

#include "status.h"

namespace airwash::files {

// Refuses at once a target that is not a regular file or a new name (files::CheckTarget), before
// anything is made to be written there; the message is SaveUserFile's:
// "<path>: не удаётся записать: это не обычный файл".
Status CheckUserFileTarget(const std::string& path);

// Writes `data` to `path` atomically (WriteFileAtomically); on a failure the old file stays as
// it was and the message reads "<path>: не удаётся записать: <why>".
Status SaveUserFile(const std::string& path, std::string_view data);

}  // namespace airwash::files
