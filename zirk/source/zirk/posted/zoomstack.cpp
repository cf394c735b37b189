#include "posted/zoomstack.h"

#include "h/juxvaluearray.h"
#include "posted/postedanswer.h"
#include "viewcache/viewresult.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

namespace {

constexpr const char* kLevelPrefixes[] = {"sys_zoomlist_", "sys_zoomrowcount_",
                                          "sys_zoomrowindex_"};

bool Pushes(std::int64_t code) { return code == kCommandZoomIn || code == kCommandZoomInNested; }

std::string ZoomText(const CJuxValue& value) {
  const char* chars = JuxLib::CJuxString::GetChars(value);
  return chars == nullptr ? std::string() : std::string(chars);
}

CJuxValue One(const CJuxValue& value) { return JuxLib::CJuxValueArray::FromValues(&value, 1); }

// The stack after the command, stored back; `level` its innermost entry.
HRESULT MoveStack(const ViewResult& result, CJuxDictionary& scope, std::string& level) {
  JuxLib::CJuxValueArray stack;
  if (const HRESULT read =
          stack.AssignOrEmpty(scope.GetEntry("sys_zoomstack"), JuxLib::CJuxType::STRING);
      FAILED(read)) {
    return read;
  }
  HRESULT changed = S_OK;
  if (Pushes(result.code.ToInteger())) {
    const std::string entry =
        std::to_string(result.branch_page.ToInteger()) + "_" + JoinIntegers(result.branch_index);
    changed = stack.Append(JuxLib::CJuxString::FromCStr(entry.c_str()));
  } else if (stack.GetCount() > 0) {
    changed = stack.Delete(stack.GetCount() - 1);
  }
  if (FAILED(changed)) return changed;
  level = stack.GetCount() > 0 ? ZoomText(stack[stack.GetCount() - 1]) : std::string();
  return scope.SetEntry("sys_zoomstack", stack);
}

// 5004: the row state its command carries.
HRESULT StoreRowState(const ViewResult& result, CJuxDictionary& scope, const std::string& level) {
  const std::string count_key = "sys_zoomrowcount_" + level;
  const std::string index_key = "sys_zoomrowindex_" + level;
  for (const char* key : {"sys_zoomreadonly", count_key.c_str(), index_key.c_str()}) {
    if (const HRESULT cleared = scope.ClearEntry(key); FAILED(cleared)) return cleared;
  }
  const std::string command = ZoomText(result.command);
  const std::vector<std::string_view> parts = SplitAt(command, '|');
  const auto part = [&parts](std::size_t i) {
    return i < parts.size() ? parts[i] : std::string_view();
  };
  HRESULT stored = S_OK;
  if (!part(0).empty()) {
    const std::string read_only(part(0));
    stored =
        scope.SetEntry("sys_zoomreadonly", One(JuxLib::CJuxString::FromCStr(read_only.c_str())));
  }
  for (const auto& [i, key] :
       {std::pair{std::size_t{1}, &count_key}, {std::size_t{2}, &index_key}}) {
    if (FAILED(stored) || part(i).empty()) continue;
    stored =
        scope.SetEntry(key->c_str(), One(JuxLib::CJuxInteger::FromInt64(DecimalOrZero(part(i)))));
  }
  return stored;
}

// Every level's entries, walked from the last to the first.
HRESULT ClearLevelEntries(CJuxDictionary& scope) {
  for (std::uint32_t i = scope.GetEntryCount(); i-- > 0;) {
    const WytGuiBase::AnsiStr key = scope.GetEntryKey(i);
    for (const char* prefix : kLevelPrefixes) {
      if (!key.View().starts_with(prefix)) continue;
      if (const HRESULT cleared = scope.ClearEntry(key.GetChars()); FAILED(cleared)) return cleared;
      break;
    }
  }
  return S_OK;
}

}  // namespace

bool IsZoomCommand(std::int64_t code) {
  switch (code) {
    case kCommandZoomIn:
    case kCommandZoomInNested:
    case kCommandZoomBackKeep:
    case kCommandZoomBackDiscard:
    case kCommandZoomBackCommit:
    case kCommandZoomBackAbort:
      return true;
    default:
      return false;
  }
}

HRESULT ApplyZoomCommand(const ViewResult& result, CJuxDictionary& scope) {
  std::string level;
  if (const HRESULT moved = MoveStack(result, scope, level); FAILED(moved)) return moved;
  const std::string list_key = "sys_zoomlist_" + level;
  const std::int64_t code = result.code.ToInteger();
  CJuxValue list;
  HRESULT hr = S_OK;
  if (code == kCommandZoomInNested) {
    list = result.view;
    hr = scope.SetEntry(list_key.c_str(), One(list));
  } else if (code == kCommandZoomIn) {
    hr = StoreRowState(result, scope, level);
  } else {
    if (level.empty()) {
      hr = ClearLevelEntries(scope);
    } else {
      list = scope.GetEntryValue(list_key.c_str());
    }
    if (SUCCEEDED(hr)) hr = scope.ClearEntry("sys_zoomreadonly");
  }
  if (FAILED(hr)) return hr;
  return JuxLib::HasValue(list) ? scope.SetEntry("sys_zoomlist", One(list))
                                : scope.ClearEntry("sys_zoomlist");
}
