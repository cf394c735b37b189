#include "viewtree/openpage/openpage.h"

#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "input/numberlist.h"
#include "request/appcontrol.h"
#include "request/zirkcontrol.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/evaluation/viewhint.h"
#include "viewtree/guards/namedcontrol.h"
#include "viewtree/history/breadcrumb.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempreparation.h"
#include "viewtree/records/pageobject.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::HasValue;

namespace {

// The page a request asks for.
struct PageRequest {
  // The page object, an object one of its items shows, or an attribute.
  CJuxValue object;
  CJuxValue tab;
  // The view's state or the kernel's default view asked for it (the tab
  // and the selection do not count).
  bool asked = false;
  bool by_tab = false;
  // A page found is kept in the view's state.
  bool remember = false;
};

CJuxValue ReadObject(const CJuxDictionary& state, const char* key) {
  return CJuxObject::FromValue(state.GetEntry(key));
}

PageRequest ReadPageRequest(const ViewProcessContext& context, const CJuxDictionary& state,
                            bool explore) {
  PageRequest request{ReadObject(state, "openview"), ReadObject(state, "opentab")};
  const CJuxObject default_view = GetDefaultViewToOpen(context);
  if (!HasValue(request.object) && HasValue(default_view)) request.object = default_view;
  request.by_tab = !explore && HasValue(request.tab);
  request.asked = HasValue(request.object);
  if (request.by_tab) request.object = request.tab;
  if (HasValue(request.object)) {
    request.remember = explore;
    return request;
  }
  const CZIRKControl* control =
      context.adapter != nullptr ? context.adapter->GetControl() : nullptr;
  if (control != nullptr) {
    request.remember = control->GetRememberSelection();
    request.object = control->GetSelectedObject();
  }
  return request;
}

// The pages of the fields whose posted values failed to be stored, by the
// failure's code (0 and 1).
struct MarkedPages {
  std::vector<std::int64_t> code0;
  std::vector<std::int64_t> code1;

  bool Holds(std::int64_t index) const {
    return std::ranges::find(code0, index) != code0.end() ||
           std::ranges::find(code1, index) != code1.end();
  }
  // The page to open of those marked: any of code 0 first.
  bool Prefers(std::int64_t index) const {
    const auto& preferred = code0.empty() ? code1 : code0;
    return std::ranges::find(preferred, index) != preferred.end();
  }
};

MarkedPages ReadMarkedPages(const ViewProcessContext& context) {
  MarkedPages marked;
  const NamedControls* controls = context.named_controls;
  if (controls == nullptr || controls->names.empty() || controls->texts.empty()) return marked;
  const std::size_t count = std::min(controls->names.size(), controls->numbers.size());
  for (std::size_t i = 0; i < count; ++i) {
    JuxLib::CJuxValueArray path;
    if (FAILED(SplitNumberList(controls->names[i], path)) || path.GetCount() == 0) continue;
    const std::int64_t page = path[0].ToInteger();
    if (controls->numbers[i] == 0) marked.code0.push_back(page);
    if (controls->numbers[i] == 1) marked.code1.push_back(page);
  }
  return marked;
}

// A page of the walk with its index.
struct PagePlace {
  Page* page = nullptr;
  std::uint32_t index = 0;
};

void Open(OpenPageChoice& choice, const PagePlace& place) {
  choice.page = place.page;
  choice.index = JuxLib::CJuxInteger::FromInt64(place.index);
}

void KeepRequest(CJuxDictionary& state, const PageRequest& request) {
  DropResult("keeping the page request",
             state.SetEntry(request.by_tab ? "opentab" : "openview",
                            JuxLib::CJuxValueArray::FromObject(request.object)));
}

bool IsInteger(const CJuxValue& value, std::int64_t number) {
  return value.GetScalarEx().GetTag() == JuxLib::JuxTag::kInteger && value.ToInteger() == number;
}

// One decision of the open page: the request, the walk over the pages and
// what follows from them, in this order.
class OpenPageDecision {
 public:
  OpenPageDecision(AppView& view, ViewProcessContext& context, const OpenPageOptions& options,
                   OpenPageChoice& choice)
      : view_(view), context_(context), options_(options), choice_(choice) {
    CJuxValue state;
    DropResult("reading the view's state", view.GetState(&context, &state));
    state_ = CJuxDictionary::FromValue(state);
    request_ = ReadPageRequest(context, state_, view.explore);
    marked_ = ReadMarkedPages(context);
    choice.requested = false;
  }

