/*
 * Collects read errors into the lists of a ReadErrorLists. The Record functions differ in where
 * text and reference come from: the failed result, a text given by the caller, or a kernel error
 * line. Each asks IsSuppressed about duplicates, directly or through RecordReadErrorText, before
 * Append adds the record. HasReadErrorFor and HasReadErrorText search the recorded names and texts
 * from the front.
 */
#include "viewcache/readerrors.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/result.h"

#include <utility>

using JuxLib::CJuxString;
using JuxLib::CJuxValue;

namespace {

// Whether `recorded` is `field` or a field below it: index parts compare
// whole, so 3_1 covers 3_1_0 but not 3_12.
bool Covers(std::string_view recorded, std::string_view field) {
  if (!recorded.starts_with(field)) return false;
  // For field 3_1 the character at index 3 decides: 3_1_0 has '_' there and matches, 3_12 has '2'
  // and does not. The size test must precede the index, since an equal name has no character
  // there.
  return field.empty() || recorded.size() == field.size() || recorded[field.size()] == '_';
}

// Warnings are never suppressed, so a field can have several. The check works in one direction:
// after an error on 3_1_0 one on 3_1 is dropped, but after an error on 3_1 one on 3_1_0 is still
// recorded.
bool IsSuppressed(const ReadErrorLists& errors, std::string_view field, std::int32_t code) {
  return code == kReadErrorCode && errors.Has(ReadErrorLists::kFieldNames) &&
         HasReadErrorFor(errors, field);
}

// The reference text of an error object; empty for none.
std::string ReferenceOf(const CJuxValue& error) {
  const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(error);
  if (!JuxLib::HasValue(object)) return {};
  const CJuxValue reference = object.GetReference(false);
  const char* chars = CJuxString::GetChars(reference);
  return chars == nullptr ? std::string() : std::string(chars);
}

std::string TextOf(const CJuxValue& value) {
  const char* chars = CJuxString::GetChars(value);
  return chars == nullptr ? std::string() : std::string(chars);
}

void Append(ReadErrorLists& errors, std::string_view field, const std::string& text,
            const std::string& reference, std::optional<ReadErrorDetail> detail,
            std::int32_t code) {
  HRESULT appended = S_OK;
  const auto append = [&](ReadErrorLists::List list, JuxLib::CJuxValueArray& values,
                          const CJuxValue& value) {
    if (SUCCEEDED(appended) && errors.Has(list)) appended = values.Append(value);
  };
  // The view need not end in a null character, so it is copied into a string before FromCStr reads
  // it.
  append(ReadErrorLists::kFieldNames, errors.field_names,
         CJuxString::FromCStr(std::string(field).c_str()));
  append(ReadErrorLists::kErrorTexts, errors.error_texts, CJuxString::FromCStr(text.c_str()));
  append(ReadErrorLists::kErrorReferences, errors.error_references,
         CJuxString::FromCStr(reference.c_str()));
  // The details are a std::vector and not a value array, so they need their own branch. A missing
  // detail is pushed as an empty optional, which keeps this list in step with the others.
  if (SUCCEEDED(appended) && errors.Has(ReadErrorLists::kDetails)) {
    errors.details.push_back(std::move(detail));
  }
  append(ReadErrorLists::kCodes, errors.codes, JuxLib::CJuxInteger::FromInt64(code));
  // The status ends here; the Record functions return nothing, so a failed append does not reach
  // their callers.
  DropResult("recording the read error", appended);
}

}  // namespace

// Falls through to the next list present, so a reader that detached the field names still gets a
// count from the error texts. With no list present the count is 0.
std::uint32_t ReadErrorLists::Count() const {
  if (Has(kFieldNames)) return field_names.GetCount();
  if (Has(kErrorTexts)) return error_texts.GetCount();
  if (Has(kErrorReferences)) return error_references.GetCount();
  if (Has(kDetails)) return static_cast<std::uint32_t>(details.size());
  return Has(kCodes) ? codes.GetCount() : 0;
}

void RecordReadError(ReadErrorLists& errors, HRESULT result, std::string_view field,
                     std::optional<ReadErrorDetail> detail, std::int32_t code) {
  RecordReadErrorText(errors, result, TextOf(JuxLib::CJuxResult::GetResultString(result)), field,
                      std::move(detail), code);
}

void RecordReadErrorText(ReadErrorLists& errors, HRESULT result, const std::string& text,
                         std::string_view field, std::optional<ReadErrorDetail> detail,
                         std::int32_t code) {
  if (IsSuppressed(errors, field, code)) return;
  Append(errors, field, text, ReferenceOf(JuxLib::CJuxResult::GetError(result)), std::move(detail),
         code);
}

void RecordReadErrorLine(ReadErrorLists& errors, const CJuxValue& line, std::string_view field,
                         std::optional<ReadErrorDetail> detail, std::int32_t code) {
  if (IsSuppressed(errors, field, code)) return;
  const JuxLib::CJuxAggregate aggregate = JuxLib::CJuxAggregate::FromValue(line);
  Append(errors, field, TextOf(AggregateGetString_txmessagetext(aggregate)),
         ReferenceOf(AggregateGetObject_txmessageerror(aggregate)), std::move(detail), code);
}

bool HasReadErrorFor(const ReadErrorLists& errors, std::string_view field) {
  for (std::uint32_t i = 0; i < errors.field_names.GetCount(); ++i) {
    const char* name = CJuxString::GetChars(errors.field_names[i]);
    // A null name is compared as an empty text, which only an empty field matches.
    if (Covers(name == nullptr ? "" : name, field)) return true;
  }
  return false;
}

bool HasReadErrorText(const ReadErrorLists& errors, std::string_view text) {
  for (std::uint32_t i = 0; i < errors.error_texts.GetCount(); ++i) {
    // TextOf turns a null text into an empty one, so an empty `text` finds a record without a
    // message.
    if (TextOf(errors.error_texts[i]) == text) return true;
  }
  return false;
}
