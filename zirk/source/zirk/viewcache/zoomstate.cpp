#include "viewcache/zoomstate.h"

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "viewcache/viewprocesscontext.h"

#include <charconv>
#include <string>
#include <string_view>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

namespace {

JuxLib::CJuxValueArray ZoomStack(const CJuxDictionary& variables) {
  JuxLib::CJuxValueArray stack;
  const CJuxValue entry = variables.GetEntry("sys_zoomstack");
  if (!JuxLib::IsEmptyValueList(entry)) {
    DropResult("reading the zoom stack", stack.Assign(entry, JuxLib::CJuxType::STRING));
  }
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

// The leading decimal digits of `part`; 0 when there are none.
std::uint32_t ZoomNumber(std::string_view part) {
  std::uint64_t number = 0;
  std::from_chars(part.data(), part.data() + part.size(), number);
  return static_cast<std::uint32_t>(number);
}

}  // namespace

HRESULT ParseZoomPath(const char* text, ZoomRecord& record) {
  record.path_length = 0;
  if (text == nullptr) return S_OK;
  std::string_view rest(text);
  bool first = true;
  for (;;) {
    const std::size_t end = rest.find('_');
    const std::uint32_t number = ZoomNumber(rest.substr(0, end));
    if (first) {
      record.zoom_number = number;
      first = false;
    } else if (record.path_length < ZoomRecord::kMaxPath) {
      record.index_path[record.path_length++] = number;
    }
    if (end == std::string_view::npos) return S_OK;
    rest.remove_prefix(end + 1);
  }
}

HRESULT LoadZoomState(ViewProcessContext& context, ZoomRecord& record, const CJuxValue& state) {
  CJuxDictionary variables = CJuxDictionary::FromValue(state);
  const JuxLib::CJuxValueArray stack = ZoomStack(variables);
  const CJuxValue innermost =
      stack.GetCount() > 0 ? stack[stack.GetCount() - 1] : JuxLib::CJuxString::FromCStr("");
  HRESULT result = S_OK;
  if (stack.GetCount() > 0) {
    result = ParseZoomPath(JuxLib::CJuxString::GetChars(innermost), record);
    if (SUCCEEDED(result)) context.zoom = &record;
  }
  context.zoom_object = LevelValue(variables, "sys_zoomlist_", innermost);
  const CJuxValue read_only = variables.GetEntryValue("sys_zoomreadonly", 0);
  if (JuxLib::HasValue(read_only)) {
    context.zoom_read_only =
        std::string_view(JuxLib::CJuxString::GetChars(read_only)) == "isreadonly";
    DropResult("clearing the zoom read-only flag", variables.ClearEntry("sys_zoomreadonly"));
  }
  return result;
}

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

bool HasZoomLevel(const CJuxValue& variables) {
  return ZoomStack(CJuxDictionary::FromValue(variables)).GetCount() != 0;
}

HRESULT PopZoomLevel(const CJuxValue& variables) {
  CJuxDictionary dictionary = CJuxDictionary::FromValue(variables);
  JuxLib::CJuxValueArray stack = ZoomStack(dictionary);
  const std::uint32_t count = stack.GetCount();
  if (count == 0) return S_OK;
  const CJuxValue level = stack[count - 1];
  for (const char* prefix : {"sys_zoomlist_", "sys_zoomrowcount_", "sys_zoomrowindex_"}) {
    if (const HRESULT cleared = dictionary.ClearEntry(LevelKey(prefix, level).c_str());
        FAILED(cleared)) {
      return cleared;
    }
  }
  if (const HRESULT cleared = dictionary.ClearEntry("sys_zoomreadonly"); FAILED(cleared))
    return cleared;
  if (const HRESULT cut = stack.Trunc(count - 1); FAILED(cut)) return cut;
  return dictionary.SetEntry("sys_zoomstack", stack);
}
