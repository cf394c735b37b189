/*
 * Carries out the commands that change a list's filters, column widths, fixed column and filter
 * object. The layout commands share one path: load the prepared columns, let the verb's helper
 * edit that array, copy it into the list's own settings, put those back under the columns key,
 * mark the columns as the user's and save. Choosing a filter object skips the column array and
 * edits the own settings directly. A status is handed from step to step, and a failure in it stops
 * the chain before the save.
 */
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/listcolumnsettings.h"
#include "juxlib/juxruntime.h"
#include "lists/clientobjects.h"
#include "lists/columnsettings.h"
#include "lists/columnsettingsstore.h"
#include "lists/decodeargument.h"
#include "lists/owncolumns.h"
#include "lists/settingskey.h"
#include "lists/xmllistview.h"
#include "wytgui/numbers.h"

#include <string>
#include <vector>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The answer channels a filter sets for a rewrite of its rows.
struct FilterRewrite {
  std::uint8_t* rewrite;
  std::int32_t* write_mode;
  void Ask() const {
    *rewrite = 1;
    *write_mode = 1;
  }
};

// A filter line per column: the argument split at line feeds, carriage
// returns removed.
std::vector<std::string> FilterLines(std::string_view argument) {
  // Starting with one empty line keeps back() valid from the first character on. The text
  // "a\r\n\nb" gives the three lines "a", "" and "b", so a blank line still holds its column's
  // place.
  std::vector<std::string> lines(1);
  for (const char c : argument) {
    if (c == '\n') {
      lines.emplace_back();
    } else if (c != '\r') {
      lines.back() += c;
    }
  }
  return lines;
}

// Clearing means setting an empty value array on the aggregate in hand. The callers set the column
// back into their array afterwards.
void ClearCriterion(CJuxAggregate& column, const CJuxObject& criterion) {
  DropResult("clearing a column's filter", column.SetAttribute(criterion, CJuxValueArray()));
}

// A column's filter text or condition cleared; one that held a text asks
// for a rewrite.
void ClearColumnCriterion(CJuxValueArray& columns, std::uint32_t index, const CJuxObject& criterion,
                          const FilterRewrite& answer) {
  CJuxAggregate column = CJuxAggregate::FromValue(columns[index]);
  if (!JuxLib::HasValue(column)) return;
  // The old text has to be read before it is cleared; a column that had none does not ask for a
  // rewrite.
  if (!CJuxString::ConvertToString(column.GetAttributeValue(criterion, 0)).empty()) answer.Ask();
  ClearCriterion(column, criterion);
  DropResult("keeping a column without its filter", columns.Set(index, column));
}

// "CLEAR_FILTER": every column's texts and conditions for "ALL", else the
// named column's.
void ClearColumnFilters(UICtx& context, std::string_view argument, CJuxValueArray& columns,
                        const FilterRewrite& answer) {
  const std::uint32_t count = columns.GetCount();
  std::uint32_t first = 0;
  std::uint32_t end = count;
  if (argument != "ALL") {
    first = FindColumnIndex(context, columns, argument);
    // An unknown path yields `count`, which makes the range empty. With four columns, the path of
    // the third gives first 2 and end 3, while an unknown one gives 4 and 4, and nothing is
    // cleared.
    end = first < count ? first + 1 : first;
  }
  for (std::uint32_t i = first; i < end; ++i) {
    // The two calls run one after the other on the same element: the second reads the column again
    // after the first has set it back, so both criteria end up cleared.
    ClearColumnCriterion(columns, i, *JuxRef_criteriontext(), answer);
    ClearColumnCriterion(columns, i, *JuxRef_criterioncondition(), answer);
  }
}

// "FILTER", "REMAIN_FILTER" (`kept` the filter text) and "FILTER_CONDITION"
// (`kept` the condition): line i is column i's; an empty or missing line
// clears it, another sets it and clears the other criterion.
void FilterColumnsByLines(std::string_view argument, CJuxValueArray& columns,
                          const CJuxObject& kept, const CJuxObject& cleared) {
  const std::vector<std::string> lines = FilterLines(argument);
  for (std::uint32_t i = 0, count = columns.GetCount(); i < count; ++i) {
    CJuxAggregate column = CJuxAggregate::FromValue(columns[i]);
    // Columns beyond the last line are treated like those with an empty line: with two lines and
    // four columns, columns 2 and 3 lose this criterion.
    const std::string line = i < lines.size() ? lines[i] : std::string();
    if (line.empty()) {
      // Only the criterion of this command is cleared here; the other one stays. A column that has
      // no such criterion is left as it is and not set back.
      if (!column.HasAttributeValue(kept)) continue;
      ClearCriterion(column, kept);
    } else {
      DropResult("a column's filter",
                 column.SetAttribute(
                     kept, CJuxValueArray::FromString(CJuxString::FromCStr(line.c_str()))));
      // Text and condition exclude each other in a column, so setting one removes the other.
      ClearCriterion(column, cleared);
    }
    DropResult("keeping a column's filter", columns.Set(i, column));
  }
}

