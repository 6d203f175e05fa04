#include "user_file.h"

#include "atomic_write.h"

namespace airwash::files {

Status SaveUserFile(const std::string& path, std::string_view data) {
  const Status written = WriteFileAtomically(path, data, NonRegularTarget::kRefuse);
  return written.ok() ? written
                      : Status::Failed(path + ": не удаётся записать: " + written.message());
}

}  // namespace airwash::files
