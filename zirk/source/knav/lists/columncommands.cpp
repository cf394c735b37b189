/*
 * Applies one column command of a list request: the columns are loaded, changed, and stored with a
 * sort under the settings keys in use. The verb picks one of three helpers, which edit the loaded
 * array and answer whether the command applied; false ends the handling before SaveListSettings. A
 * column is found by its key, and an index at or past the count means that no column matched.
 * After an applied change the trailing fix marks go first, then the columns enter the settings
 * list, then the sort is read, because it can depend on the edited columns.
 */
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/listcolumnsettings.h"
#include "h/sortentry.h"
#include "juxlib/juxruntime.h"
#include "lists/clientobjects.h"
#include "lists/columnrecords.h"
#include "lists/columnsettingsstore.h"
#include "lists/owncolumns.h"
#include "lists/settingskey.h"
#include "lists/textfields.h"
#include "lists/xmllistview.h"
#include "wytgui/numbers.h"
#include "wytgui/trace.h"

#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

constexpr std::string_view kColumnAddPrefix = "COLUMN_ADD";

bool IsAttributeDefinitionObject(const CJuxObject& object) {
  return JuxLib::HasValue(object) && object.HasClass(*JuxRef_AttributeDefinition()).ToBoolean();
}

// A column key and what follows its first "|".
struct KeyedArgument {
  std::string_view key;
  std::string_view rest;
  // Tells "B|" from "B": both have an empty rest, but the second leaves COLUMN_MOVE without a
  // target.
  bool has_rest = false;
};

KeyedArgument SplitAtBar(std::string_view argument) {
  const std::size_t bar = argument.find('|');
  if (bar == std::string_view::npos) return {.key = argument};
  return {.key = argument.substr(0, bar), .rest = argument.substr(bar + 1), .has_rest = true};
}

// "COLUMN_MOVE"'s target: -1 without a bar, 0 when the text is no number.
std::int64_t ReadTargetPosition(const KeyedArgument& argument) {
  if (!argument.has_rest) return -1;
  std::int64_t position = 0;
  // A text that is no number sends the column to the front instead of refusing the move, while a
  // negative number is passed on and refused by RearrangeColumn.
  return WytGuiBase::Str2Hyper(argument.rest, position) == 0 ? position : 0;
}

// The label JUX.1.1001.1.156464 gives the attribute: the caption
// (JUX.1.1.1.3340) of the settings of the first entry of the answer's
// JUX.1.1.1.2714 whose object is the attribute, in the user's language, as
// the column's label (JUX.1.1.1.5117) is a text; blank when the answer has
// none.
CJuxValue FormPageColumnLabel(UICtx& context, const CJuxObject& target, const CJuxObject& second,
                              const CJuxObject& attribute) {
  CJuxValue answer = CJuxValueArray();
  CJuxValue given_second = second;
  const CJuxValue blank;
  // A failure is not passed on: if the answer stays empty, the label is blank and
  // AddColumnAfterAnchor stores the column without one.
  DropResult(
      "asking the form page's attributes for a new column",
      ObjectCallAction_GetFormPageAttributes(
          target, context.GetTransaction(), answer, JuxLib::CJuxBoolean::FromBool(false),
          CJuxValueArray(), blank, JuxLib::CJuxBoolean::FromBool(true),
          JuxLib::CJuxBoolean::FromBool(false), given_second, JuxLib::CJuxBoolean::FromBool(false),
          JuxLib::CJuxBoolean::FromBool(false), blank, blank, blank, blank, blank));
  if (answer.GetValueCount() == 0) return CJuxValue();
  const CJuxAggregate line = CJuxAggregate::FromValue(CJuxValueArray::GetData(answer)[0]);
  const CJuxValue entries = line.GetAttribute(*JuxRef_formentries());
  for (std::uint32_t i = 0, count = entries.GetValueCount(); i < count; ++i) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(CJuxValueArray::GetData(entries)[i]);
    if (!(AggregateGetObject_entryobject(entry) == attribute)) continue;
    const CJuxAggregate settings = AggregateGetAggregate_entrysettings(entry);
    // The first entry of the attribute decides: without settings the label is blank, and a later
    // entry of the same attribute is not tried.
    if (!JuxLib::HasValue(settings)) return CJuxValue();
    return settings.GetStr(context.GetTransaction(), *JuxRef_entrycaption());
  }
  return CJuxValue();
}

