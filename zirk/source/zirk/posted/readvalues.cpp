#include "posted/readvalues.h"

#include "h/droppedresult.h"
#include "h/engineerror.h"
#include "h/enginetelemetry.h"
#include "input/literalreader.h"
#include "input/requestinput.h"
#include "juxlib/result.h"
#include "lists/query/querytextbuilder.h"
#include "lists/query/readviewquery.h"
#include "posted/branchcontext.h"
#include "posted/checkwalk.h"
#include "posted/defaultfocus.h"
#include "posted/focusitemevent.h"
#include "posted/focuskeys.h"
#include "posted/focusread.h"
#include "posted/itemread.h"
#include "posted/pathdescent.h"
#include "posted/postedanswer.h"
#include "posted/postedindex.h"
#include "posted/unplacedfield.h"
#include "posted/validationmethods.h"
#include "posted/zoomintoitem.h"
#include "request/appcontrol.h"
#include "request/zirkcontrol.h"
#include "viewcache/contextquerytext.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewresult.h"
#include "viewtree/inplace/postedfieldlist.h"
#include "viewtree/inplace/postedfields.h"
#include "viewtree/item/itempreparation.h"
#include "viewtree/scopes/queryterms.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"
#include "wytgui/trace.h"

#include <fmt/format.h>

#include <string>

using JuxLib::CJuxValue;

namespace {

bool IsRowCode(std::int64_t code) {
  return code == kCommandFocusRow || code == kCommandKeepViewB || code == kCommandKeepViewA;
}

// 5013: the object "p3" addresses, looked up with the user's read check;
// the command is emptied once it named one.
void TakeAddressedApplication(ViewProcessContext& context, PostedAnswer& answer,
                              ViewResult& result) {
  if (answer.command.size() <= 3 || !answer.command.starts_with("JUX.")) return;
  CJuxValue object;
  if (FAILED(ReadLiteral(answer.command, context.transaction, object)) ||
      !JuxLib::HasValue(JuxLib::CJuxObject::FromValue(object))) {
    WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtzirk",
                          "no readable object at the posted address %s", answer.command.c_str());
    return;
  }
  result.application = JuxLib::CJuxObject::FromValue(object);
  answer.command.clear();
}

void FillResult(const ViewProcessContext& context, const PostedAnswer& answer, std::int64_t code,
                ViewResult& result) {
  result.code = JuxLib::CJuxInteger::FromInt64(code);
  ReadFocusText(answer.focus, result);
  result.branch_field = CJuxValue();
  result.command = answer.command.empty()
                       ? CJuxValue()
                       : CJuxValue(JuxLib::CJuxString::FromCStr(answer.command.c_str()));
  result.object = context.object;
}

// The command's values; a command that is no list of literals leaves the
// branch value unset.
void ReadBranchValue(const ViewProcessContext& context, const PostedAnswer& answer,
                     std::int64_t code, ViewResult& result) {
  if (context.query_mode != 0 || answer.command.empty()) return;
  if (code == kCommandCreateWithText) {
    result.branch_value = JuxLib::CJuxValueArray::FromString(result.command);
    return;
  }
  JuxLib::CJuxValueArray values;
  if (FAILED(ReadCommandValues(answer.command, context.transaction, values))) {
    WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtzirk",
                          "the posted command is no list of literals");
    result.branch_value = CJuxValue();
    return;
  }
  result.branch_value = values;
}

// Every group of `source` in order, each handed to `read`.
template <class ReadGroup>
HRESULT WalkGroups(PostedFieldList& source, ReadGroup read_group) {
  PostedFieldList group;
  HRESULT read = ReadPostedIndex(source, group, true, true);
  while (read == S_OK) {
    if (const HRESULT handled = read_group(group); FAILED(handled)) return handled;
    read = ReadPostedIndex(source, group, false, true);
  }
  return FAILED(read) ? read : S_OK;
}

// The page at `index` of the context's view; null without one.
Page* PageAt(const ViewProcessContext& context, std::int64_t index) {
  if (context.app_view == nullptr || index < 0) return nullptr;
  std::int64_t i = 0;
  for (auto* node = context.app_view->pages.GetHead(); node != nullptr; node = node->next) {
    if (i++ == index) return node->element;
  }
  return nullptr;
}

ItemPreparation ReadingPreparation() {
  ItemPreparation preparation;
  preparation.output = false;
  preparation.inline_edit = true;
  preparation.edit = true;
  return preparation;
}

