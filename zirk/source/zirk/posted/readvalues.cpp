#include "posted/readvalues.h"

#include "h/droppedresult.h"
#include "h/engineerror.h"
#include "h/enginetelemetry.h"
#include "input/literalreader.h"
#include "input/requestinput.h"
#include "posted/branchcontext.h"
#include "posted/checkwalk.h"
#include "posted/focusitemevent.h"
#include "posted/focuskeys.h"
#include "posted/itemread.h"
#include "posted/postedanswer.h"
#include "posted/postedindex.h"
#include "posted/selectionlimit.h"
#include "posted/validationmethods.h"
#include "request/appcontrol.h"
#include "request/zirkcontrol.h"
#include "viewcache/contextquerytext.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewresult.h"
#include "viewtree/inplace/postedfieldlist.h"
#include "viewtree/inplace/postedfields.h"
#include "viewtree/item/itempreparation.h"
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
Page* PageAt(const ViewProcessContext& context, std::uint32_t index) {
  if (context.app_view == nullptr) return nullptr;
  std::uint32_t i = 0;
  for (auto* node = context.app_view->pages.GetHead(); node != nullptr; node = node->next) {
    if (i++ == index) return node->element;
  }
  return nullptr;
}

// The "f" fields by page into the pages' items, in order: in row mode only
// the focused page's. `changed` is set when a stored value differs.
HRESULT ReadValueGroups(ViewProcessContext& context, const ViewResult& result,
                        const ReaderFlags& flags, bool& changed) {
  if (context.control == nullptr) return E_POINTER;
  PostedFieldList fields;
  fields.offset = 1;
  if (const HRESULT selected = SelectPostedFields(&context.control->GetRequestInput(), fields);
      FAILED(selected)) {
    return selected;
  }
  PageReadOptions options;
  options.keys = GetFocusKeys(result, context.query_mode);
  options.keep_empty_lines = flags.keep_empty_lines;
  const std::int64_t focus_page = result.branch_page.ToInteger();
  return WalkGroups(fields, [&](PostedFieldList& group) {
    const bool on_focus = context.query_mode == 0 || fields.index == focus_page;
    options.ignore_values = flags.ignore_values || !on_focus;
    Page* page = PageAt(context, fields.index);
    if (page == nullptr) {
      return WalkGroups(group, [](PostedFieldList&) { return S_OK; });
    }
    return ReadPageItems(*page, context, group, options, changed);
  });
}

// The selection posted on the focused page is judged by the limit of
// selected rows.
HRESULT CheckFocusSelection(ViewProcessContext& context, const ViewResult& result,
                            const ReaderFlags& flags) {
  if (result.branch_index.GetValueCount() == 0) return S_OK;
  const std::int64_t page = result.branch_page.ToInteger();
  if (page < 0 || PageAt(context, static_cast<std::uint32_t>(page)) == nullptr) return S_OK;
  return CheckSelectionLimit(context, result, flags.ignore_values);
}

// After a read that may leave empty lines: each page that has something to
// show is checked (posted/checkwalk.h), then the view's validation methods
// run. A cancel or an aborted zoom removes no lines and runs no validation:
// what it posted is dropped anyway.
HRESULT CheckReadValues(ViewProcessContext& context, const ReaderFlags& flags) {
  if (!flags.remove_empty_lines || context.app_view == nullptr) return S_OK;
  ItemPreparation preparation;
  preparation.output = false;
  preparation.inline_edit = true;
  preparation.edit = true;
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

// The queued 5002 and 5020 of "p1", each with a result of its own.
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
    if (const HRESULT written = WriteBranchContext(second, variables); FAILED(written)) {
      return written;
    }
  }
  return S_OK;
}

}  // namespace

HRESULT ReadValues(ViewProcessContext& context, const JuxLib::CJuxValueArray& branches,
                   ViewResult& result, ReaderFlags& flags) {
  TimedEvent timed = TimeEngineOperation<kEventReadValues>();
  timed.Begin();
  if (context.adapter == nullptr) return E_POINTER;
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
  if (flags.read_allowed) {
    bool changed = false;
    if (const HRESULT read = ReadValueGroups(context, result, flags, changed); FAILED(read)) {
      return read;
    }
    DropResult("marking the view modified",
               context.SetVariable("sys_modified", JuxLib::CJuxBoolean::FromBool(changed)));
  }
  if (const HRESULT limited = CheckFocusSelection(context, result, flags); FAILED(limited)) {
    return limited;
  }
  if (code == kCommandItemEvent) {
    Page* page = PageAt(context, static_cast<std::uint32_t>(result.branch_page.ToInteger()));
    if (page != nullptr) {
      if (const HRESULT ran = RunFocusItemEvent(*page, context, result, true); FAILED(ran)) {
        return ran;
      }
    }
  }
  if (const HRESULT queued = RunQueuedCommands(context, answer); FAILED(queued)) return queued;
  return CheckReadValues(context, flags);
}
