#include "generation/pagesupport/documentwritercalls.h"
#include "generation/pagesupport/pagesound.h"
#include "generation/pagesupport/textlist.h"
#include "generation/pipeline/documentmessages.h"
#include "generation/pipeline/pagelists.h"
#include "generation/pipeline/pageroads.h"
#include "generation/pipeline/pagetab.h"
#include "generation/pipeline/refreshinterval.h"
#include "generation/pipeline/selectedobjectinfo.h"
#include "generation/pipeline/showerrorapplication.h"
#include "generation/pipeline/showpostcommitapplication.h"
#include "generation/pipeline/taskpane.h"
#include "generation/pipeline/viewbranches.h"
#include "generation/pipeline/zoombranches.h"
#include "h/droppedresult.h"
#include "h/engineerror.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/lock.h"
#include "language/texts/htmltemplate.h"
#include "lists/query/readviewquery.h"
#include "lists/query/viewqueryscope.h"
#include "request/appcontrol.h"
#include "request/serialcontext.h"
#include "request/zirkcontrol.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewtemplatecontext.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempredicates.h"
#include "viewtree/item/scopeoperations.h"
#include "viewtree/lookup/contextobjectkind.h"
#include "viewtree/openpage/openpage.h"
#include "viewtree/scopes/queryterms.h"
#include "viewtree/scopes/requestvariables.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/tree/page.h"

#include <algorithm>
#include <string>
#include <vector>

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

namespace {

// The flag of the view's property `id`; `absent` without the property.
bool PropertyFlag(const AppView& view, std::int32_t id, bool absent) {
  const ItemProperty* entry = view.settings.Get(id);
  return entry != nullptr ? entry->flag : absent;
}

void RemoveFromList(CJuxValueArray& list, std::int64_t number) {
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    if (list[i].ToInteger() == number) {
      DropResult("removing a written page", list.Delete(i));
      return;
    }
  }
}

// The decimal id of the first branch named `name`; empty for an empty name.
std::string BranchIdText(const AppView& view, const AnsiStr& name) {
  if (name.IsEmpty()) return std::string();
  return std::to_string(view.GetBranchId(name.View()));
}

// The page control as the control scope of the rest of the page: its
// template branch writer takes the view's branches.
class DocumentScope {
 public:
  explicit DocumentScope(PageRun& run) : scope_(VC::EnterScope(run.context, run.view.document)) {}

 private:
  WriterScope<ITemplateBranch> scope_;
};

// What the ordinary page computes before it opens the document.
struct OrdinaryPage {
  bool show_pages = true;
  bool edit = true;
  bool context_kind = false;
  std::int32_t refresh = 0;
  OpenPageChoice open;
  AnsiStr open_error;
  AnsiStr title;
  AnsiStr caption;
  std::int32_t view_mode = 0;
  std::string default_branch;
  std::string cancel_branch;
  CJuxValue context_value;
  CJuxValueArray extra_tasks;
  CJuxValueArray second_extra_tasks;
  std::int32_t answer_mode = 0;
  bool hidden_mode = false;
  CJuxValueArray hidden_views;
  std::uint32_t hidden_count = 0;
  std::int32_t hidden_difference = 0;
  // The view shows the open page's explanations until the document closes.
  bool explanations_swapped = false;
  ZoomBranchSet zoom;
};

// The created-object check of a view that shows only what the transaction
// created: unless every page's required items are there (property 20), the
// context object is prepared for its change. A failure ends the page before
// anything is written.
HRESULT CheckCreatedObject(PageRun& run, const OrdinaryPage& page) {
  const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(run.context.object);
  if (!run.view.check_created || run.context.transaction.IsCreated(object)) return S_OK;
  if (run.view.settings.Answer(20)) {
    bool complete = true;
    for (auto* node = run.view.pages.GetHead(); node != nullptr && complete; node = node->next) {
      const HRESULT checked =
          node->element->CheckRequiredItems(run.context, page.edit, page.context_kind, true);
      if (FAILED(checked)) return checked;
      complete = checked == 1;
    }
    if (complete) return S_OK;
  }
  const CJuxValue yes = JuxLib::CJuxBoolean::FromBool(true);
  const CJuxValue blank;
  return ObjectCallAction_PrepareChange(object, run.context.transaction, yes, yes, blank, blank,
                                        blank, blank);
}

