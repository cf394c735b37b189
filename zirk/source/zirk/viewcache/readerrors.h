// The read errors of a posted view: what the posted-values reader could not
// take, as five lists walked in step, one entry per failed field. Each list
// may be absent (`present`): a record appends only to the lists present, and
// the reader of a compound's members detaches the field names so that their
// errors are recorded without name and without duplicate suppression.
//
// Codes: 0 a failure of the reader itself (an error), 1 an error line the
// kernel left in the transaction (a warning the user confirms by posting
// again).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::int32_t kReadErrorCode = 0;
inline constexpr std::int32_t kReadWarningCode = 1;

// Where a failed comparison stood: two numbers and a text.
struct ReadErrorDetail {
  std::int32_t first = 0;
  std::int32_t second = 0;
  std::string text;
};

struct ReadErrorLists {
  enum List : std::uint8_t {
    kFieldNames = 1,
    kErrorTexts = 2,
    kErrorReferences = 4,
    kDetails = 8,
    kCodes = 16,
    kAll = 31,
  };
  JuxLib::CJuxValueArray field_names;
  JuxLib::CJuxValueArray error_texts;
  JuxLib::CJuxValueArray error_references;
  // One entry per record; empty for a record without detail.
  std::vector<std::optional<ReadErrorDetail>> details;
  // 32-bit codes.
  JuxLib::CJuxValueArray codes;
  std::uint8_t present = kAll;

  bool Has(List list) const { return (present & list) != 0; }
  // The number of records, counted on the first list present.
  std::uint32_t Count() const;
};

// (viewcache/readerrors.cpp)
// Records the failed kernel result `result` for the field `field` (an index
// path, "3_0_12"; empty for the view): its error text and the reference of
// its error object (each empty without one), `detail` and `code`. An error
// (code 0) is dropped when the field names hold `field` or a field below it
// (`field` followed by "_"); an empty field matches every name. Never fails:
// the caller's failure is consumed by recording it.
void RecordReadError(ReadErrorLists& errors, HRESULT result, std::string_view field,
                     std::optional<ReadErrorDetail> detail, std::int32_t code);

// As RecordReadError with `text` as the error text in place of the
// result's own (a generic error shown by its reference only).
void RecordReadErrorText(ReadErrorLists& errors, HRESULT result, const std::string& text,
                         std::string_view field, std::optional<ReadErrorDetail> detail,
                         std::int32_t code);

// As RecordReadError for one kernel error line (an aggregate of
// JUX.1.1.1.20189): its text (JUX.1.1.1.20191) and the reference of its
// error object (JUX.1.1.1.20190).
void RecordReadErrorLine(ReadErrorLists& errors, const JuxLib::CJuxValue& line,
                         std::string_view field, std::optional<ReadErrorDetail> detail,
                         std::int32_t code);

// Whether a record names `field` ("3_1") or a field below it, index parts
// compared whole.
bool HasReadErrorFor(const ReadErrorLists& errors, std::string_view field);

// Whether the error texts hold `text` exactly.
bool HasReadErrorText(const ReadErrorLists& errors, std::string_view text);