const char* ColumnCommandSortKey(const CJuxDictionary& settings) {
  // The presence of the entry counts, not its value: an entry holding false still selects the
  // simple sort.
  return settings.TestEntry("usesimplecolumns") ? "sortsimple" : "sort";
}

// "COLUMN_ADD" and "COLUMN_ADDNEXT": a new column after the anchor. The
// attribute must be an attribute definition, and the objects the client
// names for the form page's answer ones the user may read.
bool AddColumnAfterAnchor(UICtx& context, std::string_view verb, std::string_view argument,
                          CJuxValueArray& columns) {
  // The fields are the anchor's key, the attribute, the object handed to the form page call as an
  // argument, and the form page the call is made on.
  const auto parts = SplitFields<4>(argument, ';');
  const std::uint32_t anchor = FindColumnIndex(context, columns, parts[0]);
  const CJuxObject attribute = ClientNamedObject(context, parts[1]);
  const CJuxObject second = ClientNamedObject(context, parts[2]);
  const CJuxObject third = ClientNamedObject(context, parts[3]);
  const bool add = verb == "COLUMN_ADD";
  if (anchor >= columns.GetCount() || !JuxLib::HasValue(attribute)) return false;
  // The caller sends any verb beginning with COLUMN_ADD here, so a longer one such as COLUMN_ADDED
  // has to be turned away.
  if (!add && verb != "COLUMN_ADDNEXT") return false;
  if (!IsAttributeDefinitionObject(attribute)) {
    WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtknav",
                          "column command refused: the attribute is no attribute definition");
    return false;
  }
  // Both objects are optional and a blank one passes, but a named one the user may not read
  // refuses the whole command before FormPageColumnLabel can use it.
  for (const CJuxObject* named : {&second, &third}) {
    if (JuxLib::HasValue(*named) &&
        !ClientMayUse(context, *named, *JuxRef_AccessRead(), "an object of a new column")) {
      return false;
    }
  }
  CJuxValueArray path;
  // COLUMN_ADDNEXT goes one attribute deeper than the anchor: after anchor B, attribute E gives
  // the path B, E, where COLUMN_ADD gives E alone.
  if (!add) path = AggregateGetObjectList_columnpath(CJuxAggregate::FromValue(columns[anchor]));
  if (FAILED(path.Append(attribute))) return false;
  CJuxAggregate column = CreateListColumn();
  DropResult("the path of a new column", column.SetAttribute(*JuxRef_columnpath(), path));
  if (add && JuxLib::HasValue(second)) {
    const CJuxValue label = FormPageColumnLabel(context, third, second, attribute);
    if (JuxLib::HasValue(label)) {
      DropResult("the label of a new column",
                 column.SetAttributeValue(*JuxRef_fieldlabel(), label));
    }
  }
  return SUCCEEDED(columns.Insert(anchor + 1, column));
}

// A calculation the client names: a menu entry the user may read.
bool IsUsableCalculation(UICtx& context, const CJuxObject& calculation) {
  // The class is tested before the right, so an object of another class is refused with its own
  // trace line even when the user may read it.
  if (!calculation.HasClass(*JuxRef_Menu()).ToBoolean()) {
    WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtknav",
                          "column command refused: the calculation is no calculation menu");
    return false;
  }
  return ClientMayUse(context, calculation, *JuxRef_AccessRead(), "a column's calculation");
}