// The terms record freed when the read ends.
class QueryTermsRelease {
 public:
  explicit QueryTermsRelease(QueryTextTerms& terms) : terms_(terms) {}
  ~QueryTermsRelease() { FreeObjectContext(terms_); }
  QueryTermsRelease(const QueryTermsRelease&) = delete;
  QueryTermsRelease& operator=(const QueryTermsRelease&) = delete;

 private:
  QueryTextTerms& terms_;
};

// The posted value fields ("f") and list selections ("l"), each walked page
// by page, their offsets behind the page index.
struct PostedGroups {
  PostedFieldList values;
  PostedFieldList selections;
};

HRESULT SelectGroups(ViewProcessContext& context, bool ignore_values, PostedGroups& groups) {
  if (context.control == nullptr) return E_POINTER;
  groups.values.offset = 1;
  groups.selections.offset = 1;
  RequestInput* input = &context.control->GetRequestInput();
  std::vector<RefusedField> refused;
  HRESULT selected = SelectPostedFields(input, groups.values, &refused);
  if (SUCCEEDED(selected) && !ignore_values) {
    selected = SelectPostedSelections(input, groups.selections, &refused);
  }
  for (const RefusedField& field : refused) RecordRefusedField(context, field);
  return selected;
}

// One page's groups: outside row mode and on the focused page its values
// and selections are read into its items; on another page in row mode its
// values are dropped and its selections reach the view variables only.
HRESULT ReadPageGroups(ViewProcessContext& context, std::int64_t index, bool on_focus,
                       PostedFieldList* values, PostedFieldList* selections,
                       PageReadOptions options, bool& changed) {
  Page* page = PageAt(context, index);
  if (page == nullptr) {
    if (values == nullptr) return S_OK;
    return WalkGroups(*values, [&context](PostedFieldList& group) {
      RecordUnplacedField(context, group.current_name.View());
      return S_OK;
    });
  }
  PostedFieldList none;
  if (on_focus) {
    options.selections = selections;
    return ReadPageItems(*page, context, values != nullptr ? *values : none, options, changed);
  }
  options.ignore_values = true;
  if (values != nullptr) {
    if (const HRESULT read = ReadPageItems(*page, context, *values, options, changed);
        FAILED(read)) {
      return read;
    }
  }
  if (selections == nullptr) return S_OK;
  return page->ReadSelections(context, *selections, ReadingPreparation(), options.keys);
}

// The query text of the search fields read, the request's "sys_query"
// (blank when empty): after a plain read, or with a client command.
HRESULT KeepQuery(ViewProcessContext& context, const QueryTextTerms& query) {
  std::string text;
  if (const HRESULT built = BuildQueryText(query, text); FAILED(built)) return built;
  return context.SetVariable(
      "sys_query",
      text.empty() ? CJuxValue() : CJuxValue(JuxLib::CJuxString::FromCStr(text.c_str())));
}

// The groups by page, in page order; `changed` is set when a stored value
// differs.
HRESULT ReadValueGroups(ViewProcessContext& context, const ViewResult& result,
                        const ReaderFlags& flags, PostedGroups& groups, bool& changed) {
  PageReadOptions options;
  QueryTextTerms query =
      InitObjectContext(S_OK, context.transaction,
                        context.app_view != nullptr ? context.app_view->query_object : CJuxValue());
  const QueryTermsRelease release(query);
  const bool search_view = context.app_view != nullptr && context.app_view->search_view;
  if (search_view && context.query_mode == 0) {
    if (const HRESULT kept = ParseKeptQuery(context, query, MissingQuery::kViewHead);
        FAILED(kept)) {
      return kept;
    }
  }
  options.query = &query;
  options.keys = GetFocusKeys(result, context.query_mode);
  options.keep_empty_lines = flags.keep_empty_lines;
  options.ignore_values = flags.ignore_values;
  options.cells_in_place = IsInplaceEditCommand(result);
  const std::int64_t focus_page = result.branch_page.ToInteger();
  PostedFieldList values;
  PostedFieldList selections;
  HRESULT value_read = ReadPostedIndex(groups.values, values, true, true);
  HRESULT selection_read = ReadPostedIndex(groups.selections, selections, true, true);
  while (value_read == S_OK || selection_read == S_OK) {
    const bool value_next = value_read == S_OK && (selection_read != S_OK ||
                                                   groups.values.index <= groups.selections.index);
    const std::int64_t index = value_next ? groups.values.index : groups.selections.index;
    const bool has_values = value_read == S_OK && groups.values.index == index;
    const bool has_selections = selection_read == S_OK && groups.selections.index == index;
    const bool on_focus = context.query_mode == 0 || index == focus_page;
    if (const HRESULT read =
            ReadPageGroups(context, index, on_focus, has_values ? &values : nullptr,
                           has_selections ? &selections : nullptr, options, changed);
        FAILED(read)) {
      return read;
    }
    if (has_values) value_read = ReadPostedIndex(groups.values, values, false, true);
    if (has_selections)
      selection_read = ReadPostedIndex(groups.selections, selections, false, true);
  }
  if (FAILED(value_read)) return value_read;
  if (FAILED(selection_read)) return selection_read;
  const bool rebuilt = context.query_mode == 0 || JuxLib::HasValue(result.command);
  return search_view && rebuilt ? KeepQuery(context, query) : S_OK;
}

