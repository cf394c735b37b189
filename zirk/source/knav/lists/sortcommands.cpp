/*
 * Applies sort commands to a list's settings and writes the menu whose entries carry such
 * commands. HandleSortCommand reads the user's stored sort list, or derives one from the columns,
 * and lets ChangeSortList edit it as plain text entries. ApplySortList then writes the result to
 * the user's entry, the settings and the columns, and saves the settings if asked to.
 * WriteSortMenu changes no settings itself; it builds its entries from the verbs ChangeSortList
 * knows and the column's key. SaveListSettings can also be called without a sort command.
 */
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/listcolumnsettings.h"
#include "h/menuctx.h"
#include "h/sortentry.h"
#include "h/userlistsetting.h"
#include "juxlib/juxruntime.h"
#include "lists/columnsettingsstore.h"
#include "lists/settingskey.h"
#include "lists/xmllistview.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

namespace {

std::string SortCommandText(const CJuxValue& value) { return CJuxString::ConvertToString(value); }

CJuxString SortCommandString(std::string_view text) {
  CJuxString value;
  value.AssignSubStr(text);
  return value;
}

// The sort list being changed: sort entry texts, and "!" alone for a list
// the user made unsorted.
using SortList = std::vector<std::string>;

constexpr std::string_view kUnsorted = "!";

SortList ReadSortList(const CJuxValue& values) {
  SortList list;
  const CJuxValueArray texts = CJuxValueArray::FromValue(values);
  for (std::uint32_t i = 0; i < texts.GetCount(); ++i) list.push_back(SortCommandText(texts[i]));
  return list;
}

CJuxValueArray SortListValues(const SortList& list) {
  CJuxValueArray values;
  for (const std::string& entry : list) {
    DropResult("adding a sort entry", values.Append(SortCommandString(entry)));
  }
  return values;
}

// The list index of the entry at `position` as FindPrefixedEntry counts
// (the entries other than "!"); -1 for none.
std::int64_t ListIndex(const SortList& list, std::int64_t position) {
  // Position counts down over the entries that are not "!". For the list "!", "a:UP:", "b:UP:" and
  // position 1, index 0 is passed over, index 1 uses up the 1, and index 2 is returned. A negative
  // position skips the loop and gives -1.
  for (std::size_t i = 0; i < list.size() && position >= 0; ++i) {
    if (list[i] == kUnsorted) continue;
    if (position-- == 0) return static_cast<std::int64_t>(i);
  }
  return -1;
}

// An entry that cannot be parsed counts as group 0, the same as one without a group.
std::int64_t GroupNumber(std::string_view entry) {
  std::string column;
  std::uint32_t direction = 0;
  std::int64_t number = 0;
  return SUCCEEDED(ParseSortEntry(entry, column, direction, number)) ? number : 0;
}

// Grouping entries first, the order otherwise kept.
void PutGroupsFirst(SortList& list) {
  // Neighbours are swapped only where an ungrouped entry stands directly before a grouped one, so
  // both kinds keep their order. Entries a, b, c with groups 0, 2, 1 become b, c, a: the group
  // numbers themselves are not sorted.
  for (bool swapped = list.size() > 1; swapped;) {
    swapped = false;
    for (std::size_t j = 1; j < list.size(); ++j) {
      if (GroupNumber(list[j - 1]) == 0 && GroupNumber(list[j]) != 0) {
        std::swap(list[j - 1], list[j]);
        swapped = true;
      }
    }
  }
}

// An entry of three or more ":"-separated parts, none empty.
bool IsGroupingEntry(std::string_view entry) {
  // "k:UP:2" has three filled parts and passes. "k:UP:" fails, because its closing colon leaves an
  // empty third part, and "!" fails with one part.
  std::size_t parts = 0;
  for (std::size_t start = 0;; ++parts) {
    const std::size_t end = entry.find(':', start);
    if (entry.substr(start, end - start).empty()) return false;
    if (end == std::string_view::npos) return parts + 1 >= 3;
    start = end + 1;
  }
}

// The text must contain from: replace throws when find returns npos. Toggle checks this before
// each call.
void ReplaceOnce(std::string& text, std::string_view from, std::string_view to) {
  text.replace(text.find(from), from.size(), to);
}

// A column already in the list has its direction flipped and keeps its place and group: "k:DOWN:2"
// becomes "k:UP:2". A new column removes the plain sorts and the "!" mark, keeps the grouping
// entries and goes in last, ascending, so the groups still stand ahead of it.
void Toggle(SortList& list, std::int64_t index, const std::string& column_key) {
  if (index >= 0) {
    std::string& entry = list[static_cast<std::size_t>(index)];
    if (entry.find(":UP:") != std::string::npos) {
      ReplaceOnce(entry, ":UP:", ":DOWN:");
    } else if (entry.find(":DOWN:") != std::string::npos) {
      ReplaceOnce(entry, ":DOWN:", ":UP:");
    }
    return;
  }
  std::erase_if(list, [](const std::string& entry) { return !IsGroupingEntry(entry); });
  list.push_back(column_key + ":UP:");
}

// The first column settings under `key` of the list's dictionary, and their
// columns.
struct ListColumns {
  CJuxAggregate settings;
  CJuxValueArray columns;
};

ListColumns ReadFirstColumns(const CJuxDictionary& list_settings, const char* key) {
  ListColumns read;
  read.settings = CJuxAggregate::FromValue(list_settings.GetEntryValue(key));
  read.columns = AggregateGetAggregateList_viewcolumns(read.settings);
  return read;
}

// Part `n` of the ":"-separated argument of a sort verb.
std::string SortArgumentPart(std::string_view argument, int n) {
  // For "k:2", part 0 is "k" and part 1 is "2". Asking for part 2 runs out of colons with n still
  // at 1, which gives an empty text.
  for (; n > 0 && argument.find(':') != std::string_view::npos; --n) {
    argument.remove_prefix(argument.find(':') + 1);
  }
  return n > 0 ? std::string() : std::string(argument.substr(0, argument.find(':')));
}

struct SortCommand {
  std::string_view verb;
  std::string column_key;
  std::string group;
  // The settings are saved for the user afterwards.
  bool save = false;
};

// Without a group the entry keeps its closing colon: key "k" ascending gives "k:UP:", and with
// group "2" it gives "k:UP:2".
std::string SortEntry(const SortCommand& command, bool up) {
  std::string entry = command.column_key + (up ? ":UP:" : ":DOWN:");
  entry += command.group;
  return entry;
}

// Changes `list` as the command says; the result of clearing the groups of
// "SORTRM", else S_OK.
HRESULT ChangeSortList(SortCommand& command, std::int64_t position, CJuxDictionary& settings,
                       SortList& list) {
  const std::string_view verb = command.verb;
  const std::int64_t index = ListIndex(list, position);
  if (verb == "SORTUP" || verb == "SORTDN") {
    // The "!" mark must go before a real entry comes in, since it stands for an unsorted list.
    // Erasing it shifts the indexes, so the place is looked up again and the index from above is
    // not used.
    const bool unsorted = !list.empty() && list.front() == kUnsorted && position < 1;
    if (unsorted) list.erase(list.begin());
    const std::int64_t place = unsorted ? ListIndex(list, position) : index;
    const std::string entry = SortEntry(command, verb == "SORTUP");
    if (place < 0) {
      list.push_back(entry);
    } else {
      list[static_cast<std::size_t>(place)] = entry;
    }
  } else if (verb == "SORTRM") {
    if (index >= 0) list.erase(list.begin() + index);
    // An emptied list must not be stored empty: HandleSortCommand takes a count of 0 as nothing
    // stored and would derive the sort from the columns again. The single "!" keeps the user's
    // choice.
    if (list.empty()) list.emplace_back(kUnsorted);
    // Removing a sort is saved whatever "columnsource" says.
    command.save = true;
    HRESULT hr = settings.ClearEntry("groups");
    if (SUCCEEDED(hr)) hr = settings.ClearEntry("groupsclosed");
    PutGroupsFirst(list);
    return hr;
  } else if (verb == "SORTUPFRC" || verb == "SORTDNFRC") {
    // The forced verbs replace the whole list, grouping entries included, by the one column.
    list.assign(1, SortEntry(command, verb == "SORTUPFRC"));
  } else if (verb == "SORTTOGGLE") {
    Toggle(list, index, command.column_key);
    return S_OK;
  }
  PutGroupsFirst(list);
  return S_OK;
}

// The columns set back into the first settings, and those into the
// dictionary: settings are values, and the list is written again from the
// dictionary's.
HRESULT KeepFirstColumns(CJuxDictionary& settings, const char* columns_key, ListColumns& shown) {
  // Without settings under the key there is no first element to set back, and that counts as
  // success.
  CJuxValueArray settings_list = CJuxValueArray::FromValue(settings.GetEntry(columns_key));
  if (settings_list.GetCount() == 0) return S_OK;
  HRESULT hr = shown.settings.SetAttribute(*JuxRef_viewcolumns(), shown.columns);
  if (SUCCEEDED(hr)) hr = settings_list.Set(0, shown.settings);
  if (SUCCEEDED(hr)) hr = settings.SetEntry(columns_key, settings_list);
  return hr;
}

// Where the list's settings and its sort are kept.
struct SortPlace {
  std::string branch_field;
  std::string settings_key;
  const char* columns_key = "columns";
  const char* sort_key = "sort";
};

// The sort list stored for the user and under the sort key, stamped on the
// columns, which go back into the first settings under the columns key;
// the owner's word, the user's mark, the first row and the save follow.
// `hr` is the status so far.
HRESULT ApplySortList(CXMLListView& list_view, const CJuxDictionary& request,
                      CJuxDictionary& settings, const SortPlace& place, const CJuxValueArray& list,
                      ListColumns& shown, ListColumns& fuzzy, bool save, HRESULT hr) {
  const JuxLib::CJuxTransaction& transaction = list_view.GetTransaction();
  // The user's list is stored even when hr already holds a failure, and a failure to store it does
  // not stop the steps below.
  DropResult("storing the user's sort list",
             CXMLListView::StoreUserListSetting(transaction, place.branch_field, place.settings_key,
                                                place.sort_key, list));
  if (SUCCEEDED(hr)) hr = settings.SetEntry(place.sort_key, list);
  if (SUCCEEDED(hr)) hr = ApplyColumnSort(transaction, list, shown.columns);
  if (SUCCEEDED(hr)) hr = ApplyColumnSort(transaction, list, fuzzy.columns);
  // The columns are set back even after a failed step, but the earlier failure stays the result.
  const HRESULT kept = KeepFirstColumns(settings, place.columns_key, shown);
  if (SUCCEEDED(hr)) hr = kept;
  CJuxValue word = shown.settings;
  DropResult("asking the owner about the sorted columns",
             ObjectCallAction_ColumnSettingAction(
                 CJuxObject::FromValue(list_view.GetCurrentObject()), transaction, word,
                 list_view.attribute_definition, JuxLib::CJuxInteger::FromInt64(0)));
  if (SUCCEEDED(hr)) hr = MarkUserColumns(settings);
  if (SUCCEEDED(hr) && list_view.IsListEditable()) {
    hr = settings.SetEntryValue("firstrow", JuxLib::CJuxInteger::FromInt64(0));
  }
  // The save comes last, so that the stored settings include the sort, the columns and the user's
  // mark.
  if (SUCCEEDED(hr) && save) hr = list_view.SaveListSettings(request, settings);
  return hr;
}

// The sort menu offers the first columns only.
constexpr std::uint32_t kSortMenuColumns = 100;
constexpr std::int32_t kMarkedEntry = 4;
constexpr std::int32_t kUnmarkedEntry = 5;

struct SortMenuColumn {
  std::string key;
  std::int64_t direction = 0;
};

// The entries that sort the list by one column alone, or not at all.
struct ForcedSort {
  JuxLib::CJuxStringCache* (*text)();
  std::int64_t direction;
  const char* verb;
};

// The direction is compared with that of the sorted column to mark the current state; with no
// column sorted it is 0, which marks the removing entry. The verbs end in a colon because the
// column key is appended directly.
constexpr ForcedSort kForcedSorts[] = {
    {JuxStringRef_StrSortAscending, 1, "SORTUPFRC:"},
    {JuxStringRef_StrSortDescending, 2, "SORTDNFRC:"},
    {JuxStringRef_StrRemoveSort, 0, "SORTRM:"},
};

}  // namespace