// "COLUMN_CALCULATE": the calculation switched on or off for the column;
// the not-calculated entry clears them all.
bool ToggleColumnCalculation(UICtx& context, std::string_view argument, CJuxValueArray& columns,
                             HRESULT* hr) {
  const KeyedArgument keyed = SplitAtBar(argument);
  const std::uint32_t index = FindColumnIndex(context, columns, keyed.key);
  const CJuxObject calculation = ClientNamedObject(context, keyed.rest);
  if (index >= columns.GetCount() || !JuxLib::HasValue(calculation)) return false;
  if (!IsUsableCalculation(context, calculation)) return false;
  CJuxAggregate column = CJuxAggregate::FromValue(columns[index]);
  CJuxValueArray menus = AggregateGetObjectList_fieldobjects(column);
  const CJuxObject not_calculated = JuxLib::CJuxRuntime::GetComponentObject(
      *JuxRef_Menu(), "DIVEREV@1.1:MenuNotCalculated", true);
  if (JuxLib::HasValue(not_calculated) && calculation == not_calculated) {
    menus.Clear();
  } else {
    const std::uint32_t found = menus.Index(calculation);
    DropResult("switching a calculation",
               found == JuxLib::kNotFound ? menus.Append(calculation) : menus.Delete(found));
    // Any other choice ends the not-calculated state: with that entry alone stored, switching the
    // sum on leaves just the sum. The value test keeps a missing entry from deleting anything.
    if (const std::uint32_t stale = menus.Index(not_calculated);
        JuxLib::HasValue(not_calculated) && stale != JuxLib::kNotFound) {
      DropResult("dropping the not-calculated entry", menus.Delete(stale));
    }
  }
  if (SUCCEEDED(*hr)) *hr = column.SetAttribute(*JuxRef_fieldobjects(), menus);
  if (SUCCEEDED(*hr)) *hr = columns.Set(index, column);
  // True reports that the key and the calculation were accepted; a failure to store them is
  // reported through hr.
  return true;
}

void SwapColumns(CJuxValueArray& columns, std::uint32_t first, std::uint32_t second) {
  // Both values are read before the first write, which replaces the column at the first place.
  const CJuxValue left = columns[first];
  const CJuxValue right = columns[second];
  HRESULT status = S_OK;
  SetColumnAt(columns, status, first, right);
  SetColumnAt(columns, status, second, left);
}

// "COLUMN_DEL", "COLUMN_LEFT", "COLUMN_RIGHT" and "COLUMN_MOVE"; false for
// any other verb and where the command does not apply.
bool RearrangeColumn(UICtx& context, std::string_view verb, std::string_view argument,
                     CJuxValueArray& columns) {
  const KeyedArgument keyed = SplitAtBar(argument);
  const std::int64_t target = ReadTargetPosition(keyed);
  const std::uint32_t count = columns.GetCount();
  const std::uint32_t index = FindColumnIndex(context, columns, keyed.key);
  if (index >= count) return false;
  // Refused at a count of 1, so a deletion cannot empty the list.
  if (verb == "COLUMN_DEL") return count > 1 && SUCCEEDED(columns.Delete(index));
  if (verb == "COLUMN_LEFT") {
    if (index == 0) return false;
    SwapColumns(columns, index - 1, index);
    return true;
  }
  if (verb == "COLUMN_RIGHT") {
    if (index + 1 >= count) return false;
    SwapColumns(columns, index, index + 1);
    return true;
  }
  // The target counts places in the list as it is before the move, from 0 for the front to count
  // for the end, which is why count itself is allowed.
  if (verb != "COLUMN_MOVE" || target < 0 || target > count) return false;
  const CJuxValue moved = columns[index];
  // Deleting first shifts the later columns one place forward, so a target behind the column drops
  // by one: in A B C D, moving B from index 1 to target 3 inserts at 2 and gives A C B D.
  const auto position = static_cast<std::uint32_t>(index >= target ? target : target - 1);
  return SUCCEEDED(columns.Delete(index)) && SUCCEEDED(columns.Insert(position, moved));
}

