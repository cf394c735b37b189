// The tree's open state in the customisation dictionary of its view item:
// "open", the keys of the open nodes, and "opengroups", per node key the
// start of its shown group (-1 for none). Every change of the working
// copies `open_keys` and `open_groups` is written back at once.
#include "framework/optionreaders.h"
#include "h/contract/engineservices.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "lists/textfields.h"
#include "lists/xmltreecontrol.h"

#include <vector>

using JuxLib::CJuxValue;

namespace {

constexpr const char* kOpenEntry = "open";
constexpr const char* kOpenGroupsEntry = "opengroups";

// `key` is `collapsed` or the key of one of its descendants. An empty
// `collapsed` takes in every key.
bool IsCollapsedOpenKey(std::string_view key, std::string_view collapsed) {
  if (collapsed.empty() || key == collapsed) return true;
  return key.size() > collapsed.size() && key.starts_with(collapsed) &&
         key[collapsed.size()] == '-';
}

CJuxValue OpenKeyNeedle(std::string_view key) {
  return JuxLib::CJuxString::FromCStr(std::string(key).c_str());
}

}  // namespace

HRESULT CXMLTree::LoadOpenState(const CJuxValue& home_value, bool reduce) {
  const bool active = JuxLib::CJuxBoolean::FromValue(ControlParameter("GenericOpen")).ToBoolean() ||
                      JuxLib::HasValue(GetActionOption()) ||
                      JuxLib::HasValue(GetNodeActionOption()) ||
                      JuxLib::HasValue(GetApplicationViewOption(*this));
  open_state_active = active ? 1 : 0;
  if (!active) return S_OK;
  if (ComPtr<IPeekService> peek; SUCCEEDED(GetPeekService(peek))) {
    DropResult("peeking the tree's second value", peek->PeekValue(2, &peek_value2));
    DropResult("peeking the tree's third value", peek->PeekValue(3, &peek_value3));
  }
  if (CJuxValue customization; SUCCEEDED(GetCustomization(&customization))) {
    tree_state = customization;
  }
  JuxLib::CJuxDictionary state = JuxLib::CJuxDictionary::FromValue(tree_state);
  JuxLib::CJuxValueArray open;
  DropResult("reading the open nodes",
             open.AssignOrEmpty(state.GetEntry(kOpenEntry), JuxLib::CJuxType::STRING));
  HRESULT status = S_OK;
  if (!reduce) {
    open_keys = open;
  } else {
    JuxLib::CJuxValueArray kept;
    for (std::uint32_t i = 0; i < open.GetCount(); ++i) {
      if (KeepsOpenKey(open[i], home_value))
        DropResult("keeping an open node", kept.Append(open[i]));
    }
    open_keys = kept;
    status = StoreOpenKeys();
  }
  open_groups = JuxLib::CJuxDictionary::FromValue(state.GetEntryValue(kOpenGroupsEntry));
  return status;
}

bool CXMLTree::UpdateOpenNodes(std::string_view key, bool open_only) {
  const CJuxValue needle = OpenKeyNeedle(key);
  const std::uint32_t found = JuxLib::ValueArrayFindString(open_keys, needle, 0);
  if (found == JuxLib::kNotFound) {
    DropResult("opening a node", open_keys.Append(needle));
  } else if (open_only) {
    return false;
  } else {
    DropResult("closing a node", open_keys.Delete(found));
  }
  DropResult("storing the open nodes", StoreOpenKeys());
  return true;
}

bool CXMLTree::SetOpenGroup(std::string_view key, const CJuxValue& start, bool no_close) {
  const std::string entry(key);
  JuxLib::CJuxDictionary groups = JuxLib::CJuxDictionary::FromValue(open_groups);
  const CJuxValue current = groups.GetEntryValue(entry.c_str());
  if (!groups.IsDictionary()) {
    GetContextNumber();
    groups = JuxLib::CJuxRuntime::CreateDictionary();
    open_groups = groups;
  }
  if (current.ToInteger() == start.ToInteger()) {
    if (no_close) return false;
    DropResult("closing a group", groups.SetEntryToValue(JuxLib::CJuxEntryKey(entry),
                                                         JuxLib::CJuxInteger::FromInt64(-1)));
  } else {
    DropResult("opening a group", groups.SetEntryToValue(JuxLib::CJuxEntryKey(entry), start));
  }
  DropResult("storing the open groups", StoreOpenGroups());
  return true;
}

HRESULT CXMLTree::CollapseOpenNodes(std::string_view key) {
  std::uint32_t index = 0;
  while (index < open_keys.GetCount()) {
    if (IsCollapsedOpenKey(JuxLib::CJuxString::GetChars(open_keys[index]), key)) {
      DropResult("closing a collapsed node", open_keys.Delete(index));
    } else {
      ++index;
    }
  }
  JuxLib::CJuxDictionary groups = JuxLib::CJuxDictionary::FromValue(open_groups);
  for (std::uint32_t i = 0; i < groups.GetEntryCount(); ++i) {
    const WytGuiBase::AnsiStr group_key = groups.GetEntryKey(i);
    if (IsCollapsedOpenKey(group_key.View(), key)) {
      DropResult("closing a collapsed group",
                 groups.SetEntryToValue(JuxLib::CJuxEntryKey(group_key.View()),
                                        JuxLib::CJuxInteger::FromInt64(-1)));
    }
  }
  if (HRESULT stored = StoreOpenKeys(); FAILED(stored)) return stored;
  return StoreOpenGroups();
}

std::int64_t CXMLTree::GroupSize() const { return group_size.ToInteger(); }

bool CXMLTree::HasGroups(std::int64_t child_count) {
  const std::int64_t size = GroupSize();
  return (GetFlags() & kFlagGroups) != 0 && size > 0 && size < child_count;
}

CJuxValue CXMLTree::GetGroupStart(std::int64_t index, std::int64_t child_count) {
  if (!HasGroups(child_count)) return {};
  const std::int64_t size = GroupSize();
  return JuxLib::CJuxInteger::FromInt64(index / size * size);
}

bool CXMLTree::OpenGroupOfIndex(std::string_view key, std::int64_t index,
                                std::int64_t child_count) {
  const CJuxValue start = GetGroupStart(index, child_count);
  return JuxLib::HasValue(start) && SetOpenGroup(key, start, true);
}

bool CXMLTree::KeepsOpenKey(const CJuxValue& entry, const CJuxValue& home_value) {
  const std::vector<std::string_view> parts =
      SplitAllFields(JuxLib::CJuxString::GetChars(entry), '-');
  if (parts.size() != 4 || parts[2].empty()) return true;
  if (parts[2] != JuxLib::CJuxString::GetChars(home_value)) return false;
  const std::string home(parts[1]);
  if (home.size() <= 3 || !home.starts_with("JUX.")) return false;
  GetContextNumber();
  const JuxLib::CJuxObject object = JuxLib::CJuxRuntime::GetObject(home.c_str(), true);
  return JuxLib::HasValue(object) && object.HasClass(*JuxRef_TreeHome()).ToBoolean();
}

HRESULT CXMLTree::StoreOpenKeys() {
  JuxLib::CJuxDictionary state = JuxLib::CJuxDictionary::FromValue(tree_state);
  return state.SetEntry(kOpenEntry, open_keys);
}

HRESULT CXMLTree::StoreOpenGroups() {
  JuxLib::CJuxDictionary state = JuxLib::CJuxDictionary::FromValue(tree_state);
  return state.SetEntryToValue(JuxLib::CJuxEntryKey(kOpenGroupsEntry), open_groups);
}
