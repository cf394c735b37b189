#include "forms/listoutput/listoutput.h"
#include "h/enginetelemetry.h"
#include "lists/context/valuelistcontext.h"
#include "lists/sorting/comparedefault.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/itempredicates.h"

#include <algorithm>
#include <string>

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

// What one call tree of groups shares: the key text of the groups above,
// and whether a list body is open.
struct GroupWalk {
  ValueListContext& list;
  ListOutput& output;
  ViewProcessContext& context;
  std::string key;
  bool body_open = false;
};

bool ShowsItsKey(const ListColumnOutput& column) {
  return column.value_mode == 2 || column.value_mode == 3 || column.value_mode == 4;
}

// The last display position of the group that starts at `start`: while the
// comparer finds the next row's key equal.
std::int64_t GroupEnd(const GroupWalk& walk, std::uint32_t level, std::int64_t start,
                      std::int64_t till) {
  const ValueListContext& list = walk.list;
  ICompareGroups* comparer = level < list.group_comparers.size() && list.group_comparers[level]
                                 ? list.group_comparers[level].Get()
                                 : &ICompareDefault::Get();
  const JuxLib::CJuxValueArray& keys = walk.output.sort_keys[level];
  const std::int32_t mode = level < list.group_modes.size() ? list.group_modes[level] : 0;
  const CJuxValue& key = keys[SourceRow(list, static_cast<std::uint32_t>(start))];
  std::int64_t end = start;
  while (end < till && comparer->CompareGroups(
                           walk.context.transaction, key,
                           keys[SourceRow(list, static_cast<std::uint32_t>(end + 1))], mode) == 0) {
    ++end;
  }
  return end;
}

// Removes `key` from the stored group state; whether it was there.
bool TakeStored(ListOutput& output, std::string_view key) {
  auto found = std::find_if(output.stored_groups.begin(), output.stored_groups.end(),
                            [&](const AnsiStr& stored) { return stored.View() == key; });
  if (found == output.stored_groups.end()) return false;
  output.stored_groups.erase(found);
  return true;
}

// Whether a row of display positions `start` to `end` is in the forced
// selection; each such row leaves it.
bool TakeForced(GroupWalk& walk, std::int64_t start, std::int64_t end) {
  ValueListContext& list = walk.list;
  bool found = false;
  for (std::int64_t p = start; p <= end && list.forced_selection.GetCount() > 0; ++p) {
    const CJuxValue& row = list.objects[SourceRow(list, static_cast<std::uint32_t>(p))];
    const std::uint32_t at = list.forced_selection.Index(row);
    if (at >= list.forced_selection.GetCount()) continue;
    DropResult("forced selection: remove", list.forced_selection.Delete(at));
    found = true;
  }
  return found;
}

// Appends `key` to the list setting "groups" of the list settings, so that
// the group stays open for the user.
void KeepOpenedGroup(const CJuxValue& settings, const std::string& key) {
  if (!settings.IsDictionary()) return;
  JuxLib::CJuxDictionary dictionary = JuxLib::CJuxDictionary::FromValue(settings);
  JuxLib::CJuxValueArray groups = JuxLib::CJuxValueArray::FromValue(dictionary.GetEntry("groups"));
  // Without the entry the group is open for this page only.
  DropResult("opened groups: append", groups.Append(CJuxString::FromCStr(key.c_str())));
  DropResult("opened groups: store", dictionary.SetEntry("groups", groups));
}

// Whether the group keyed `key` is open: with "ExpandGroups" unless the
// stored state closes it; without, when the stored state opens it, in a
// placeholder list, or when it holds a row of a forced selection (then its
// key joins the list settings' "groups").
bool IsOpen(GroupWalk& walk, std::int64_t start, std::int64_t end) {
  ListOutput& output = walk.output;
  if (output.expand_groups && !output.placeholder) return !TakeStored(output, walk.key);
  if (TakeStored(output, walk.key) || output.placeholder) return true;
  if (!TakeForced(walk, start, end)) return false;
  KeepOpenedGroup(walk.list.list_settings, walk.key);
  return true;
}

