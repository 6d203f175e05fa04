/*
 * Puts the path and the user's wording before the bare cause the atomic writer returns; success
 * passes through unchanged, and checking and saving share one message.
 */
#include "user_file.h"

#include "atomic_write.h"

namespace airwash::files {

namespace {

Status CannotWrite(const std::string& path, const Status& why) {
  return why.ok() ? why : Status::Failed(path + ": не удаётся записать: " + why.message());
}

}  // namespace

Status CheckUserFileTarget(const std::string& path) { return CannotWrite(path, CheckTarget(path)); }

Status SaveUserFile(const std::string& path, std::string_view data) {
  return CannotWrite(path, WriteFileAtomically(path, data));
}

}  // namespace airwash::files
