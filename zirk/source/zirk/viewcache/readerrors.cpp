#include "viewcache/readerrors.h"

#include "h/droppedresult.h"
#include "juxlib/result.h"

#include <string>

namespace {

bool IsRecorded(const ReadErrorLists& errors, std::string_view field) {
  for (std::uint32_t i = 0; i < errors.field_names.GetCount(); ++i) {
    const char* name = JuxLib::CJuxString::GetChars(errors.field_names[i]);
    if (name != nullptr && field == name) return true;
  }
  return false;
}

}  // namespace

void RecordReadError(ReadErrorLists& errors, HRESULT result, std::string_view field,
                     const JuxLib::CJuxValue& value, std::int32_t code) {
  if (IsRecorded(errors, field)) return;
  HRESULT appended =
      errors.field_names.Append(JuxLib::CJuxString::FromCStr(std::string(field).c_str()));
  if (SUCCEEDED(appended)) {
    appended = errors.error_texts.Append(JuxLib::CJuxResult::GetResultString(result));
  }
  if (SUCCEEDED(appended)) {
    appended = errors.error_references.Append(JuxLib::CJuxResult::GetError(result));
  }
  if (SUCCEEDED(appended)) appended = errors.values.Append(value);
  if (SUCCEEDED(appended)) appended = errors.codes.Append(JuxLib::CJuxInteger::FromInt64(code));
  DropResult("recording the read error", appended);
}
