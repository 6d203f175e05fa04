// Comma-separated records as RFC 4180 writes them, read as a stream in constant memory, and the
// quoting of output fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "io.h"

namespace airwash::cli {

class CsvReader {
 public:
  // The fields of one record kept for the caller; a record may have more, which are counted.
  // Enough for the batch's own output, --ashrae columns included, to be read back.
  static constexpr std::size_t kMaxFields = 128;
  static constexpr std::size_t kDefaultMaxRecord = 1 << 20;

  // `separator` separates fields. A record longer than `max_record` bytes is skipped and
  // reported, so memory stays bounded whatever the input holds.
  CsvReader(Source& source, char separator, std::size_t max_record = kDefaultMaxRecord);

  enum class Result {
    kRecord,         // fields() and field_count() describe the next record
    kTooLong,        // the next record was longer than max_record bytes and was skipped
    kUnclosedQuote,  // a quoted field of the next record does not close within max_record
                     // bytes or by the end of the input; reading goes on at the line after the
                     // one where its quote opened (quote_line())
    kEnd,            // no more records
    kError,          // the source failed; errno tells why
  };
  // What Next does with a record longer than max_record bytes: skips it to its end and goes on
  // (the rows of a batch), or says kTooLong as soon as max_record bytes are read without its end,
  // after which the reader is of no further use (a header, which may never end: /dev/zero).
  enum class TooLong { kSkip, kStop };
  // The next record. Empty lines are skipped; a UTF-8 byte-order mark that starts the input is
  // dropped; a line may end in "\n" or "\r\n".
  Result Next(TooLong too_long = TooLong::kSkip);

  std::size_t field_count() const { return field_count_; }
  // The current record's bytes as read. A field lies inside them unless it was unquoted with
  // doubled quotes or text after its closing quote.
  std::string_view record() const { return record_; }
  // Field i (i < kMaxFields) of the current record, unquoted.
  std::string_view field(std::size_t i) const { return fields_[i]; }
  // After kUnclosedQuote: the input's line, counted from 1, where the unclosed quote opened.
  std::uint64_t quote_line() const { return quote_line_; }

 private:
  enum class Parse { kDone, kIncomplete, kUnclosed };
  bool ParsePlainRecord(const char*& p, const char* end);
  Parse ParseRecord(const char*& p, const char* end, bool at_eof);
  void AddField(std::string_view text);
  std::string_view Copy(std::string_view text);
  bool Fill();                     // reads more input after what is kept; false on an error
  void Consume(std::size_t size);  // moves the start of what is kept, counting lines
  // The record that cannot be kept whole: skipped to its end, or to the line after an unclosed
  // quote's line.
  Result SkipRecord();
  bool FindClosingQuote(std::size_t& close);
  Result SkipUnclosedQuote();

  static constexpr int kBlock = 16;  // bytes ParsePlainRecord looks at at once

  Source& source_;
  char separator_;
  std::size_t capacity_;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0, end_ = 0;
  std::uint64_t line_ = 1;  // the input's line at begin_
  bool eof_ = false, started_ = false;
  // Unquoted copies of fields with doubled quotes or text after their closing quote; never
  // longer than a record, so views into it stay valid.
  std::unique_ptr<char[]> scratch_;
  std::size_t scratch_used_ = 0;
  std::string_view fields_[kMaxFields];
  std::size_t field_count_ = 0;
  std::string_view record_;
  std::uint64_t quote_line_ = 0;
};

// Appends `text` as one field: quoted, with quotes doubled, when it holds the field separator,
// a quote or a line break.
void PutField(OutputBuffer& out, std::string_view text, char separator);

}  // namespace airwash::cli