HRESULT WriteGroups(GroupWalk& walk, std::uint32_t level, std::int64_t from, std::int64_t till);

// One group: its body, head, open state and content.
HRESULT WriteGroup(GroupWalk& walk, std::uint32_t level, std::int64_t start, std::int64_t end,
                   bool first, std::size_t parent_length, std::uint32_t& unnamed) {
  ValueListContext& list = walk.list;
  ListOutput& output = walk.output;
  IListViewWriter& writer = *list.writer.Get();
  const std::uint32_t c = list.sort_columns[level];
  const ListColumnOutput& column = output.columns[c];
  const CJuxValue& key =
      output.sort_keys[level][SourceRow(list, static_cast<std::uint32_t>(start))];
  AnsiStr text;
  if (column.group_writer == nullptr && ShowsItsKey(column)) {
    text = AnsiStr(CJuxString::ConvertToString(key).c_str());
    const bool initial =
        c < list.column_group_modes.size() && list.column_group_modes[c] == GroupingMode::kInitial;
    if (initial) text = FirstCharacter(text);
  }
  HRESULT hr = S_OK;
  if (!(first && level > 0)) {
    if (walk.body_open) hr = writer.EndListBody();
    if (SUCCEEDED(hr)) hr = writer.BeginListBody();
    walk.body_open = true;
  }
  const std::int32_t count = column.plain_groups ? 0 : static_cast<std::int32_t>(end - start + 1);
  const AnsiStr title = column.caption_groups ? column.name : AnsiStr();
  if (SUCCEEDED(hr)) {
    hr = writer.BeginGroupHead(title.GetChars(), text.GetChars(), static_cast<std::int32_t>(level),
                               count);
  }
  const std::uint32_t first_row = SourceRow(list, static_cast<std::uint32_t>(start));
  const std::uint32_t last_row = SourceRow(list, static_cast<std::uint32_t>(end));
  if (column.group_writer != nullptr && SUCCEEDED(hr)) {
    CJuxValue group_text = CJuxString::FromAnsiStr(text);
    hr =
        column.group_writer->GroupValues(&list.column_values[c], &output.sort_keys[level],
                                         first_row, last_row, list.group_modes[level], &group_text);
    text = CJuxString::ToAnsiStr(group_text);
  } else if (!ShowsItsKey(column) && column.value_writer != nullptr && SUCCEEDED(hr)) {
    hr = column.value_writer->ViewValue(&list.column_values[c][last_row]);
    text = AnsiStr(CJuxString::ConvertToString(key).c_str());
  } else if (!ShowsItsKey(column) && column.item != nullptr && SUCCEEDED(hr)) {
    // The group's value as its column shows it in the rows; what it shows
    // names the group.
    AnsiStr shown;
    hr = WriteCellValue(list, *column.item, walk.context, list.column_values[c][last_row], shown);
    text = shown.IsEmpty() ? AnsiStr(CJuxString::ConvertToString(key).c_str()) : shown;
  }
  bool open = true;
  if (column.plain_groups) {
    if (SUCCEEDED(hr)) hr = writer.EndGroupHead(nullptr);
  } else {
    walk.key.resize(parent_length);
    if (parent_length != 0) walk.key += '_';
    walk.key += text.IsEmpty() ? GroupPlaceholder(unnamed++).View() : text.View();
    open = IsOpen(walk, start, end);
    if (SUCCEEDED(hr)) hr = writer.EndGroupHead(walk.key.c_str());
  }
  if (open && SUCCEEDED(hr)) {
    hr = level + 1 < list.group_count
             ? WriteGroups(walk, level + 1, start, end)
             : WriteListValues(walk.list, output, walk.context, start, end, true);
  }
  if (walk.body_open) {
    if (SUCCEEDED(hr)) hr = writer.EndListBody();
    walk.body_open = false;
  }
  return hr;
}