void SetCurrentValue(ViewProcessContext& context, std::int64_t value) {
  context.SetCurrentValue(JuxLib::CJuxEnum::FromInt64(value));
}

// Hidden views: with several visible pages and nothing asked for, the user's
// hidden pages are left out and no page opens.
void ChooseHiddenMode(PageRun& run, OrdinaryPage& page, bool check_hidden) {
  if (!run.view.settings.base4) {
    if (IsControlIdPrefixed(run.context)) SetCurrentValue(run.context, 7);
    return;
  }
  if (!run.tracking || run.context.navigation || !check_hidden || page.open.requested ||
      page.open.visible_count <= 1) {
    SetCurrentValue(run.context, 8);
    return;
  }
  page.hidden_mode = true;
  SetCurrentValue(run.context, 7);
  page.hidden_views =
      run.view.GetHiddenViews(run.context, page.open.visible_count, page.hidden_count);
  page.hidden_difference = static_cast<std::int32_t>(page.hidden_views.GetCount()) -
                           static_cast<std::int32_t>(page.hidden_count);
  page.open.page = nullptr;
}

// The open page's explanations stand for the view's while the page is
// written; for an object of class JUX.1.1.1.451 they are added to them.
void TakePageExplanations(PageRun& run, OrdinaryPage& page) {
  if (page.open.page == nullptr || !page.open.page->explanations.HasAggregates()) return;
  ExplanationSet& explanations = run.view.explanations;
  run.view.saved_explanations.Assign(explanations);
  page.explanations_swapped = true;
  if (JuxLib::CJuxObject::FromValue(run.context.object)
          .GetClass()
          .IsClass(*JuxRef_CombinedExplanations())) {
    explanations.AppendCopies(page.open.page->explanations);
  } else {
    explanations.Assign(page.open.page->explanations);
  }
}

void ChooseOpenPage(PageRun& run, OrdinaryPage& page) {
  if (!page.show_pages || run.context.zoom_row != nullptr) return;
  const bool check_hidden =
      run.context.HasDispatcherOption(15) && run.context.read_errors_a.GetResult() == S_OK;
  if (run.Succeeded()) {
    OpenPageOptions options;
    options.prepare_a = page.edit;
    options.prepare_b = page.context_kind;
    options.check_hidden = check_hidden;
    options.keep_breadcrumb = !run.tracking;
    run.result = run.view.GetOpenPage(run.context, options, page.open);
  }
  if ((run.view.options & 0x80) != 0 && JuxLib::HasValue(run.context.zoom_attribute) &&
      !run.Succeeded()) {
    page.open_error = AnsiStr(JuxLib::CJuxResult::GetResultString(run.result).GetChars());
  }
  ChooseHiddenMode(run, page, check_hidden);
  TakePageExplanations(run, page);
}

// The view's title entries, each a template, rendered into one text.
AnsiStr ViewTitle(const AppView& view, const ViewProcessContext& context) {
  AnsiStr title;
  for (auto* node = view.titles.GetHead(); node != nullptr; node = node->next) {
    HtmlTemplate entry;
    AnsiStr text;
    if (SUCCEEDED(entry.Parse(node->element)) &&
        SUCCEEDED(entry.RenderEntriesToText(ViewTemplateContext(context), text))) {
      title.AppendAnsiStr(text);
    }
  }
  return title;
}

// The open page's caption, else the view's title; a zoom row shows no title
// of the view.
AnsiStr PageTitle(const PageRun& run, const OrdinaryPage& page) {
  AnsiStr title;
  if (page.open.page != nullptr) {
    // A caption that does not render leaves the view's title.
    DropResult("rendering the open page's caption", page.open.page->caption.RenderEntriesToText(
                                                        ViewTemplateContext(run.context), title));
  }
  if (!title.IsEmpty() || run.context.zoom_row != nullptr) return title;
  return ViewTitle(run.view, run.context);
}