// The focus on its page (posted/focusread.h), when the path names one.
HRESULT ReadPostedFocus(ViewProcessContext& context, ViewResult& result, const PostedAnswer& answer,
                        const ReaderFlags& flags, PostedFieldList* selections) {
  Page* page = PageAt(context, result.branch_page.ToInteger());
  if (page == nullptr) return S_OK;
  return ReadFocus(*page, context, result, answer.focus, ReadingPreparation(), flags.ignore_values,
                   selections);
}

// After a read that may leave empty lines: each page that has something to
// show is checked (posted/checkwalk.h), then the view's validation methods
// run. A cancel or an aborted zoom removes no lines and runs no validation:
// what it posted is dropped anyway.
HRESULT CheckReadValues(ViewProcessContext& context, const ReaderFlags& flags) {
  if (!flags.remove_empty_lines || context.app_view == nullptr) return S_OK;
  const ItemPreparation preparation = ReadingPreparation();
  std::uint32_t i = 0;
  for (auto* node = context.app_view->pages.GetHead(); node != nullptr; node = node->next, ++i) {
    const HRESULT visible = node->element->CheckVisible(context, true, false, false, false);
    if (FAILED(visible)) return visible;
    if (visible != S_OK) continue;
    if (const HRESULT checked = CheckItemValues(*node->element, context, preparation,
                                                std::to_string(i), flags.zoom_back_apply);
        FAILED(checked)) {
      return checked;
    }
  }
  return RunValidationMethods(context, context.app_view->validation_methods,
                              context.app_view->validation_object,
                              JuxLib::CJuxObject::FromValue(context.object));
}

// A queued command's focus on its page: its item and the branch context
// its path gives.
HRESULT ReadQueuedFocus(ViewProcessContext& context, ViewResult& second, std::string_view focus) {
  Page* page = PageAt(context, second.branch_page.ToInteger());
  std::uint32_t position = 0;
  if (page == nullptr || !PathEntry(second, 0, position)) return S_OK;
  const ItemPreparation preparation = ReadingPreparation();
  Item* item = nullptr;
  CJuxValue value;
  if (const HRESULT loaded = LoadFocusItem(*page, context, position, preparation, item, value);
      FAILED(loaded)) {
    return loaded;
  }
  return ReadFocusPath(*page, context, second, focus, value, preparation);
}

// The queued 5002 and 5020 of "p1", each with a result of its own: its
// focus read, its branch context written, then the zoom into its item. What
// the zoom answers is dropped: it only hands the item's value on to the
// branch the main answer runs, and takes no zoom entry.
HRESULT RunQueuedCommands(ViewProcessContext& context, const PostedAnswer& answer) {
  JuxLib::CJuxDictionary variables = JuxLib::CJuxDictionary::FromValue(context.variables);
  for (const QueuedCommand& queued : SplitQueuedCommands(answer.queued)) {
    ViewResult second;
    InitViewResult(second);
    second.code = JuxLib::CJuxInteger::FromInt64(queued.code);
    ReadFocusText(queued.focus, second);
    if (!queued.command.empty())
      second.command = JuxLib::CJuxString::FromCStr(queued.command.c_str());
    second.object = context.object;
    second.queued = true;
    HRESULT result = ReadQueuedFocus(context, second, queued.focus);
    if (SUCCEEDED(result)) result = WriteBranchContext(second, variables);
    if (SUCCEEDED(result) && context.app_view != nullptr) {
      CJuxValue application;
      DropResult("zooming into the queued command's item",
                 ZoomIntoItem(*context.app_view, context, second, application));
    }
    ClearViewResult(second);
    if (FAILED(result)) return result;
  }
  return S_OK;
}

