// The list view's client requests: the verb table. Each row names the work
// of its verb; the paging, streaming and move verbs are in
// pagingrequests.cpp, the others in the files of their commands.
#include "framework/controlparameters.h"
#include "h/droppedresult.h"
#include "juxlib/juxruntime.h"
#include "lists/columnsettingsstore.h"
#include "lists/itemcommands.h"
#include "lists/requestverb.h"
#include "lists/textfields.h"
#include "lists/xmllistview.h"
#include "wytgui/numbers.h"

#include <string>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

namespace {

// The prefix test lets one row take a family of verbs, so a row for an exact verb with the same
// beginning has to stand before it.
bool StartsWith(std::string_view verb, std::string_view prefix) { return verb.starts_with(prefix); }

// Only "ADD" is a prefix here: "ADDROW" counts as a row command, while "COPYALL" matches nothing
// and falls through to the last row of the table.
bool IsItemVerb(std::string_view verb) {
  return StartsWith(verb, "ADD") || verb == "COPY" || verb == "INSERT" || verb == "ITEM_UP" ||
         verb == "ITEM_DOWN" || verb == "ITEM_DEL";
}

}  // namespace

HRESULT CXMLListView::HandleRequest(const CJuxDictionary* request, const CJuxValue* branch,
                                    std::uint8_t* rewrite) {
  // A failed reset does not end the request here. The code goes into the verb table, because some
  // verbs set the rewrite flag even then.
  HRESULT hr = ResetState(1, 0, nullptr, false, true);
  CJuxValue customization;
  if (FAILED(GetCustomization(&customization))) customization = CJuxValue();
  CJuxDictionary asked = request != nullptr ? *request : CJuxDictionary();
  RequestVerb named;
  if (SUCCEEDED(hr)) named = ReadRequestVerb(asked, &hr);
  // Stands in for a null flag pointer, so the verbs can write through answer.rewrite without
  // testing it.
  std::uint8_t unread_rewrite = 0;
  RequestAnswer answer{rewrite != nullptr ? rewrite : &unread_rewrite};
  hr = RunRequestVerb(asked, branch != nullptr ? *branch : CJuxValue(), customization, named.verb,
                      named.argument, hr, answer);
  // The write mode goes back as an entry of the request, and only for a verb that answers one,
  // with a nonzero mode and a success. "NAV_LOAD:40|500" leaves 1 there; "RELOAD:" leaves no
  // entry.
  if (answer.answers_write_mode && answer.write_mode != 0 && SUCCEEDED(hr)) {
    hr = asked.SetEntryValue("sys_writemode", JuxLib::CJuxInteger::FromInt64(answer.write_mode));
  }
  return hr;
}