// "RESIZE_COLUMN": each decoded "path" found among the columns gets its
// "width" (0 when it is no number).
void ResizeColumns(UICtx& context, std::string_view argument, CJuxValueArray& columns) {
  CJuxValue decoded;
  DropResult("decoding the column widths", DecodeArgument(context, argument, &decoded));
  for (std::uint32_t i = 0, count = decoded.GetValueCount(); i < count; ++i) {
    const CJuxDictionary size = CJuxDictionary::FromValue(CJuxValueArray::GetData(decoded)[i]);
    const std::string path = CJuxString::ConvertToString(size.GetEntryValue("path"));
    const std::uint32_t index = FindColumnIndex(context, columns, path);
    // FindColumnIndex answers the column count for a path it does not find. Such an entry is
    // skipped and the remaining ones are still applied.
    if (index >= columns.GetCount()) continue;
    std::int32_t width = 0;
    // A nonzero result means the text was not read as a number. The width is then set to 0
    // explicitly, so it does not depend on what the call left in it: "120" gives 120, "abc" gives
    // 0.
    if (WytGuiBase::Str2Long(CJuxString::ConvertToString(size.GetEntryValue("width")), width) !=
        0) {
      width = 0;
    }
    CJuxAggregate column = CJuxAggregate::FromValue(columns[index]);
    DropResult("a column's width",
               AggregateSet_columnwidth(column, JuxLib::CJuxInteger::FromInt64(width)));
    DropResult("keeping a column's width", columns.Set(index, column));
  }
}

// "FIX_COLUMN" fixes the named column and unfixes the others; any other
// verb unfixes all. Only a column before the last two, in a list of three
// or more. The first failing mark ends the marking.
HRESULT FixColumn(UICtx& context, bool fix, std::string_view argument, CJuxValueArray& columns,
                  HRESULT hr) {
  const std::uint32_t count = columns.GetCount();
  const std::uint32_t index = FindColumnIndex(context, columns, argument);
  // The count is tested first because it is unsigned: with one column, count - 2 would wrap to a
  // huge number and let the index through. With five columns, indices 0 to 2 can be fixed; an
  // unknown path gives 5 and changes nothing.
  if (count < 3 || index >= count - 2) return hr;
  // A failure passed in by the caller keeps the loop from starting and is returned unchanged.
  for (std::uint32_t i = 0; i < count && SUCCEEDED(hr); ++i) {
    CJuxAggregate column = CJuxAggregate::FromValue(columns[i]);
    // Each column gets a mark, not just the named one, so at most one stays fixed. With `fix`
    // false the expression is false for every index.
    hr = AggregateSet_columnfixed(column, JuxLib::CJuxBoolean::FromBool(fix && i == index));
    if (SUCCEEDED(hr)) hr = columns.Set(i, column);
  }
  return hr;
}

// An earlier failure passes through and the limit is not written, so callers can chain this call
// without a test of their own.
HRESULT SetRowLimit(CJuxDictionary& settings, std::int64_t limit, HRESULT hr) {
  if (FAILED(hr)) return hr;
  return settings.SetEntry("rowlimit",
                           CJuxValueArray::FromInteger(JuxLib::CJuxInteger::FromInt64(limit)));
}

// The list's own column settings among those under the columns key, where
// `own` finds them (added when missing); their index.
CJuxValueArray OwnSettingsList(UICtx& context, const CJuxDictionary& settings, std::int64_t* own,
                               HRESULT* hr) {
  // Both callers write the changed list back with the same DefaultColumnKey call, so reading and
  // writing have to stay on the same key.
  CJuxValueArray list = CJuxValueArray::FromValue(settings.GetEntry(DefaultColumnKey(settings)));
  *hr = FindOrAddColumnSettings(context, list, *own);
  return list;
}

// The filter object the list's settings have from their sources.
CJuxObject ResolvedFilterObject(UICtx& context, const CJuxDictionary& request,
                                CJuxDictionary& settings) {
  const std::string branch = CJuxString::ConvertToString(request.GetEntryValue("sys_branchfield"));
  ListColumnRequest list;
  list.owner = CJuxObject::FromValue(context.GetCurrentObject());
  list.attribute = context.attribute_definition;
  list.list_name = branch;
  // A failure here does not end the lookup; the resolution below goes on with whatever key the
  // request then holds.
  DropResult("the settings key of a filter object",
             GetSettingsKey(&list.settings_key, context, request));
  list.other = request.GetEntryValue("sys_container");
  CJuxValue column_source;
  const CJuxAggregate resolved = ResolveColumnSettings(
      context.GetTransaction(), list, settings, column_source, list.owner.GetClass(), false, false);
  return AggregateGetObject_filterobject(resolved);
}

}  // namespace