// A view that stores what it reads at once (JUX.1.1001.1.32422, kept by the
// view's set-up as `show_class`) needs an object to store into; a search
// view stores nothing.
HRESULT CheckAutostoreTarget(const ViewProcessContext& context) {
  const AppView* view = context.app_view;
  if (view == nullptr || !view->show_class || view->search_view ||
      JuxLib::HasValue(context.object)) {
    return S_OK;
  }
  HRESULT target = context.object.GetResult();
  if (SUCCEEDED(target)) target = OLE_E_BLANK;
  return ReportEngineErrorText(
      fmt::format("autostore is set and the target parameter has an invalid value: {}",
                  JuxLib::CJuxString::GetChars(JuxLib::CJuxResult::GetResultString(target)))
          .c_str());
}

}  // namespace

HRESULT ReadValues(ViewProcessContext& context, const JuxLib::CJuxValueArray& branches,
                   ViewResult& result, ReaderFlags& flags) {
  TimedEvent timed = TimeEngineOperation<kEventReadValues>();
  timed.Begin();
  if (context.adapter == nullptr) return E_POINTER;
  if (const HRESULT checked = CheckAutostoreTarget(context); FAILED(checked)) return checked;
  DropResult("recording the source view",
             context.adapter->HistorySetSrcAppView(
                 context.transaction, JuxLib::CJuxObject::FromValue(context.view), context.object));
  PostedAnswer answer;
  if (const HRESULT read = ReadPostedAnswer(*context.adapter, answer); FAILED(read)) return read;
  if (!answer.answered) return ReportEngineErrorText("the posted view answer \"p1\" is missing");
  if (answer.answer.empty()) {
    return ReportEngineErrorText("the posted view answer \"p1\" is not a number");
  }
  const std::int64_t code = ReadAnswerCode(answer.answer, branches);
  FillDefaultFocus(context, answer);
  if (code == kCommandOpenObject) TakeAddressedApplication(context, answer, result);
  if (IsRowCode(code)) SetContextQueryText(context, 1, CJuxValue());
  if (code > kFirstCommand && answer.overlay == "1") {
    DropResult("marking the overlay",
               context.SetVariable("sys_isoverlay", JuxLib::CJuxBoolean::FromBool(true)));
  }
  FillResult(context, answer, code, result);
  ReadBranchValue(context, answer, code, result);
  CJuxValue branch;
  if (code < kFirstCommand) {
    if (code < 0 || code >= branches.GetCount()) {
      return ReportEngineError(
          WytGuiBase::AnsiStr(fmt::format("cannot get branch with id {}", code)));
    }
    branch = branches[static_cast<std::uint32_t>(code)];
  }
  flags = GetReaderFlags(code, answer.command, result.branch_index.GetValueCount() == 0, branch);
  result.keep_view = flags.keep_view;
  const Kept<bool> reading(context.read_back);
  context.read_back = true;
  context.read_values.Clear();
  PostedGroups groups;
  bool changed = false;
  if (flags.read_allowed) {
    if (const HRESULT selected = SelectGroups(context, flags.ignore_values, groups);
        FAILED(selected)) {
      return selected;
    }
    if (const HRESULT read = ReadValueGroups(context, result, flags, groups, changed);
        FAILED(read)) {
      return read;
    }
    DropResult("marking the view modified",
               context.SetVariable("sys_modified", JuxLib::CJuxBoolean::FromBool(changed)));
  }
  const HRESULT focused = ReadPostedFocus(context, result, answer, flags,
                                          flags.read_allowed ? &groups.selections : nullptr);
  // The request keeps whether the read changed anything, its focus read or
  // not.
  if (CZIRKControl* control = context.adapter->GetControl(); control != nullptr) {
    control->SetChanged(changed);
  }
  if (FAILED(focused)) return focused;
  if (code == kCommandItemEvent) {
    Page* page = PageAt(context, result.branch_page.ToInteger());
    if (page != nullptr) {
      if (const HRESULT ran = RunFocusItemEvent(*page, context, result, true); FAILED(ran)) {
        return ran;
      }
    }
  }
  if (const HRESULT queued = RunQueuedCommands(context, answer); FAILED(queued)) return queued;
  return CheckReadValues(context, flags);
}
