// How the tools and the diagram report a failure that lies outside the calculation (an option, a
// file, a display): a returned Status that is either fine or carries a message for the user. A
// calculation's own faults are Fault exceptions; a front end turns them into a Status where it
// meets them, so each caller handles one kind of outcome.
#pragma once

#include <string>
#include <utility>

namespace airwash {

class [[nodiscard]] Status {
 public:
  Status() = default;  // fine
  static Status Failed(std::string message) { return Status(std::move(message)); }

  bool ok() const { return message_.empty(); }
  // What went wrong, for the user; empty when fine.
  const std::string& message() const { return message_; }

 private:
  explicit Status(std::string message) : message_(std::move(message)) {
    if (message_.empty()) message_ = "unknown failure";  // a failure is never taken for success
  }
  std::string message_;
};

}  // namespace airwash