HRESULT CXMLListView::HandleSortCommand(const CJuxDictionary& request,
                                        const CJuxValue& customization, std::string_view verb,
                                        std::string_view argument) {
  CJuxDictionary settings = CJuxDictionary::FromValue(customization);
  if (!JuxLib::HasValue(settings)) return S_OK;
  // The simple view keeps its columns and its sort under keys of its own, so sorting one view
  // leaves the other's entries alone.
  const bool simple = settings.TestEntry("usesimplecolumns");
  SortPlace place;
  place.columns_key = simple ? "columnssimple" : "columns";
  place.sort_key = simple ? "sortsimple" : "sort";
  place.branch_field = SortCommandText(request.GetEntryValue("sys_branchfield"));
  CJuxValue key;
  DropResult("reading a list's settings key", GetSettingsKey(&key, *this, request));
  place.settings_key = SortCommandText(key);
  SortCommand command{verb, SortArgumentPart(argument, 0), SortArgumentPart(argument, 1)};
  command.save = settings.GetEntryValue("columnsource").ToInteger() != 0;
  ListColumns shown = ReadFirstColumns(settings, place.columns_key);
  ListColumns fuzzy = ReadFirstColumns(settings, "columnsfuzzy");

  CJuxValueArray stored;
  FindUserListSetting(GetTransaction(), place.branch_field, place.settings_key, place.sort_key,
                      stored);
  // A list that holds just "!" has a count of 1, so a sort the user removed is not derived again
  // here.
  if (stored.GetCount() == 0) {
    DropResult("deriving the sort of a list's columns", OrderSortCriteria(stored, shown.columns));
    DropResult("deriving the sort of a list's fuzzy columns",
               OrderSortCriteria(stored, fuzzy.columns));
  }
  const std::int64_t position = FindPrefixedEntry(stored, command.column_key, ':');
  SortList list = ReadSortList(stored);
  // The status is handed on, not returned at once, so the user's sort list is stored even if
  // clearing the groups failed.
  const HRESULT hr = ChangeSortList(command, position, settings, list);
  return ApplySortList(*this, request, settings, place, SortListValues(list), shown, fuzzy,
                       command.save, hr);
}

