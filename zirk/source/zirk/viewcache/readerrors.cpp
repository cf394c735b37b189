#include "viewcache/readerrors.h"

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
  errors.field_names.Append(JuxLib::CJuxString::FromCStr(std::string(field).c_str()));
  errors.error_texts.Append(JuxLib::CJuxResult::GetResultString(result));
  errors.error_references.Append(JuxLib::CJuxResult::GetError(result));
  errors.values.Append(value);
  errors.codes.Append(JuxLib::CJuxInteger::FromInt64(code));
}
