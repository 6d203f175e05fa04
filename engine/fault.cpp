#include "fault.h"

namespace airwash {

std::string Fault::Message(char32_t separator) const {
  if (!value_) return before_;
  return before_ + FormatFixed4(*value_, separator) + after_;
}

std::string UserMessage(std::string message) {
  // Compared as a byte: every byte of a character beyond ASCII sorts after '.' too.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

}  // namespace airwash
