/*
 * Writes the page that answers a request aimed at a branch of a view. The frame is prepared and
 * its control container entered; then the content comes from the addressed page, from the control
 * that takes the client command, or from the open page with its tabs and branches. The steps share
 * one Answer, which keeps a frame failure apart from a content failure: the first stops further
 * output, the second is shown by the error application inside the frame. The dictionary entry
 * "sys_writemode" steers the later steps and is cleared by the step that acts on it.
 */
#include "generation/answers/branchtargetview.h"

#include "generation/answers/widgetapplication.h"
#include "generation/pagesupport/documentwritercalls.h"
#include "generation/pagesupport/pagesound.h"
#include "generation/pagesupport/textlist.h"
#include "generation/pipeline/documentmessages.h"
#include "generation/pipeline/pagelists.h"
#include "generation/pipeline/pagetab.h"
#include "generation/pipeline/selectedobjectinfo.h"
#include "generation/pipeline/showerrorapplication.h"
#include "generation/pipeline/taskpane.h"
#include "generation/pipeline/viewbranches.h"
#include "h/droppedresult.h"
#include "h/engineerror.h"
#include "h/juxvaluearray.h"
#include "lists/query/readviewquery.h"
#include "lists/query/viewqueryscope.h"
#include "request/appcontrol.h"
#include "request/zirkcontrol.h"
#include "viewcache/contextquerytext.h"
#include "viewcache/viewpagescope.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/item/scopeoperations.h"
#include "viewtree/lists/pagetree.h"
#include "viewtree/lookup/contextobjectkind.h"
#include "viewtree/openpage/openpage.h"
#include "viewtree/openpage/preparepages.h"
#include "viewtree/scopes/queryterms.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"

#include <string_view>

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

constexpr std::int64_t kRewriteOpenPage = 0;
constexpr std::int64_t kWidgetApplication = 6;

// The state of one answer: the result kept for the error application, a
// failure of the frame that is still pending, and the result of the last
// step that ran.
struct Answer {
  // Keeps references only, so the view, the context and the result must outlive the answer.
  Answer(AppView& view, ViewProcessContext& context, const ViewResult& result)
      : view(view), context(context), result(result) {}

  AppView& view;
  ViewProcessContext& context;
  const ViewResult& result;
  // Starts as the caller's preceding result. A failure here skips the content and is what the
  // error application shows.
  HRESULT kept = S_OK;
  // While this is a failure, no content, widget or error application is written.
  HRESULT pending = S_OK;
  HRESULT last = S_OK;
  bool edit = true;
  bool context_kind = false;

  bool Pending() const { return FAILED(pending); }
};

JuxLib::CJuxDictionary Variables(const ViewProcessContext& context) {
  return JuxLib::CJuxDictionary::FromValue(context.variables);
}

CJuxValue WriteMode(const ViewProcessContext& context) {
  return Variables(context).GetEntryValue("sys_writemode");
}

// Opens the page data with the request's queued client events and script.
HRESULT EnterControlContainer(Answer& answer) {
  // Without an adapter the container is still entered, with empty lists and texts.
  APPControl* adapter = answer.context.adapter;
  CJuxValue names, values, flags;
  if (adapter != nullptr) {
    // A failure returns before the Take calls below have run.
    if (const HRESULT taken = adapter->GetQueuedEvents(&names, &values, &flags); FAILED(taken)) {
      return taken;
    }
  }
  const WytGuiBase::AnsiStr events =
      adapter != nullptr ? adapter->TakeQueuedEvents() : WytGuiBase::AnsiStr();
  const WytGuiBase::AnsiStr script =
      adapter != nullptr ? adapter->TakeClientScript() : WytGuiBase::AnsiStr();
  CJuxValueArray name_list, value_list, flag_list;
  HRESULT listed = name_list.Assign(names);
  if (SUCCEEDED(listed)) listed = value_list.Assign(values);
  if (SUCCEEDED(listed)) listed = flag_list.Assign(flags);
  if (FAILED(listed)) return listed;
  return InvokeControlContainerEnter(answer.view.document, answer.context, script.GetChars(),
                                     events.GetChars(), name_list, value_list, flag_list);
}

// The container a client command is addressed to, by its case-sensitive
// prefix.
VC& CommandContainer(AppView& view, const ViewResult& result) {
  const char* chars = JuxLib::CJuxString::GetChars(result.command);
  // A null pointer must not reach the string_view constructor, so a missing command becomes an
  // empty text and goes to the document.
  const std::string_view command = chars != nullptr ? chars : "";
  if (command.starts_with("portal:")) return view.portal_writer;
  // For example "task:run" goes to the task container, while "Task:run" matches no prefix and goes
  // to the document.
  if (command.starts_with("task:")) return view.task;
  return view.document;
}

