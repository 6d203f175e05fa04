// Comma-separated records as RFC 4180 writes them, read as a stream in constant memory, and the
// quoting of output fields.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "io.h"

namespace airwash::cli {

class CsvReader {
 public:
  // The fields of one record kept for the caller; a record may have more, which are counted.
  static constexpr std::size_t kMaxFields = 64;
  static constexpr std::size_t kDefaultMaxRecord = 1 << 20;

  // `separator` separates fields. A record longer than `max_record` bytes is skipped and
  // reported, so memory stays bounded whatever the input holds.
  CsvReader(Source& source, char separator, std::size_t max_record = kDefaultMaxRecord);

  enum class Result {
    kRecord,   // fields() and field_count() describe the next record
    kTooLong,  // the next record was longer than max_record bytes and was skipped
    kEnd,      // no more records
    kError,    // the source failed; errno tells why
  };
  // The next record. Empty lines are skipped; a UTF-8 byte-order mark that starts the input is
  // dropped; a line may end in "\n" or "\r\n".
  Result Next();

  std::size_t field_count() const { return field_count_; }
  // Field i (i < kMaxFields) of the current record, unquoted.
  std::string_view field(std::size_t i) const { return fields_[i]; }
  // The current record ended inside a quoted field, at the end of the input.
  bool unterminated() const { return unterminated_; }

 private:
  enum class Parse { kDone, kIncomplete };
  Parse ParseRecord(const char*& p, const char* end, bool at_eof);
  void AddField(std::string_view text);
  std::string_view Copy(std::string_view text);
  bool Fill();       // reads more input after what is kept; false on an error
  bool SkipRecord();  // consumes one record whatever its length; false on an error

  Source& source_;
  char separator_;
  std::size_t capacity_;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0, end_ = 0;
  bool eof_ = false, started_ = false;
  // Unquoted copies of fields with doubled quotes or text after their closing quote; never
  // longer than a record, so views into it stay valid.
  std::unique_ptr<char[]> scratch_;
  std::size_t scratch_used_ = 0;
  std::string_view fields_[kMaxFields];
  std::size_t field_count_ = 0;
  bool unterminated_ = false;
};

// Appends `text` as one field: quoted, with quotes doubled, when it holds the field separator,
// a quote or a line break.
void PutField(OutputBuffer& out, std::string_view text, char separator);

}  // namespace airwash::cli