// The page that cannot be shown: its error as the title, the view as an
// error display, and no branch offered but the cancel branches.
void ShowOpenPageError(PageRun& run, OrdinaryPage& page) {
  page.title = page.open_error;
  page.caption = AnsiStr(JuxStringRef_StrPageNotShown()->GetChars());
  page.answer_mode = 10;
  page.view_mode = 5;
  for (ViewBranch& branch : run.view.branch_list) {
    if (!branch.cancel) branch.second_state = false;
  }
}

void ChooseTitles(PageRun& run, OrdinaryPage& page) {
  page.title = PageTitle(run, page);
  run.result = run.view.RenderCaption(run.context);
  page.caption = run.view.GetCaptionText(run.context);
  page.answer_mode = run.view.GetAnswerMode(run.context);
  page.view_mode = static_cast<std::int32_t>(run.view.mode_value.ToInteger());
  if (!page.open_error.IsEmpty()) ShowOpenPageError(run, page);
}

void ChooseDefaultBranches(const PageRun& run, OrdinaryPage& page) {
  if (run.context.zoom_row != nullptr) {
    page.default_branch = std::to_string(page.zoom.confirm.kind);
    page.cancel_branch = std::to_string(page.zoom.cancel.kind);
    return;
  }
  for (const ViewBranch& branch : run.view.branch_list) {
    if (!branch.active) continue;
    if (branch.is_default && page.default_branch.empty()) {
      page.default_branch = std::to_string(branch.id);
    }
    if (branch.cancel && page.cancel_branch.empty()) {
      page.cancel_branch = std::to_string(branch.id);
    }
  }
}

HRESULT EnterDocument(PageRun& run, OrdinaryPage& page) {
  APPControl* adapter = run.context.adapter;
  const AnsiStr script = adapter != nullptr ? adapter->TakeClientScript() : AnsiStr();
  const AnsiStr events = adapter != nullptr ? adapter->TakeQueuedEvents() : AnsiStr();
  CJuxValue names, values, flags;
  // An adapter without a request control has no queued events.
  if (adapter != nullptr) {
    DropResult("reading the queued events", adapter->GetQueuedEvents(&names, &values, &flags));
  }
  CJuxValueArray name_list, value_list, flag_list;
  HRESULT listed = name_list.Assign(names);
  if (SUCCEEDED(listed)) listed = value_list.Assign(values);
  if (SUCCEEDED(listed)) listed = flag_list.Assign(flags);
  if (FAILED(listed)) return listed;
  const AnsiStr explanation = run.view.explanations.GetFirstText();
  const CJuxValue extra = page.extra_tasks;
  const CJuxValue second_extra = page.second_extra_tasks;
  EnterDocumentArguments arguments;
  arguments.switch_out = run.switch_out ? 1 : 0;
  arguments.script = script.GetChars();
  arguments.client_action = events.GetChars();
  arguments.mode = page.view_mode;
  arguments.dashboard_header = run.control != nullptr && run.control->IsXhr() ? 1 : 0;
  arguments.auto_refresh = page.refresh;
  arguments.caption = page.caption.GetChars();
  arguments.description = page.title.GetChars();
  arguments.uri_base = run.context.result_texts[0].GetChars();
  arguments.default_branch = page.default_branch.c_str();
  arguments.cancel_branch = page.cancel_branch.c_str();
  arguments.refresh_pending = run.control != nullptr && run.control->IsCommitted() ? 1 : 0;
  arguments.context_object = &page.context_value;
  arguments.event_names = &name_list;
  arguments.event_arguments = &value_list;
  arguments.event_focus = &flag_list;
  arguments.header = &extra;
  arguments.footer = &second_extra;
  arguments.help_path = explanation.GetChars();
  arguments.overlay_count = OverlayCount(run.context);
  arguments.size = page.answer_mode;
  arguments.sound = GetPageSound(run.view, run.context);
  arguments.breadcrumb = &run.context.read_errors_a;
  arguments.editable = run.view.second_setup_value.ToInteger() == 1 ? 1 : 0;
  arguments.hidden_pages = page.hidden_difference;
  return InvokeEnterDocument(run.view.document, run.context, arguments);
}