HRESULT HandleControlRequest(Answer& answer) {
  VC& container = CommandContainer(answer.view, answer.result);
  // The control is read only after this call, since the container may not have created it yet.
  if (const HRESULT created = container.EnsureCreated(answer.context, 1); FAILED(created)) {
    return created;
  }
  ComPtr<IControlRequest> request;
  // A container without a control and a control without this interface give the same answer,
  // E_NOINTERFACE.
  if (!container.control ||
      FAILED(container.control->QueryInterface(IControlRequest::kIid, request.PutVoid()))) {
    return E_NOINTERFACE;
  }
  const JuxLib::CJuxDictionary variables = Variables(answer.context);
  std::uint8_t flag = 0;
  return request->HandleRequest(&variables, &answer.result.branch_value, &flag);
}

// The page the request addresses becomes the index path's next entry and
// answers the request.
HRESULT AnswerAddressedPage(Answer& answer, QueryTextTerms& object_context) {
  const std::int64_t index = answer.result.branch_page.ToInteger();
  Page* page = PageAt(answer.view, index);
  // An index without a page is no failure: nothing is added to the path and nothing is written.
  // The cast to unsigned below is reached only for an index that has a page.
  if (page == nullptr) return S_OK;
  const HRESULT pushed = PushPathIndex(answer.context, answer.context.index_count,
                                       static_cast<std::uint32_t>(index), nullptr);
  if (FAILED(pushed)) return pushed;
  return page->ReadAddressedPage(answer.context, answer.result, answer.edit, answer.context_kind,
                                 object_context);
}

// The first page of each decision object is only remembered; the pages
// after it, and those without a decision value, are written as tabs.
HRESULT WritePages(Answer& answer, const OpenPageChoice& open, CJuxValue& selected) {
  // Positions count from 0, so -1 marks no page as the open one.
  const std::int64_t open_index = JuxLib::HasValue(open.index) ? open.index.ToInteger() : -1;
  const std::uint32_t depth = answer.context.index_count;
  CJuxValueArray page_objects;
  std::int64_t i = 0;
  for (auto* node = answer.view.pages.GetHead(); node != nullptr; node = node->next, ++i) {
    if (!ListHolds(open.page_indices, i)) continue;
    Page& page = *node->element;
    // With listed pages whose decisions are A, A, none and B, the first A and B are only
    // remembered, and the second A and the page without a decision become tabs.
    if (JuxLib::HasValue(page.decision) && !HoldsObject(page_objects, page.decision)) {
      CJuxValueArray decided;
      HRESULT listed = decided.Assign(page.decision);
      for (std::uint32_t j = 0; j < decided.GetCount() && SUCCEEDED(listed); ++j) {
        listed = page_objects.Append(decided[j]);
      }
      if (FAILED(listed)) return listed;
      continue;
    }
    const HRESULT written =
        WritePageTab(answer.view, answer.context, {depth, static_cast<std::uint32_t>(i)}, page,
                     false, open_index == i, static_cast<std::int32_t>(open.visible_count),
                     answer.edit, answer.context_kind);
    if (FAILED(written)) return written;
    // The selected object is taken from the open page only when that page got as far as being
    // written as a tab; otherwise it stays unset.
    if (open_index == i) {
      const Item* current = answer.view.SelectCurrentItem(&page.items, false, false);
      if (current != nullptr) selected = current->object;
    }
  }
  return S_OK;
}