// The user's stored sort of the list, else the edited columns' own.
CJuxValueArray ReadColumnCommandSort(UICtx& context, const CJuxDictionary& request,
                                     const CJuxDictionary& settings,
                                     const CJuxValueArray& columns) {
  CJuxValue key;
  DropResult("the settings key of a column command", GetSettingsKey(&key, context, request));
  CJuxValue stored;
  FindUserListSetting(context.GetTransaction(),
                      CJuxString::ConvertToString(request.GetEntryValue("sys_branchfield")),
                      CJuxString::ConvertToString(key), ColumnCommandSortKey(settings), stored);
  CJuxValueArray sort;
  DropResult("the stored sort of a column command", sort.AssignOrEmpty(stored));
  // A stored sort that is missing or empty falls back to the columns, which are already in their
  // edited state here.
  if (sort.GetCount() == 0) {
    DropResult("the columns' sort of a column command", OrderSortCriteria(sort, columns));
  }
  return sort;
}

}  // namespace

HRESULT CXMLListView::HandleColumnCommand(const CJuxDictionary& request,
                                          const CJuxValue& customization, std::string_view verb,
                                          std::string_view argument, std::uint8_t* rewrite,
                                          std::int32_t* write_mode) {
  CJuxDictionary settings = CJuxDictionary::FromValue(customization);
  CJuxValueArray columns;
  HRESULT hr = LoadListColumns(*this, request, settings,
                               CJuxObject::FromValue(request.GetEntryValue("sys_object")), columns);
  const char* columns_key = DefaultColumnKey(settings);
  CJuxValueArray settings_list = CJuxValueArray::FromValue(settings.GetEntry(columns_key));
  std::int64_t own = 0;
  if (SUCCEEDED(hr)) hr = FindOrAddColumnSettings(*this, settings_list, own);

  bool applied = false;
  if (verb.starts_with(kColumnAddPrefix)) {
    applied = AddColumnAfterAnchor(*this, verb, argument, columns);
  } else if (verb == "COLUMN_CALCULATE") {
    applied = ToggleColumnCalculation(*this, argument, columns, &hr);
    // The other commands leave the caller's write_mode as it was.
    if (applied) *write_mode = 2;
  } else {
    applied = RearrangeColumn(*this, verb, argument, columns);
  }
  // A failed load is still returned through hr; rewrite and write_mode keep the caller's values.
  if (!applied) return hr;

  // A move can bring a fixed column into the last two places, so the marks are cleared before the
  // columns are kept and saved.
  if (SUCCEEDED(hr)) hr = ClearTrailingFixMarks(columns);
  KeepOwnColumns(*this, settings_list, static_cast<std::uint32_t>(own), columns);
  const CJuxValueArray sort = ReadColumnCommandSort(*this, request, settings, columns);
  if (SUCCEEDED(hr)) hr = settings.SetEntry(ColumnCommandSortKey(settings), sort);
  if (SUCCEEDED(hr)) hr = settings.SetEntry(columns_key, settings_list);
  if (SUCCEEDED(hr)) hr = MarkUserColumns(settings);
  if (SUCCEEDED(hr)) hr = SaveListSettings(request, settings);
  *rewrite = 1;
  return hr;
}

HRESULT CXMLListView::ClearTrailingFixMarks(CJuxValueArray& columns) {
  const std::uint32_t count = columns.GetCount();
  // Four columns give the indices 2 and 3. The test on count keeps the unsigned subtraction from
  // wrapping when there is one column or none.
  for (std::uint32_t i = count >= 2 ? count - 2 : 0; i < count; ++i) {
    CJuxAggregate column = CJuxAggregate::FromValue(columns[i]);
    if (!AggregateGetBoolean_columnfixed(column).ToBoolean()) continue;
    if (HRESULT hr = AggregateSet_columnfixed(column, JuxLib::CJuxBoolean::FromBool(false));
        FAILED(hr)) {
      return hr;
    }
    if (HRESULT hr = columns.Set(i, column); FAILED(hr)) return hr;
  }
  return S_OK;
}