// The page shows its help: the request asks for it and the view's
// property 38 does not withhold it.
bool ShowsHelp(const PageRun& run) {
  return run.control != nullptr && run.control->IsHelp() && PropertyFlag(run.view, 38, true);
}

// The kind an explanation marks as a hint, shown without the help too.
constexpr std::int64_t kHintKind = 1;

// The view's explanations: those marked as hints, or all of them with help.
void WriteHelpInformation(PageRun& run, bool help) {
  const CJuxValueArray& aggregates = run.view.explanations.aggregates;
  for (std::uint32_t i = 0; i < aggregates.GetCount() && run.Succeeded(); ++i) {
    const JuxLib::CJuxAggregate aggregate = JuxLib::CJuxAggregate::FromValue(aggregates[i]);
    if (!help && !ListHolds(AggregateGetEnumList_explanationkinds(aggregate), kHintKind)) continue;
    const AnsiStr text =
        JuxLib::CJuxString::ToAnsiStr(AggregateGetString_explanationtext(aggregate));
    const AnsiStr title =
        JuxLib::CJuxString::ToAnsiStr(AggregateGetString_explanationtitle(aggregate));
    const AnsiStr address =
        JuxLib::CJuxString::ToAnsiStr(AggregateGetString_explanationaddress(aggregate));
    const AnsiStr second =
        JuxLib::CJuxString::ToAnsiStr(AggregateGetString_explanationsecond(aggregate));
    run.result = CallDocumentWriter(run, [&](IDocumentWriter& writer) {
      return writer.WriteHelpInformation(text.GetChars(), title.GetChars(), address.GetChars(),
                                         second.GetChars());
    });
  }
}

// The help of the branches the page offers: per explanation of a branch, its
// caption, its description and the explanation's text.
void WriteBranchHelp(PageRun& run) {
  struct Information {
    AnsiStr caption;
    AnsiStr description;
    AnsiStr text;
  };
  std::vector<Information> collected;
  for (const ViewBranch& branch : run.view.branch_list) {
    if (!branch.second_state) continue;
    for (std::uint32_t i = 0; i < branch.explanations.GetCount(); ++i) {
      const JuxLib::CJuxAggregate aggregate =
          JuxLib::CJuxAggregate::FromValue(branch.explanations[i]);
      collected.push_back(
          {branch.caption, branch.description,
           JuxLib::CJuxString::ToAnsiStr(AggregateGetString_explanationtext(aggregate))});
    }
  }
  for (const Information& each : collected) {
    if (!run.Succeeded()) return;
    run.result = CallDocumentWriter(run, [&](IDocumentWriter& writer) {
      return writer.WriteDocInformation(each.caption.GetChars(), each.description.GetChars(),
                                        each.text.GetChars());
    });
  }
}

// The zoom branches before the view's: the row steps the zoom stack offers,
// then the cancel branch.
void WriteLeadingZoomBranches(PageRun& run, const ZoomBranchSet& zoom) {
  if (run.Succeeded() && run.context.HasPreviousZoomEntry()) {
    run.result = WriteZoomBranch(run.view, run.context, zoom.previous_row);
  }
  if (run.Succeeded() && run.context.HasNextZoomEntry()) {
    run.result = WriteZoomBranch(run.view, run.context, zoom.next_row);
  }
  if (run.Succeeded()) run.result = WriteZoomBranch(run.view, run.context, zoom.cancel);
}

void WriteBranches(PageRun& run, const OrdinaryPage& page) {
  const bool zoomed = run.context.zoom_row != nullptr;
  if (zoomed) WriteLeadingZoomBranches(run, page.zoom);
  if (run.Succeeded()) {
    run.result =
        WriteViewBranches(run.view, run.context, page.open.page, page.edit, page.context_kind);
  }
  if (zoomed && run.Succeeded()) {
    run.result = WriteZoomBranch(run.view, run.context, page.zoom.confirm);
  }
}