HRESULT CXMLListView::WriteSortMenu(const CJuxDictionary& request, const CJuxValue& customization) {
  CJuxDictionary settings = CJuxDictionary::FromValue(customization);
  CJuxValueArray columns;
  const HRESULT loaded = LoadListColumns(*this, request, settings, GetCurrentObject(), columns);
  // Without columns no menu is opened, and the load status alone is returned.
  if (columns.GetCount() == 0) return loaded;
  HRESULT hr = loaded;
  CMenuCtx menu(*this, false);
  if (SUCCEEDED(hr)) hr = menu.BeginMenu(AnsiStr(JuxStringRef_StrSortMenu()->GetChars()));
  SortMenuColumn remembered;
  std::int32_t sorted = 0;
  std::set<std::string> seen;
  const std::uint32_t offered = std::min(columns.GetCount(), kSortMenuColumns);
  for (std::uint32_t i = 0; i < offered && SUCCEEDED(hr); ++i) {
    if (!JuxLib::HasValue(columns[i])) continue;
    const CJuxAggregate column = CJuxAggregate::FromValue(columns[i]);
    const CJuxValueArray path = AggregateGetObjectList_columnpath(column);
    const SortMenuColumn entry{ColumnPathText(path),
                               AggregateGetEnum_columnsort(column).ToInteger()};
    // Columns with the same path text appear once. The check comes before the count below, so a
    // repeated sorted column does not raise sorted to 2.
    if (!seen.insert(entry.key).second) continue;
    // The label comes from the last object of the path, while the key is built from the whole
    // path.
    const CJuxObject last = CJuxObject::FromValue(path[path.GetCount() - 1]);
    const AnsiStr text = JuxLib::CJuxString::ToAnsiStr(last.GetName(GetTransaction()));
    if (entry.direction != 0) {
      ++sorted;
      remembered = entry;
    }
    // A sorted column offers to remove its sort, an unsorted one to become the sole sort: an
    // unsorted "k" gets "SORTUPFRC:k".
    hr = menu.AddBranchEntry(entry.direction != 0 ? kMarkedEntry : kUnmarkedEntry, text,
                             AnsiStr((entry.direction != 0 ? "SORTRM:" : "SORTUPFRC:") + entry.key),
                             AnsiStr(), AnsiStr());
  }
  // The general entries act on a single column, so they are left out once two are sorted. With one
  // sorted column, remembered is that column: "k" with direction 2 marks the descending entry and
  // gives it "SORTDNFRC:k".
  if (sorted < 2) {
    if (SUCCEEDED(hr)) hr = menu.AddSeparator();
    for (const ForcedSort& forced : kForcedSorts) {
      if (FAILED(hr)) break;
      hr = menu.AddBranchEntry(
          remembered.direction == forced.direction ? kMarkedEntry : kUnmarkedEntry,
          AnsiStr(forced.text()->GetChars()), AnsiStr(forced.verb + remembered.key), AnsiStr(),
          AnsiStr());
    }
  }
  if (SUCCEEDED(hr)) hr = CmGen::WriteElementAttr17AndClose(menu, "");
  return hr;
}