  // Checks every page in order until one fails; the last page check's
  // result.
  HRESULT WalkPages();
  // A page with a read error opens in place of one without.
  void PreferMarkedPage();
  // A request that found no visible page is dropped: the first page opens
  // where it is the only one (or the first-page byte asks for it), the
  // trail's last entry is trimmed otherwise. Else, without a page chosen,
  // the first page opens. Fails when the trail cannot be trimmed.
  HRESULT SettleRequest();
  // The open page's view, form page and name on the trail's last entry.
  HRESULT RecordOnTrail();
  // The view's properties evaluated and applied again after a change.
  HRESULT ApplyProperties(HRESULT result);

 private:
  bool MatchesRequest(const Page& page, bool record) {
    return HasValue(request_.object) && !HasValue(choice_.index) &&
           page.MatchesObject(context_, request_.object, request_.remember, request_.by_tab,
                              record);
  }
  // Pages of one decision are one tab: the first stands for them and is
  // neither counted nor opened. Whether `page` counts.
  bool CountsAsTab(const Page& page, std::uint32_t index);
  HRESULT DropRequest();
  void OpenFirstPage();
  // The focus of the open page, which the trail's entry shows.
  CJuxValue PrepareOpenPage(CJuxValue& page_value);

  AppView& view_;
  ViewProcessContext& context_;
  const OpenPageOptions& options_;
  OpenPageChoice& choice_;
  CJuxDictionary state_;
  PageRequest request_;
  MarkedPages marked_;
  JuxLib::CJuxValueArray decisions_seen_;
  bool hidden_request_ = false;
  PagePlace first_;
  PagePlace marked_page_;
  bool changed_ = false;
  bool first_page_used_ = false;
  // The only page opened as the first page: the trail is not trimmed.
  bool single_first_page_ = false;
};

bool OpenPageDecision::CountsAsTab(const Page& page, std::uint32_t index) {
  const CJuxValue tab = JuxLib::CJuxInteger::FromInt64(index);
  if (!HasValue(page.decision) || decisions_seen_.Index(page.decision) != JuxLib::kNotFound) {
    DropResult("listing a page index", choice_.page_indices.Append(tab));
    return true;
  }
  DropResult("noting a page decision", decisions_seen_.Append(page.decision));
  if (!(IsInteger(page.decision, 4) && !JuxLib::IsEmptyValue(view_.property46))) {
    DropResult("listing a page index", choice_.page_indices.Append(tab));
  }
  return false;
}

HRESULT OpenPageDecision::WalkPages() {
  HRESULT result = S_OK;
  std::uint32_t i = 0;
  for (auto* node = view_.pages.GetHead(); node != nullptr; node = node->next, ++i) {
    Page& page = *node->element;
    result = page.CheckVisible(context_, options_.prepare_a, options_.prepare_b, view_.prepare_all,
                               true);
    if (result != S_OK) {
      if (options_.check_hidden && MatchesRequest(page, false)) hidden_request_ = true;
      if (FAILED(result)) break;
      continue;
    }
    if (!CountsAsTab(page, i)) continue;
    if (marked_page_.page == nullptr && marked_.Prefers(i)) marked_page_ = {&page, i};
    if (MatchesRequest(page, true)) {
      Open(choice_, {&page, i});
      choice_.requested = true;
      hidden_request_ = false;
      if (request_.remember) KeepRequest(state_, request_);
    }
    if (first_.page == nullptr) first_ = {&page, i};
    ++choice_.visible_count;
  }
  if (options_.check_hidden && request_.asked && HasValue(request_.object) &&
      !HasValue(choice_.index)) {
    hidden_request_ = true;
  }
  return result;
}

void OpenPageDecision::PreferMarkedPage() {
  if (marked_page_.page == nullptr || choice_.visible_count < 2) return;
  if (HasValue(choice_.index) && marked_.Holds(choice_.index.ToInteger())) return;
  Open(choice_, marked_page_);
  request_.object = marked_page_.page->page_object;
  KeepRequest(state_, request_);
}

HRESULT OpenPageDecision::DropRequest() {
  choice_.requested = false;
  request_.object = CJuxValue();
  if ((choice_.visible_count == 1 || context_.first_page) && first_.page != nullptr) {
    Open(choice_, first_);
    first_page_used_ = context_.first_page;
  }
  const HRESULT trimmed = first_page_used_ ? S_OK : context_.TrimLastBreadcrumbEntry();
  if (request_.by_tab) {
    DropResult("forgetting the tab request", state_.ClearEntry("opentab"));
  } else {
    DropResult("forgetting the view request", state_.ClearEntry("openview"));
    DropResult("forgetting the posted view request",
               CJuxDictionary::FromValue(context_.variables).ClearEntry("mosk_openview"));
  }
  changed_ = true;
  return trimmed;
}

void OpenPageDecision::OpenFirstPage() {
  Open(choice_, first_);
  const bool asked = choice_.first_page_taken.has_value();
  if (context_.first_page || (choice_.visible_count > 1 && asked)) {
    if (asked) choice_.first_page_taken = true;
    changed_ = true;
    first_page_used_ = true;
  }
  single_first_page_ = !context_.first_page && choice_.visible_count <= 1;
}

HRESULT OpenPageDecision::SettleRequest() {
  HRESULT result = S_OK;
  if (hidden_request_) {
    result = DropRequest();
  } else if (!HasValue(choice_.index) && first_.page != nullptr) {
    OpenFirstPage();
  }
  // A request that could not be served leaves several pages to choose
  // from: the trail no longer leads to one of them.
  if (!single_first_page_ && choice_.visible_count >= 2 && !first_page_used_ &&
      options_.check_hidden && !choice_.requested) {
    changed_ = true;
    if (SUCCEEDED(result) && (!options_.keep_breadcrumb || context_.first_page)) {
      result = context_.TrimLastBreadcrumbEntry();
    }
  }
  return result;
}

CJuxValue OpenPageDecision::PrepareOpenPage(CJuxValue& page_value) {
  ItemContainer& items = choice_.page->items;
  if (choice_.page->result) {
    const ItemPreparation preparation{.check = !choice_.page->construction,
                                      .inline_edit = options_.prepare_a,
                                      .edit = options_.prepare_a,
                                      .restrict = options_.prepare_b};
    for (auto* node = items.GetHead(); node != nullptr; node = node->next) {
      Item& item = *node->element;
      if (item.excluded || item.IsDoublySuppressed()) continue;
      DropResult("preparing an item's control",
                 item.PrepareItemControl(context_, preparation, false));
      if (!HasValue(page_value)) page_value = item.form_page_value;
    }
  }
  const Item* focus = items.CountActiveItems() == 1 ? items.GetFocusItem()
                      : (view_.options & AppView::kOnlyActiveItemFocus) != 0
                          ? items.FindOnlyActiveItem()
                          : nullptr;
  if (focus != nullptr) return focus->object;
  return HasValue(page_value) && request_.asked ? request_.object : CJuxValue();
}

HRESULT OpenPageDecision::RecordOnTrail() {
  if (choice_.page == nullptr || !HasValue(choice_.index)) return S_OK;
  CJuxValue page_value;
  const CJuxValue view_value = PrepareOpenPage(page_value);
  const bool one_of_several = context_.first_page || options_.keep_breadcrumb || request_.asked;
  if (choice_.visible_count != 1 && !(choice_.visible_count >= 2 && one_of_several)) return S_OK;
  const CJuxValue name = request_.asked
                             ? CJuxValue()
                             : CJuxObject::FromValue(context_.object).GetName(context_.transaction);
  if (!HasValue(page_value) && request_.asked) page_value = request_.tab;
  if (!IsFormPage(page_value)) page_value = CJuxValue();
  changed_ = true;
  return context_.SetLastBreadcrumbView(view_value, page_value, name);
}

HRESULT OpenPageDecision::ApplyProperties(HRESULT result) {
  if (!changed_ || FAILED(result)) return result;
  for (auto* node = view_.properties.GetHead(); node != nullptr; node = node->next) {
    ItemProperty& entry = *node->element;
    result = EvaluatePropertyHint(entry, context_, view_.object, nullptr);
    if (SUCCEEDED(result)) result = ApplyPageProperty(view_, entry);
    if (FAILED(result)) break;
  }
  return result;
}

}  // namespace

HRESULT AppView::GetOpenPage(ViewProcessContext& context, const OpenPageOptions& open_options,
                             OpenPageChoice& choice) {
  TimedEvent timed = TimeEngineOperation<kEventAppViewGetOpenPage>();
  timed.Begin();
  OpenPageDecision decision(*this, context, open_options, choice);
  HRESULT result = decision.WalkPages();
  decision.PreferMarkedPage();
  const HRESULT settled = decision.SettleRequest();
  if (SUCCEEDED(result) && FAILED(settled)) result = settled;
  const HRESULT recorded = decision.RecordOnTrail();
  if (SUCCEEDED(result) && FAILED(recorded)) result = recorded;
  // The engine services' walk of the open pages answers it.
  current_page = choice.page != nullptr ? choice.page->page_object : JuxLib::CJuxValue();
  return decision.ApplyProperties(result);
}