// Pages written at once (option 0x20): the value pages first, then one
// header for the others, their controls, and the block's end.
void WriteAllPages(PageRun& run, OrdinaryPage& page, std::uint32_t depth) {
  CJuxValueArray& indices = page.open.page_indices;
  std::vector<std::int64_t> written;
  std::int64_t i = 0;
  for (auto* node = run.view.pages.GetHead(); node != nullptr && run.Succeeded();
       node = node->next, ++i) {
    Page& each = *node->element;
    if (!ListHolds(indices, i) || !JuxLib::HasValue(each.decision)) continue;
    const std::int64_t decision = each.decision.ToInteger();
    if (std::find(written.begin(), written.end(), decision) != written.end()) continue;
    run.result = WriteValuePage(run.view, run.context, {depth, static_cast<std::uint32_t>(i)}, each,
                                page.edit, page.context_kind);
    written.push_back(decision);
    RemoveFromList(indices, i);
  }
  if (indices.GetCount() == 0) return;
  const HRESULT header = CallDocumentWriter(run, [](IDocumentWriter& writer) {
    const CJuxValue blank;
    return writer.WritePageHeader(&blank, &blank, &blank, nullptr, nullptr, nullptr, nullptr, 0, 0,
                                  0, 1, 0, 0, 0);
  });
  if (run.Succeeded()) run.result = header;
  i = 0;
  for (auto* node = run.view.pages.GetHead(); node != nullptr && run.Succeeded();
       node = node->next, ++i) {
    if (!ListHolds(indices, i)) continue;
    run.result = PushPathIndex(run.context, depth, static_cast<std::uint32_t>(i), nullptr);
    if (run.Succeeded()) {
      run.result = node->element->WriteItems(run.context, run.view.flat_view, page.edit,
                                             page.context_kind, nullptr, nullptr);
    }
  }
  const HRESULT ended = InvokeSetAltText(run.view.document, run.context, 0, 1, -1, "");
  if (run.Succeeded()) run.result = ended;
}

// The engine's transaction boolean that opens every tab.
constexpr std::uint32_t kOpenAllTabsVariable = 17;

bool OpensAll(const PageRun& run) {
  return run.context.transaction
      .GetVariable(*JuxRef_TxVarEngine(), kOpenAllTabsVariable, *JuxRef_Boolean())
      .ToBoolean();
}

// Pages as tabs: the value pages and the headers of the others, with the
// open page's controls.
void WriteTabs(PageRun& run, OrdinaryPage& page, std::uint32_t depth) {
  const std::int64_t open_index =
      JuxLib::HasValue(page.open.index) ? page.open.index.ToInteger() : -1;
  std::vector<std::int64_t> written;
  std::int64_t i = 0;
  for (auto* node = run.view.pages.GetHead(); node != nullptr && run.Succeeded();
       node = node->next, ++i) {
    if (!ListHolds(page.open.page_indices, i)) continue;
    Page& each = *node->element;
    const PagePosition position{depth, static_cast<std::uint32_t>(i)};
    if (JuxLib::HasValue(each.decision) &&
        std::find(written.begin(), written.end(), each.decision.ToInteger()) == written.end()) {
      run.result =
          WriteValuePage(run.view, run.context, position, each, page.edit, page.context_kind);
      written.push_back(each.decision.ToInteger());
      continue;
    }
    if (HoldsObject(page.hidden_views, each.page_object)) continue;
    const bool open = page.hidden_mode || open_index == i || OpensAll(run);
    run.result = WritePageTab(run.view, run.context, position, each, page.hidden_mode, open,
                              static_cast<std::int32_t>(page.open.visible_count), page.edit,
                              page.context_kind);
  }
}

// The one page of the zoom row the request addresses; after an earlier
// failure its first page is still begun, nothing is written into it.
void WriteZoomRowPage(PageRun& run, OrdinaryPage& page, std::uint32_t depth) {
  std::int64_t index = 0;
  if (run.Succeeded()) {
    index = *static_cast<const std::int32_t*>(run.context.zoom_row);
    run.result = index == -1 ? ReportEngineErrorText("Cannot get zoom page") : S_OK;
  }
  Page* zoomed = PageAt(run.view, index);
  if (zoomed == nullptr) return;
  const HRESULT begun =
      CallDocumentWriter(run, [](IDocumentWriter& writer) { return writer.BeginPageData(); });
  if (run.Succeeded()) run.result = begun;
  if (run.Succeeded()) {
    run.result = PushPathIndex(run.context, depth, static_cast<std::uint32_t>(index), nullptr);
  }
  if (run.Succeeded()) {
    run.result = zoomed->WriteItems(run.context, run.view.flat_view, page.edit, page.context_kind,
                                    nullptr, nullptr);
  }
  const HRESULT captioned = CallDocumentWriter(run, [&](IDocumentWriter& writer) {
    return writer.BeginCaptionData(page.caption.GetChars());
  });
  if (run.Succeeded()) run.result = captioned;
}