HRESULT WriteOpenPage(Answer& answer) {
  AppView& view = answer.view;
  ViewProcessContext& context = answer.context;
  view.ResetPosition();
  const bool check_hidden =
      context.HasDispatcherOption(15) && context.breadcrumb.GetResult() == S_OK;
  OpenPageOptions options;
  options.prepare_a = answer.edit;
  options.prepare_b = answer.context_kind;
  options.check_hidden = check_hidden;
  OpenPageChoice open;
  // The flag is dereferenced below, so it gets a value before the call.
  open.first_page_taken = false;
  HRESULT result = view.GetOpenPage(context, options, open);
  if (SUCCEEDED(result) && open.page != nullptr) {
    if (view.settings.base4) {
      // The value is 7 only if all four conditions hold. With one visible page, or when the page
      // was requested, it is 8.
      const bool hidden =
          check_hidden && !open.requested && !*open.first_page_taken && open.visible_count >= 2;
      context.SetCurrentValue(JuxLib::CJuxEnum::FromInt64(hidden ? 7 : 8));
    }
    // The path length before the output; whatever the steps below add is cut off again at the end
    // of this block.
    const std::uint32_t depth = context.index_count;
    CJuxValueArray extra_tasks;
    if (view.property45.GetValueCount() > 0) {
      result = TextList::AddValues(extra_tasks, context, view.property45);
    }
    if (SUCCEEDED(result)) {
      result = WriteTaskPane(view, context, open.page, extra_tasks, true, answer.edit);
    }
    CJuxValue selected;
    // Each step from here on runs only if the one before succeeded, so the first failure is the
    // one returned.
    if (SUCCEEDED(result)) result = WritePages(answer, open, selected);
    if (SUCCEEDED(result)) {
      const CJuxValueArray& trail = context.breadcrumb;
      result = CallDocumentWriter(view.document, context, [&](IDocumentWriter& writer) {
        return writer.WriteBreadCrumb(&trail);
      });
    }
    if (SUCCEEDED(result)) WriteSelectedObjectInfo(view, context, CJuxValue(), selected);
    if (SUCCEEDED(result)) {
      // The scope must stay alive while the branches are written, and ends with this block.
      const WriterScope<ITemplateBranch> scope = VC::EnterScope(context, view.document);
      result = WriteViewBranches(view, context, open.page, answer.edit, answer.context_kind);
    }
    // Runs after a failed step too, so later output does not start from a longer path.
    if (context.index_count > depth) context.index_count = depth;
  }
  // The messages are written even when there is no open page to show.
  if (SUCCEEDED(result)) result = WriteDocumentMessages(view, context);
  return result;
}

// What the write mode asks for once the control or the addressed page
// answered.
HRESULT ActOnWriteMode(Answer& answer, const CJuxValue& mode) {
  if (!JuxLib::HasValue(mode)) return S_OK;
  // The widget step after the content takes the mode 6 itself.
  if (mode.ToInteger() == kWidgetApplication) return S_OK;
  // Cleared before acting, so the mode is not acted on a second time.
  DropResult("clearing the write mode", Variables(answer.context).ClearEntry("sys_writemode"));
  const bool number =
      mode.GetTag() == JuxLib::JuxTag::kInteger || mode.GetTag() == JuxLib::JuxTag::kBoolean;
  // The number 0 and a value that is no number, such as a string, write the open page; a number
  // such as 3 writes nothing.
  if (number && mode.ToInteger() != kRewriteOpenPage) return S_OK;
  return WriteOpenPage(answer);
}

// The answer's content; a failure becomes the kept result.
HRESULT WriteContent(Answer& answer) {
  AppView& view = answer.view;
  ViewProcessContext& context = answer.context;
  const ItemProperty* edit_entry = view.settings.Get(12);
  // A view without this setting counts as editable.
  answer.edit = edit_entry != nullptr ? edit_entry->flag : true;
  answer.context_kind = ResolveContextObjectKind(view, context);
  QueryTextTerms object_context = InitObjectContext(0, context.transaction, view.query_object);
  ViewQueryScope query(context.transaction);
  HRESULT result = ReadViewQuery(view, context, object_context, query);
  CJuxValue mode = WriteMode(context);
  // The row is looked at only after the query was read without failure; -1 there ends the content
  // with an error text.
  if (SUCCEEDED(result) && context.zoom_row != nullptr && !answer.Pending() &&
      *static_cast<const std::int32_t*>(context.zoom_row) == -1) {
    return ReportEngineErrorText("Cannot get zoom page");
  }
  // A mode that is already set skips both the addressed page and the control and goes straight to
  // ActOnWriteMode.
  if (SUCCEEDED(result) && !JuxLib::HasValue(mode)) {
    if (answer.result.branch_index.GetValueCount() > 0) {
      if (!answer.Pending()) result = AnswerAddressedPage(answer, object_context);
    } else {
      if (!answer.Pending()) result = HandleControlRequest(answer);
      // The control may have set the mode while it handled the request, so it is read again.
      mode = WriteMode(context);
    }
  }
  if (SUCCEEDED(result) && !answer.Pending()) result = ActOnWriteMode(answer, mode);
  return result;
}