// Stores the object named by the client as the filter object in the list's own settings, or
// removes it there. Without a settings dictionary, or with an argument that does not start with
// "JUX.", the answer is S_OK and nothing changes.
HRESULT CXMLListView::SelectFilterObject(const CJuxDictionary& request,
                                         const CJuxValue& customization, std::string_view argument,
                                         std::uint8_t* rewrite) {
  CJuxDictionary settings = CJuxDictionary::FromValue(customization);
  if (!JuxLib::HasValue(settings) || argument.size() < 4 || !argument.starts_with("JUX.")) {
    return S_OK;
  }
  CJuxObject chosen = ClientNamedObject(*this, argument);
  // The name comes from the client, so read access is checked before the object gets into the
  // settings. A refusal also answers S_OK, without a change or a rewrite.
  if (!ClientMayUse(*this, chosen, *JuxRef_AccessRead(), "a filter object")) return S_OK;
  std::int64_t own = 0;
  HRESULT hr = S_OK;
  CJuxValueArray list = OwnSettingsList(*this, settings, &own, &hr);
  // Choosing the object that is already in effect switches it off: `chosen` becomes blank and an
  // empty value is stored below. The comparison has to come before the own settings are changed,
  // since it needs the state before this command.
  if (ResolvedFilterObject(*this, request, settings) == chosen) chosen = CJuxObject();
  CJuxAggregate own_settings = CJuxAggregate::FromValue(list[static_cast<std::uint32_t>(own)]);
  if (SUCCEEDED(hr)) {
    hr = own_settings.SetAttribute(*JuxRef_filterobject(), JuxLib::HasValue(chosen)
                                                               ? CJuxValueArray::FromObject(chosen)
                                                               : CJuxValueArray());
  }
  if (SUCCEEDED(hr)) hr = list.Set(static_cast<std::uint32_t>(own), own_settings);
  // The edits go back from the inside out: the aggregate into the list, the list into the
  // dictionary, then the mark and the save. Saving earlier would store the dictionary without the
  // new choice.
  if (SUCCEEDED(hr)) hr = settings.SetEntry(DefaultColumnKey(settings), list);
  if (SUCCEEDED(hr)) hr = MarkUserColumns(settings);
  if (SUCCEEDED(hr)) hr = SaveListSettings(request, settings);
  *rewrite = 1;
  return hr;
}

// Applies one layout verb to the list's columns and saves the outcome for the user. The status of
// the load runs through the whole method: resizing and clearing do not look at it, while the row
// limit and the fix marks are skipped when it is a failure.
HRESULT CXMLListView::HandleColumnLayoutCommand(const CJuxDictionary& request,
                                                const CJuxValue& customization,
                                                std::string_view verb, std::string_view argument,
                                                std::uint8_t* rewrite, std::int32_t* write_mode) {
  CJuxDictionary settings = CJuxDictionary::FromValue(customization);
  CJuxValueArray columns;
  HRESULT hr = LoadListColumns(*this, request, settings,
                               CJuxObject::FromValue(request.GetEntryValue("sys_object")), columns);
  const FilterRewrite answer{rewrite, write_mode};
  if (verb == "RESIZE_COLUMN") {
    ResizeColumns(*this, argument, columns);
  } else if (verb == "CLEAR_FILTER") {
    ClearColumnFilters(*this, argument, columns, answer);
  } else if (verb == "FILTER" || verb == "REMAIN_FILTER") {
    FilterColumnsByLines(argument, columns, *JuxRef_criteriontext(), *JuxRef_criterioncondition());
    // "FILTER" stores a limit of 10 and "REMAIN_FILTER" one of 0, although both set the same
    // filter texts.
    hr = SetRowLimit(settings, verb == "FILTER" ? 10 : 0, hr);
    answer.Ask();
  } else if (verb == "FILTER_CONDITION") {
    FilterColumnsByLines(argument, columns, *JuxRef_criterioncondition(), *JuxRef_criteriontext());
    hr = SetRowLimit(settings, 0, hr);
    answer.Ask();
  } else {
    // Any verb not matched above ends up here and, unless it is "FIX_COLUMN", removes the fix
    // marks. A new verb needs its own branch before this one.
    hr = FixColumn(*this, verb == "FIX_COLUMN", argument, columns, hr);
  }
  // A failed load, limit or mark ends the command here, so the edited columns do not reach the
  // save below.
  if (FAILED(hr)) return hr;
  std::int64_t own = 0;
  CJuxValueArray list = OwnSettingsList(*this, settings, &own, &hr);
  // `own` is used as an index only after a success, when it is the position of the list's own
  // settings.
  if (SUCCEEDED(hr)) KeepOwnColumns(*this, list, static_cast<std::uint32_t>(own), columns);
  if (SUCCEEDED(hr)) hr = settings.SetEntry(DefaultColumnKey(settings), list);
  if (SUCCEEDED(hr)) hr = MarkUserColumns(settings);
  if (SUCCEEDED(hr)) hr = SaveListSettings(request, settings);
  return hr;
}