void WritePages(PageRun& run, OrdinaryPage& page) {
  if (!page.show_pages) return;
  QueryTextTerms object_context =
      InitObjectContext(0, run.context.transaction, run.view.query_object);
  ViewQueryScope query(run.context.transaction);
  if (run.Succeeded()) run.result = ReadViewQuery(run.view, run.context, object_context, query);
  const std::uint32_t depth = run.context.index_count;
  if (run.context.zoom_row != nullptr) {
    WriteZoomRowPage(run, page, depth);
    return;
  }
  if ((run.view.options & 0x20) != 0) {
    WriteAllPages(run, page, depth);
  } else {
    WriteTabs(run, page, depth);
  }
  CJuxValue selected;
  if (page.open.page != nullptr && (run.view.options & 0x20) == 0) {
    const Item* current = run.view.SelectCurrentItem(&page.open.page->items, true, false);
    if (current != nullptr) selected = current->object;
  }
  if (run.Succeeded()) WriteSelectedObjectInfo(run.view, run.context, page.context_value, selected);
}

// An error an application step left in "sys_errorstring" and
// "sys_errorobject", shown through the error application.
void ShowErrorValues(PageRun& run) {
  if (!JuxLib::HasValue(run.error_text) && run.Succeeded()) {
    run.error_text = GetStringVariable(run.context, "sys_errorstring");
    if (JuxLib::HasValue(run.error_text)) {
      DropResult("taking the error text", TakeRequestEntry(run.context, "sys_errorstring"));
    }
    run.error_object = GetObjectVariable(run.context, "sys_errorobject");
    if (JuxLib::HasValue(run.error_object)) {
      DropResult("taking the error object", TakeRequestEntry(run.context, "sys_errorobject"));
    }
  }
  if (JuxLib::HasValue(run.error_text) && run.Succeeded()) {
    run.result = ShowErrorApplication(run.context, S_OK, run.error_text, run.error_object);
  }
}

void WriteControlEvents(PageRun& run) {
  for (const ViewControlEvent& event : run.view.control_events) {
    const std::string source = BranchIdText(run.view, event.source_branch);
    const std::string target = BranchIdText(run.view, event.target_branch);
    const HRESULT written = CallDocumentWriter(run, [&](IDocumentWriter& writer) {
      return writer.WriteControlEvent(event.event.GetChars(), event.first_text.GetChars(),
                                      source.c_str(), event.second_text.GetChars(), target.c_str());
    });
    if (run.Succeeded()) run.result = written;
  }
}

AnsiStr FocusText(PageRun& run, const OrdinaryPage& page) {
  JuxLib::CJuxValue text;
  DropResult("reading the view's text", run.view.GetProperty(&run.context, 4, &text));
  if (const char* chars = JuxLib::CJuxString::GetChars(text); chars != nullptr && *chars != 0) {
    return AnsiStr(chars);
  }
  if (page.open.page == nullptr) return AnsiStr();
  Item* focus = page.open.page->items.GetFocusItem();
  if (focus == nullptr || !focus->IsWritable()) return AnsiStr();
  DropResult("reading the focus item's text", focus->GetProperty(&run.context, 4, &text));
  const char* chars = JuxLib::CJuxString::GetChars(text);
  return AnsiStr(chars != nullptr ? chars : "");
}