HRESULT CXMLListView::SaveListSettings(const CJuxDictionary& request,
                                       const CJuxValue& customization) {
  const CJuxDictionary settings = CJuxDictionary::FromValue(customization);
  if (!JuxLib::HasValue(settings)) return S_OK;
  // The first row is blanked in a copy, because the caller goes on using its settings, in which
  // ApplySortList may just have set "firstrow" to 0.
  CJuxDictionary copy = settings.Copy();
  if (HRESULT hr = copy.SetEntryValue("firstrow", CJuxValue()); FAILED(hr)) return hr;
  const CJuxValue branch_field = request.GetEntryValue("sys_branchfield");
  CJuxValue key;
  if (HRESULT hr = GetSettingsKey(&key, *this, request); FAILED(hr)) return hr;
  // Both the branch field and the key are needed to file the settings; if either is blank, nothing
  // is saved and the call still succeeds.
  if (!JuxLib::HasValue(branch_field) || !JuxLib::HasValue(key)) return S_OK;
  CJuxObject owner = CJuxObject::FromValue(GetCurrentObject());
  if (!JuxLib::HasValue(owner)) {
    GetContextNumber();
    owner = JuxLib::CJuxRuntime::GetCurrentUser();
  }
  return ObjectCallAction_SaveUserSettings(owner, GetTransaction(), JuxLib::CJuxEnum::FromInt64(0),
                                           copy, branch_field, key, CJuxValue(), CJuxValue());
}

HRESULT CXMLListView::StoreUserListSetting(const CJuxTransaction& transaction,
                                           std::string_view branch_field,
                                           std::string_view settings_key,
                                           std::string_view setting_name, const CJuxValue& values) {
  // The leading :: selects the free function; without it the name would find this member and the
  // call would recurse. A failure is dropped, so callers get S_OK in either case.
  DropResult("keeping the user's list-setting entry",
             ::StoreUserListSetting(transaction, branch_field, settings_key, setting_name, values));
  return S_OK;
}