// Closes the page data: without the application state for a caller that
// does not ask for it and for an in-place edit command.
HRESULT LeaveControlContainer(Answer& answer, const BranchTargetRequest& request) {
  ViewProcessContext& context = answer.context;
  CZIRKControl* control = context.adapter != nullptr ? context.adapter->DataControl() : nullptr;
  // The adapter is dereferenced only when a control was found, which implies that there is an
  // adapter. With no output to send, the serial context stays null.
  const CJuxValueArray* serial_context =
      control != nullptr && control->GetResponseKind() != CZIRKControl::kNoOutput
          ? context.adapter->GetSerialContext()
          : nullptr;
  const std::int32_t sound = GetPageSound(answer.view, context);
  // This form passes -1 in place of the overlay count, so that it differs from a count of 0.
  if (!request.with_state || IsInplaceEditCommand(answer.result)) {
    return InvokeControlContainerLeave(answer.view.document, context, 0, 0, -1, serial_context,
                                       sound);
  }
  const auto overlays = static_cast<std::int32_t>(context.overlay_path.GetValueCount());
  return InvokeControlContainerLeave(answer.view.document, context, 1, request.second_state ? 1 : 0,
                                     overlays, serial_context, sound);
}

// The failure's text as the document's error: the page the browser gets
// tells the user, whatever the error application shows.
HRESULT WriteShownError(AppView& view, ViewProcessContext& context, const CJuxValue& text) {
  if (!JuxLib::HasValue(text)) return S_OK;
  return InvokeWriteDocError(view.document, context, JuxLib::CJuxString::GetChars(text), "", 0);
}

}  // namespace

// Returns the preparation failure if the frame could not be set up, else the first failure of the
// widget or error application, else the result of leaving the container. A content failure that
// the error application could show is therefore not returned itself.
HRESULT WriteBranchTargetView(AppView& view, ViewProcessContext& context, const ViewResult& result,
                              const BranchTargetRequest& request) {
  const ViewPageScope current(context, &view);
  Answer answer(view, context, result);
  answer.kept = request.preceding;
  SetContextQueryText(context, 1, CJuxValue());
  answer.pending = PreparePages(view, context, false);
  // The page tree is prepared even after PreparePages failed, but the earlier failure is the one
  // that stays.
  const HRESULT tree = PreparePageTree(view.document, context);
  if (!answer.Pending()) answer.pending = tree;
  if (!answer.Pending()) answer.pending = EnterControlContainer(answer);
  answer.last = answer.pending;
  if (request.error_only && answer.Pending()) return answer.pending;
  if (request.error_only) {
    // A failure to write the text is dropped, so the error application still gets its turn.
    DropResult("writing the failure's text", WriteShownError(view, context, request.error_text));
  }
  if (SUCCEEDED(answer.kept) && !request.error_only) {
    // Called even while a frame failure is pending: the query is still read, but the steps that
    // write output are skipped.
    const HRESULT content = WriteContent(answer);
    if (FAILED(content)) {
      answer.kept = content;
    } else if (answer.Pending()) {
      answer.kept = answer.pending;
    }
    // The failure has moved to the kept result by now. Left pending, it would keep the error
    // application below from running.
    answer.pending = S_OK;
    answer.last = SUCCEEDED(content) ? content : S_OK;
  }
  // A failure of the widget or error application is the answer's, but the
  // document it writes into is closed all the same.
  HRESULT application = S_OK;
  // Read again here, since the content may have set the mode.
  const CJuxValue mode = WriteMode(context);
  if (JuxLib::HasValue(mode) && mode.ToInteger() == kWidgetApplication) {
    DropResult("clearing the write mode", Variables(context).ClearEntry("sys_writemode"));
    const CJuxValue expression = Variables(context).GetEntryValue("sys_branchexpr");
    if (!answer.Pending()) {
      application = ShowWidgetApplication(context, JuxLib::CJuxString::GetChars(expression));
      answer.last = application;
    }
  }
  if (FAILED(answer.kept) && !answer.Pending()) {
    // Content runs only after a preceding success, so a kept failure equal to the preceding result
    // is the caller's own, and only then do the caller's text and object belong to it.
    const bool preceding = answer.kept == request.preceding;
    const HRESULT shown =
        ShowErrorApplication(context, answer.kept, preceding ? request.error_text : CJuxValue(),
                             preceding ? request.error_object : CJuxValue());
    answer.last = shown;
    // An earlier failure of the widget application is not overwritten.
    if (SUCCEEDED(application)) application = shown;
  }
  // Still pending only if the caller's failure skipped the content and the frame failed too. The
  // last result is then that frame failure, and the container is not left.
  if (answer.Pending()) return answer.last;
  const HRESULT left = LeaveControlContainer(answer, request);
  return FAILED(application) ? application : left;
}