void LeaveDocument(PageRun& run, const OrdinaryPage& page) {
  const AnsiStr focus = FocusText(run, page);
  WriteControlEvents(run);
  const bool flag67 = PropertyFlag67(run.view, run.context);
  if (run.request_kind != kXmlTransformationRequest && !run.context.special_view &&
      run.Succeeded()) {
    run.result = run.context.FixState(false, CarriedBy(flag67));
  }
  const auto& texts = run.context.result_texts;
  CJuxValueArray result_list;
  const HRESULT listed = result_list.Assign(run.context.read_errors_b);
  if (run.Succeeded()) run.result = listed;
  LeaveDocumentArguments arguments;
  arguments.uri_base = texts[0].GetChars();
  arguments.head_lines = &result_list;
  arguments.state1 = texts[1].GetChars();
  arguments.state2 = texts[2].GetChars();
  arguments.state3 = flag67 ? "" : texts[3].GetChars();
  arguments.state4 = flag67 ? "" : texts[4].GetChars();
  arguments.state5 = flag67 ? texts[5].GetChars() : "";
  arguments.focus_id = run.context.focus_mode.GetChars();
  arguments.class_name = focus.GetChars();
  arguments.resources = SerialContextList(run);
  const HRESULT left = InvokeLeaveDocument(run.view.document, run.context, arguments);
  if (run.Succeeded()) run.result = left;
  if (page.explanations_swapped) run.view.explanations.Assign(run.view.saved_explanations);
  if (run.Succeeded() || run.control == nullptr) return;
  // No part of a failed page may reach the answer.
  const JuxLib::JuxSection serial(kSerialContext);
  run.control->GetResponseBuffer()->Reset();
}

}  // namespace

HRESULT WriteOrdinaryPage(PageRun& run) {
  AppView& view = run.view;
  ViewProcessContext& context = run.context;
  TimedEvent timed = TimeEngineOperation<kEventWriteValues>();
  timed.Begin();
  OrdinaryPage page;
  context.special_view =
      JuxLib::CJuxObject::FromValue(view.view_definition).GetID() == JuxId_FeededList;
  page.show_pages = PropertyFlag(view, 13, true);
  page.edit = !context.no_edit && PropertyFlag(view, 12, true);
  page.context_kind = ResolveContextObjectKind(view, context);
  if (run.request_kind != kXmlTransformationRequest) {
    if ((view.options & 0x80) != 0) {
      if (const HRESULT read = context.ReadZoomTarget(); FAILED(read)) return read;
    }
    if (const HRESULT checked = CheckCreatedObject(run, page); FAILED(checked)) return checked;
    if ((view.options & 0x10) != 0) {
      if (const HRESULT built = context.BuildCompareObjectPrefixes(); FAILED(built)) return built;
    }
  }
  page.refresh = RefreshIntervalMilliseconds(view.property51);
  ChooseOpenPage(run, page);
  if (view.property45.GetValueCount() > 0) {
    const HRESULT added = TextList::AddValues(page.extra_tasks, context, view.property45);
    if (run.Succeeded()) run.result = added;
  }
  if (view.property46.GetValueCount() > 0) {
    const HRESULT added = TextList::AddValues(page.second_extra_tasks, context, view.property46);
    if (run.Succeeded()) run.result = added;
  }
  const HRESULT focused =
      context.SetFocusMode(PropertyFlag(view, 57, true), view.settings.GetFocusValue());
  if (run.Succeeded()) run.result = focused;
  ChooseTitles(run, page);
  if (context.zoom_row != nullptr) page.zoom = MakeZoomBranches(context);
  ChooseDefaultBranches(run, page);
  if (run.Succeeded()) page.context_value = GetObjectVariable(context, "mosk_ctx");
  const HRESULT entered = EnterDocument(run, page);
  if (run.Succeeded()) run.result = entered;
  const bool help = ShowsHelp(run);
  WriteHelpInformation(run, help);
  if (help) WriteBranchHelp(run);
  {
    const DocumentScope scope(run);
    WriteBranches(run, page);
    WritePages(run, page);
    ShowErrorValues(run);
    if (run.control != nullptr) {
      const HRESULT shown = ShowPostCommitApplication(context, true);
      if (run.Succeeded()) run.result = shown;
    }
    if (run.Succeeded()) run.result = WriteDocumentMessages(view, context);
    // The page stands without its task pane.
    DropResult(
        "writing the task pane",
        WriteTaskPane(view, context, page.open.page, page.extra_tasks, page.show_pages, page.edit));
    LeaveDocument(run, page);
  }
  return run.result;
}