HRESULT WriteGroups(GroupWalk& walk, std::uint32_t level, std::int64_t from, std::int64_t till) {
  const std::size_t parent_length = walk.key.size();
  std::uint32_t unnamed = 0;
  HRESULT hr = S_OK;
  for (std::int64_t start = from; start <= till && SUCCEEDED(hr);) {
    const std::int64_t end = GroupEnd(walk, level, start, till);
    hr = WriteGroup(walk, level, start, end, start == from, parent_length, unnamed);
    start = end + 1;
  }
  walk.key.resize(parent_length);
  return hr;
}

// Every group level names a column of the list and has a key per row; a
// list grouped without them is written as plain rows.
bool HasGroupKeys(const ValueListContext& list, const ListOutput& output) {
  if (output.sort_keys.size() < list.group_count) return false;
  for (std::uint32_t level = 0; level < list.group_count; ++level) {
    if (list.sort_columns[level] >= output.columns.size()) return false;
    if (output.sort_keys[level].GetCount() < list.objects.GetCount()) return false;
  }
  return true;
}

// The rows' group keys, where the writer was given none: the cells of each
// group level's column, by source row.
void TakeGroupKeys(const ValueListContext& list, ListOutput& output) {
  if (!output.sort_keys.empty()) return;
  for (std::uint32_t level = 0; level < list.group_count; ++level) {
    const std::uint32_t c = list.sort_columns[level];
    if (c >= list.column_values.size()) return;
    output.sort_keys.push_back(list.column_values[c]);
  }
}

}  // namespace

AnsiStr GroupPlaceholder(std::uint32_t n) {
  return AnsiStr(("~!" + std::to_string(n) + "!~").c_str());
}

AnsiStr FirstCharacter(const AnsiStr& text) {
  const std::string_view view = text.View();
  if (view.empty()) return text;
  std::size_t length = 1;
  while (length < view.size() && (static_cast<unsigned char>(view[length]) & 0xC0) == 0x80) {
    ++length;
  }
  return AnsiStr(std::string(view.substr(0, length)).c_str());
}

HRESULT WriteListRows(ValueListContext& list, ListOutput& output, ViewProcessContext& context,
                      bool rows_only) {
  TimedEvent timed = TimeEngineOperation<kEventValueListContextWriteRows>();
  BeginListWriterEvent(timed, list, context);
  if (!list.writer) return E_POINTER;
  IListViewWriter& writer = *list.writer.Get();
  if (rows_only) SetListKeyParts(list, output, context);
  LoadListSettings(list);
  HRESULT hr = S_OK;
  if (rows_only) {
    hr = writer.BeginList(1, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0, 0);
    if (list.column_menus && SUCCEEDED(hr)) {
      hr = writer.WriteNavigation(static_cast<std::int32_t>(list.group_count),
                                  static_cast<std::int32_t>(list.row_count),
                                  static_cast<std::int32_t>(list.total_count), 0,
                                  IsObjectFlagSet(list, context) ? 1 : 0, list.filtered ? 1 : 0);
    }
  }
  const std::uint32_t depth = context.index_count;
  // The page of the rows the preparation left.
  std::uint32_t window_first = 0;
  std::uint32_t window_last = 0;
  bool default_size = list.choosing;
  if (SUCCEEDED(hr)) hr = list.GetPageWindow(window_first, window_last, &default_size);
  const std::int64_t first = window_first;
  const std::int64_t last = list.row_count == 0 ? -1 : static_cast<std::int64_t>(window_last);
  if (list.row_count != 0 && SUCCEEDED(hr)) {
    if (list.group_count > 0) TakeGroupKeys(list, output);
    if (list.group_count == 0 || output.ungrouped || !HasGroupKeys(list, output)) {
      hr = WriteListValues(list, output, context, first, last, false);
    } else {
      GroupWalk walk{list, output, context, {}, false};
      hr = WriteGroups(walk, 0, first, last);
    }
  }
  if (SUCCEEDED(hr)) hr = WriteListIdents(list, output);
  if (rows_only && SUCCEEDED(hr)) {
    hr = writer.EndList(1, 0, nullptr);
    if (SUCCEEDED(hr)) hr = WriteListOverview(list, output, context);
  }
  context.index_count = depth;
  return hr;
}