HRESULT CXMLListView::RunRequestVerb(const CJuxDictionary& request, const CJuxValue& branch,
                                     const CJuxValue& customization, std::string_view verb,
                                     std::string_view argument, HRESULT hr, RequestAnswer& answer) {
  if (verb == "NAV_LOAD") {
    answer.answers_write_mode = true;
    return SUCCEEDED(hr) ? TurnPage(customization, argument, answer) : hr;
  }
  if (verb == "STREAMING_LOAD") {
    answer.answers_write_mode = true;
    return SUCCEEDED(hr) ? LoadStreamingWindow(customization, argument, answer) : hr;
  }
  // Past this point every verb can rely on a successful reset. The two load verbs above make the
  // same check themselves.
  if (FAILED(hr)) {
    // The verbs that ask for the list again do so after a failure too.
    if (StartsWith(verb, "SORT") && verb != "SORTMENU") *answer.rewrite = 1;
    if (verb == "RELOAD" || verb == "TABLEBASED") *answer.rewrite = 1;
    return hr;
  }
  if (StartsWith(verb, "QUICKSEARCH")) return AnswerQuickSearch(request, branch);
  if (verb == "COLMENU") return AnswerColumnMenu(request, customization, argument);
  // Must come before the "SORT" prefix row, which would otherwise take "SORTMENU" as a sort
  // command and ask for the list again.
  if (verb == "SORTMENU") return WriteSortMenu(request, customization);
  if (StartsWith(verb, "SORT")) {
    *answer.rewrite = 1;
    return HandleSortCommand(request, customization, verb, argument);
  }
  if (IsItemVerb(verb)) {
    JuxLib::CJuxValueArray rows;
    // A branch value that can't be read as rows is no error: the command then runs on an empty
    // array.
    DropResult("reading the rows", rows.AssignOrEmpty(branch, JuxLib::CJuxType::AGGREGATE));
    // The command takes a bool, the caller's flag is a byte. The value is copied in and back out,
    // so a flag that was already set survives a command that leaves it alone.
    bool rewrite = *answer.rewrite != 0;
    hr = ExecuteItemCommand(*this, request, rows, customization, verb, &rewrite);
    *answer.rewrite = rewrite ? 1 : 0;
    return hr;
  }
  if (StartsWith(verb, "COLUMN_")) {
    answer.answers_write_mode = true;
    return HandleColumnCommand(request, customization, verb, argument, answer.rewrite,
                               &answer.write_mode);
  }
  if (verb == "FILTER_SELECT") {
    return SelectFilterObject(request, customization, argument, answer.rewrite);
  }
  if (verb == "ITEM_MOVE") return MoveRows(request, branch, argument, answer);
  if (verb == "RELOAD") {
    *answer.rewrite = 1;
    return hr;
  }
  if (verb == "TABLEBASED") {
    *answer.rewrite = 1;
    return ChooseTableBased(request, customization, argument);
  }
  // Set for all remaining verbs; "THUMB_SELECT" takes it back, since ChooseViewKind yields no
  // write mode.
  answer.answers_write_mode = true;
  if (verb == "SEARCHRESULT_ADD") {
    return AddSearchResults(request, customization, argument, answer.rewrite, &answer.write_mode);
  }
  if (verb == "THUMB_SELECT") {
    answer.answers_write_mode = false;
    return ChooseViewKind(request, customization, argument);
  }
  // Takes whatever no row above claimed, including the empty verb of a request without an
  // expression.
  return HandleColumnLayoutCommand(request, customization, verb, argument, answer.rewrite,
                                   &answer.write_mode);
}

HRESULT CXMLListView::AnswerColumnMenu(const CJuxDictionary& request,
                                       const CJuxValue& customization, std::string_view argument) {
  // For "a|true|false|false|false|0|false", field 0 is "a", the columns are changeable, the client
  // sort mode is 0 and the other switches are off.
  const auto fields = SplitFields<7>(argument, '|');
  std::int64_t client_sort_mode = 0;
  // A nonzero result means the text is no number; the mode is then set to 0 whatever the
  // conversion left in it.
  if (WytGuiBase::Str2Hyper(fields[5], client_sort_mode) != 0) client_sort_mode = 0;
  const ColumnMenuSwitches switches{
      .columns_changeable = fields[1] == "true",
      .hide_sort_menu = fields[2] == "true",
      .hide_group_menu = fields[3] == "true",
      .client_sort = fields[4] == "true",
      .client_sort_mode = client_sort_mode,
      .no_fixing = fields[6] == "true",
  };
  return WriteColumnMenu(request, customization, fields[0], switches);
}

HRESULT CXMLListView::ChooseTableBased(const CJuxDictionary& request,
                                       const CJuxValue& customization, std::string_view argument) {
  // The entry is set through settings but saved through customization, so this relies on both
  // sharing one dictionary.
  CJuxDictionary settings = CJuxDictionary::FromValue(customization);
  // Only the exact text "true" switches it on; "TRUE" stores false.
  HRESULT hr =
      settings.SetEntryValue("tablebased", JuxLib::CJuxBoolean::FromBool(argument == "true"));
  if (SUCCEEDED(hr)) hr = SaveListSettings(request, customization);
  return hr;
}

HRESULT CXMLListView::ChooseViewKind(const CJuxDictionary& request, const CJuxValue& customization,
                                     std::string_view argument) {
  // Each step runs only if the one before succeeded, so a view kind that can't be selected neither
  // marks the columns nor saves anything.
  HRESULT hr = SelectViewKind(customization, argument);
  CJuxDictionary settings = CJuxDictionary::FromValue(customization);
  if (SUCCEEDED(hr)) hr = MarkUserColumns(settings);
  if (SUCCEEDED(hr)) hr = SaveListSettings(request, customization);
  return hr;
}
