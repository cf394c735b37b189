#include "viewcache/zoomstate.h"

#include "h/juxvaluearray.h"

#include <string>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

namespace {

JuxLib::CJuxValueArray ZoomStack(const CJuxDictionary& variables) {
  JuxLib::CJuxValueArray stack;
  const CJuxValue entry = variables.GetEntry("sys_zoomstack");
  if (!JuxLib::IsEmptyValueList(entry)) stack.Assign(entry, JuxLib::CJuxType::STRING);
  return stack;
}

std::string LevelKey(const char* prefix, const CJuxValue& identifier) {
  return std::string(prefix) + JuxLib::CJuxString::GetChars(identifier);
}

// The value of the level's entry `prefix` + identifier.
CJuxValue LevelValue(const CJuxDictionary& variables, const char* prefix,
                     const CJuxValue& identifier) {
  return variables.GetEntryValue(LevelKey(prefix, identifier).c_str(), 0);
}

// `level` moved past a level inside the stack that has no row count.
std::uint32_t SkipLevelWithoutRows(const CJuxDictionary& variables,
                                   const JuxLib::CJuxValueArray& stack, std::uint32_t level) {
  if (level < stack.GetCount() &&
      !variables.TestEntry(LevelKey("sys_zoomrowcount_", stack[level]).c_str())) {
    return level + 1;
  }
  return level;
}

}  // namespace

JuxLib::CJuxObject GetCurrentZoomList(const CJuxValue& value) {
  const CJuxDictionary variables = CJuxDictionary::FromValue(value);
  const JuxLib::CJuxValueArray stack = ZoomStack(variables);
  if (stack.GetCount() == 0) return JuxLib::CJuxObject();
  return JuxLib::CJuxObject::FromValue(
      LevelValue(variables, "sys_zoomlist_", stack[stack.GetCount() - 1]));
}

bool IsZoomListOpen(const CJuxValue& variables) {
  return GetCurrentZoomList(variables).GetTag() == JuxLib::JuxTag::kObject;
}

HRESULT GetZoomRowState(const CJuxValue& value, std::int64_t& row_count, std::int64_t& row_index,
                        CJuxValue* level) {
  const CJuxDictionary variables = CJuxDictionary::FromValue(value);
  const JuxLib::CJuxValueArray stack = ZoomStack(variables);
  if (stack.GetCount() == 0) return S_OK;
  std::uint32_t read = stack.GetCount() - 1;
  if (level != nullptr && JuxLib::HasValue(*level)) {
    read = SkipLevelWithoutRows(variables, stack, static_cast<std::uint32_t>(level->ToInteger()));
    *level = JuxLib::CJuxInteger::FromInt64(SkipLevelWithoutRows(variables, stack, read + 1));
  }
  if (read >= stack.GetCount()) return S_OK;
  row_count = LevelValue(variables, "sys_zoomrowcount_", stack[read]).ToInteger();
  row_index = LevelValue(variables, "sys_zoomrowindex_", stack[read]).ToInteger();
  return S_OK;
}
