/*
 * Turns the breadcrumb of a view processing call into a local vector of entries, changes it there
 * and writes it back. BuildBreadcrumb takes the entries from the posted text or the state
 * dictionary, lets them follow the context object, offers them to the kernel for replacement and
 * finally swaps in versions under time travel. The order matters: each step works on what the one
 * before left, and the kernel's proposal comes before the versions, so proposed entries get theirs
 * too. ReplaceTrail ends both the build and the two editing methods, so that the context and the
 * transaction hold the same list.
 */
#include "viewtree/history/breadcrumb.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/objectversions.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "request/appcontrol.h"
#include "viewtree/history/objectversion.h"
#include "viewtree/lookup/findview.h"
#include "viewtree/lookup/viewusecase.h"
#include "wytgui/trace.h"

#include <algorithm>
#include <vector>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::HasValue;

namespace {

using Trail = std::vector<CJuxAggregate>;

// The request variables that steer the trail.
struct TrailRequest {
  CJuxObject dashboard_view;
  CJuxObject dashboard_object;
  CJuxObject preferred_list_view;
  CJuxObject preferred_list_object;
  CJuxObject open_view;
  CJuxObject zoom_view;
  CJuxObject anchor_context;
};

CJuxObject ObjectVariable(const ViewProcessContext& context, const char* name) {
  return CJuxObject::FromValue(CJuxDictionary::FromValue(context.variables).GetEntryValue(name));
}

bool Differ(const CJuxObject& a, const CJuxObject& b) { return !(a == b); }

// The variables, and the view to open.
TrailRequest ReadTrailRequest(const ViewProcessContext& context) {
  // The initializers are positional, so their order must match the order of the fields in
  // TrailRequest.
  TrailRequest request{ObjectVariable(context, "mosk_dashboardview"),
                       ObjectVariable(context, "mosk_dashboardobject"),
                       ObjectVariable(context, "mosk_preferredlistview"),
                       ObjectVariable(context, "mosk_preferredlistobject"),
                       ObjectVariable(context, "mosk_openview"),
                       ObjectVariable(context, "mosk_zoomview"),
                       ObjectVariable(context, "mosk_ctx")};
  // The kernel is asked even when "mosk_openview" is set; its answer then changes nothing.
  const CJuxObject default_view = GetDefaultViewToOpen(context);
  // With no open view, zoom view Z and default view D, Z is opened; without Z it is D. Without D
  // the open view stays blank, even if Z is set.
  if (!HasValue(request.open_view) && HasValue(default_view)) {
    request.open_view = HasValue(request.zoom_view) ? request.zoom_view : default_view;
  }
  return request;
}

// Entries are added and removed on the vector; such changes reach the context or the transaction
// only after ToList.
Trail ToTrail(const CJuxValue& list) {
  Trail trail;
  for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
    trail.push_back(CJuxAggregate::FromValue(JuxLib::GetListElement(list, i)));
  }
  return trail;
}

CJuxValueArray ToList(const Trail& trail) {
  CJuxValueArray list;
  for (const CJuxAggregate& entry : trail) {
    // An entry that cannot be appended does not stop the loop, so the list can come out shorter
    // than the trail.
    DropResult("listing a breadcrumb entry", list.Append(entry));
  }
  return list;
}

// Decoded entries come from the client: an object the user may not read
// is neither shown nor named.
void DropUnreadableEntries(const JuxLib::CJuxTransaction& transaction, Trail& trail) {
  std::erase_if(trail, [&](const CJuxAggregate& entry) {
    const CJuxObject object = BreadcrumbEntryObject(entry);
    // An entry without an object has nothing to check and stays in the trail.
    if (!HasValue(object) || object.CheckAccess(transaction, *JuxRef_AccessRead()).ToBoolean()) {
      return false;
    }
    WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, __FILE__, __LINE__,
                          "breadcrumb: posted entry of %s dropped, the user may not read it",
                          object.GetAddress().GetChars());
    return true;
  });
}

// With a blank view the entry's view fields are left unset, which later makes its target blank.
CJuxAggregate EntryWithView(const CJuxValue& object, const CJuxObject& view) {
  CJuxAggregate entry = NewBreadcrumbEntry(object);
  if (HasValue(view)) AttachBreadcrumbView(entry, view);
  return entry;
}

// A new object is shown: the trail leads to it. False when the preferred
// list's entry ends the trail, which then keeps its texts.
bool FollowNewObject(const ViewProcessContext& context, const TrailRequest& request,
                     const CJuxObject& last_object, const CJuxObject& target, Trail& trail) {
  // The trail must hold at least one entry, and `last_object` and `target` must have been read
  // from its last one before anything is appended. With last entry A without a target, zoom view Z
  // and new object C, the trail [A] becomes [A, A through Z, C].
  const CJuxObject placeholder = *JuxRef_PlaceholderView();
  if (HasValue(target)) {
    if (target == placeholder && HasValue(request.dashboard_view) &&
        Differ(request.dashboard_view, target)) {
      // The last entry is rewritten in place: the same object, now shown through the dashboard
      // view instead of the placeholder. Its old text goes, as it may not fit the new view.
      CJuxAggregate& last = trail.back();
      ClearBreadcrumbEntryText(last);
      AggregateSet_startobject(last, last_object);
      AttachBreadcrumbView(last, request.dashboard_view);
    }
  } else {
    // The last entry showed its object without a view, so a second entry of that object is added
    // for the view the user went on through. NameRepeatedEntries can then tell the two apart by
    // text.
    trail.push_back(EntryWithView(
        last_object, HasValue(request.zoom_view) ? request.zoom_view : request.dashboard_view));
  }
  // A dashboard object O other than the last object gets its own entry. A second one, O through
  // the dashboard view, follows only if that view is neither the one about to open nor the last
  // entry's target.
  if (HasValue(request.dashboard_object) && Differ(request.dashboard_object, last_object)) {
    trail.push_back(NewBreadcrumbEntry(request.dashboard_object));
    if (HasValue(request.dashboard_view) && Differ(request.dashboard_view, request.open_view) &&
        Differ(request.dashboard_view, target)) {
      trail.push_back(EntryWithView(request.dashboard_object, request.dashboard_view));
    }
  }
  trail.push_back(NewBreadcrumbEntry(context.object));
  // When the view to open is also the preferred list's view, the context object's entry stays
  // without it; the preferred list's entry below carries that view if there is a list object.
  if (HasValue(request.open_view) && Differ(request.open_view, request.preferred_list_view)) {
    AttachBreadcrumbView(trail.back(), request.open_view);
  }
  if (!HasValue(request.preferred_list_object)) return true;
  trail.push_back(EntryWithView(request.preferred_list_object, request.preferred_list_view));
  return false;
}

// An entry that repeats its predecessor's object is named after the view
// it shows the object in.
void NameRepeatedEntries(ViewProcessContext& context, Trail& trail) {
  // Without a control there is neither naming nor the store at the end of this function.
  if (context.adapter == nullptr || context.adapter->GetControl() == nullptr) return;
  const ViewUseCase explore{context.transaction, context.adapter, context.object,
                            *JuxRef_ExploreObject(), context.data};
  // Starts at 1 because the first entry has no predecessor. Only direct neighbours are compared:
  // in [A, B, A] nothing is named, in [A, A, B] the second entry is.
  for (std::size_t i = 1; i < trail.size(); ++i) {
    const CJuxObject object = BreadcrumbEntryObject(trail[i]);
    if (Differ(object, BreadcrumbEntryObject(trail[i - 1])) ||
        HasValue(AggregateGetString_entrytext(trail[i]))) {
      continue;
    }
    // An entry without a name keeps its object's.
    CJuxValue text;
    DropResult("naming a repeated breadcrumb entry",
               FindView(explore, "DIVEREV@1.1:ExploreObject", object, BreadcrumbEntryView(trail[i]),
                        &text));
    AggregateSet_entrytext(trail[i], text);
  }
  // The final trail is stored again once it is complete.
  DropResult("storing the named breadcrumb",
             StoreBreadcrumbTrail(context.transaction, ToList(trail)));
}

// Step 7: the trail follows the context object. True when it changed.
bool FollowContextObject(ViewProcessContext& context, const TrailRequest& request, bool cut,
                         Trail& trail) {
  // Read again by its address, as the entries' objects are, so that the comparisons below are
  // between like handles.
  const CJuxObject current = ReadObjectByAddress(context.object);
  const CJuxObject last_object = BreadcrumbEntryObject(trail.back());
  const CJuxObject target = BreadcrumbEntryTarget(trail.back());
  bool changed = false;
  bool name_entries = true;
  // A cut trail is only shortened, never extended. With current object B, [A, B, C, B] ends at the
  // first B and becomes [A, B]. If B is not in the trail the entries stay as they are, but the
  // trail still counts as changed.
  if (cut) {
    const auto first = std::find_if(trail.begin(), trail.end(), [&](const CJuxAggregate& entry) {
      return BreadcrumbEntryObject(entry) == current;
    });
    if (first != trail.end()) trail.erase(first + 1, trail.end());
    changed = true;
  } else if (Differ(last_object, current)) {
    name_entries = FollowNewObject(context, request, last_object, target, trail);
    changed = true;
  } else if (!HasValue(target) && HasValue(request.open_view) && HasValue(request.zoom_view) &&
             Differ(request.zoom_view, request.open_view) &&
             request.zoom_view == *JuxRef_PlaceholderView()) {
    trail.push_back(EntryWithView(context.object, request.open_view));
    changed = true;
  }
  // Runs even when no entry was added, since a trail taken over as it was may hold repeated
  // entries without a text. Giving texts does not count as a change in the result.
  if (name_entries) NameRepeatedEntries(context, trail);
  return changed;
}

// Step 9 and 10: the kernel's proposal replaces the trail, and the kernel
// hears of the result. True when the trail was replaced.
bool ApplyProposedTrail(ViewProcessContext& context, const TrailRequest& request, bool update,
                        Trail& trail) {
  // The proposal is asked for the object the trail ends in, or for the context object when the
  // trail is empty or its last entry has no object.
  CJuxObject anchor = trail.empty() ? CJuxObject() : BreadcrumbEntryObject(trail.back());
  if (!HasValue(anchor)) anchor = CJuxObject::FromValue(context.object);
  // Starts as an empty list, so a count of 0 after the call means that the current trail stays.
  CJuxValue proposed = CJuxValueArray();
  // With an anchor context the action runs on that context and gets the anchor as its last
  // argument; otherwise it runs on the anchor itself and that argument is blank.
  if (HasValue(request.anchor_context)) {
    ObjectCallAction_ProposeBreadcrumb(request.anchor_context, context.transaction, proposed,
                                       request.open_view, anchor);
  } else {
    ObjectCallAction_ProposeBreadcrumb(anchor, context.transaction, proposed, request.open_view,
                                       CJuxValue());
  }
  const bool replaced = proposed.GetValueCount() > 0;
  if (replaced) trail = ToTrail(proposed);
  // The notification goes to the object of the first entry and carries the proposal, which has no
  // entries when the trail was kept. It needs that first entry, hence the check for an empty
  // trail.
  if (update && !trail.empty()) {
    ObjectCallAction_NotifyBreadcrumb(BreadcrumbEntryObject(trail.front()), context.transaction,
                                      proposed, BreadcrumbEntryTarget(trail.front()));
  }
  return replaced;
}

// Stops at the first failure. If the second of three entries fails, the first already holds its
// version and the other two keep their objects; the caller stores the trail in that state.
HRESULT ShowVersions(const ViewProcessContext& context, const TimeTravel& travel, Trail& trail) {
  for (CJuxAggregate& entry : trail) {
    CJuxValue object = AggregateGetObject_startobject(entry);
    if (const HRESULT hr =
            GetObjectVersion(context.transaction, travel.date, travel.travelling, object);
        FAILED(hr)) {
      return hr;
    }
    AggregateSet_startobject(entry, object);
  }
  return S_OK;
}

// The context's trail becomes `trail`, also the transaction's.
HRESULT ReplaceTrail(ViewProcessContext& context, const Trail& trail) {
  // The context takes the new trail even if storing it with the transaction fails; the returned
  // status speaks of the transaction only.
  context.breadcrumb = ToList(trail);
  return StoreBreadcrumbTrail(context.transaction, context.breadcrumb);
}

}  // namespace

HRESULT ViewProcessContext::BuildBreadcrumb(const CJuxValue& state_dictionary, bool update) {
  if (breadcrumb_built) return S_OK;
  // Set before any work is done, so a build that fails is not repeated either.
  breadcrumb_built = true;
  const TrailRequest request = ReadTrailRequest(*this);
  breadcrumb.Clear();
  const TimeTravel travel = GetTimeTravel(*this);
  WytGuiBase::AnsiStr posted;
  // This status does not stop the build. Without an adapter `posted` stays empty, the state
  // dictionary's trail is used and E_POINTER is returned at the end.
  HRESULT result = adapter != nullptr ? adapter->GetFormValue("bc", &posted) : E_POINTER;

  CJuxDictionary state = CJuxDictionary::FromValue(state_dictionary);
  Trail trail;
  bool cut = false;
  bool changed = false;
  // An empty "bc" is treated like one that was not posted.
  if (!posted.View().empty()) {
    // The trail comes from the client: one that cannot be decoded is empty.
    CJuxValueArray decoded;
    DropResult("decoding the posted breadcrumb",
               DecodePostedBreadcrumb(transaction, JuxLib::CJuxString::FromCStr(posted.GetChars()),
                                      decoded, cut));
    trail = ToTrail(decoded);
    DropUnreadableEntries(transaction, trail);
    // If nothing is left after decoding and the access check, the trail does not count as changed
    // here, and the state dictionary keeps its own trail unless a later step changes it.
    changed = !trail.empty();
  } else {
    trail = ToTrail(state.GetEntry("breadcrumb"));
  }

  // FollowContextObject reads the last entry, so it must not be called with an empty trail.
  if (!trail.empty() && update) changed |= FollowContextObject(*this, request, cut, trail);
  // The transaction holds the trail before the kernel's proposal and notification actions run.
  if (!trail.empty()) {
    // ReplaceTrail below stores the final trail and passes its failure on.
    DropResult("storing the breadcrumb so far", StoreBreadcrumbTrail(transaction, ToList(trail)));
  }
  // Asked without `update` and for an empty trail too, so a proposal can fill a trail that had no
  // entries.
  changed |= ApplyProposedTrail(*this, request, update, trail);
  // Skipped after a failed read of "bc", so the E_POINTER of a missing adapter is not overwritten
  // by the status of the versions.
  if (JuxLib::HasValue(travel.date) && SUCCEEDED(result)) {
    result = ShowVersions(*this, travel, trail);
  }

  const HRESULT kept = ReplaceTrail(*this, trail);
  // An earlier failure wins over a failure to store the trail.
  if (SUCCEEDED(result) && FAILED(kept)) result = kept;
  // A view without a state (blank, or a stored copy) keeps no trail of its own.
  if (changed) {
    // Uses the member that ReplaceTrail has just filled, so the state gets the final entries,
    // versions included.
    DropResult("keeping the trail in the view state", state.SetEntry("breadcrumb", breadcrumb));
    if (JuxLib::HasValue(request.open_view)) {
      DropResult("keeping the view to open in the view state",
                 state.SetEntry("openview", CJuxValueArray::FromObject(request.open_view)));
    }
  }
  // A trail ending in A without a view gives true if no view is to open; an empty trail gives
  // false.
  plain_object = !trail.empty() && JuxLib::HasValue(BreadcrumbEntryObject(trail.back())) &&
                 !JuxLib::HasValue(BreadcrumbEntryView(trail.back())) &&
                 !JuxLib::HasValue(request.open_view);
  return result;
}

CJuxObject GetDefaultViewToOpen(const ViewProcessContext& context) {
  CJuxValue default_view;
  CJuxValue open_it;
  CJuxValue unused;
  ObjectCallAction_GetDefaultView(CJuxObject::FromValue(context.object), context.transaction,
                                  default_view, open_it, unused);
  // A default view the kernel does not ask to open comes back blank, which ReadTrailRequest takes
  // as having no default.
  return open_it.ToBoolean() ? CJuxObject::FromValue(default_view) : CJuxObject();
}

HRESULT ViewProcessContext::TrimLastBreadcrumbEntry() {
  const std::uint32_t count = breadcrumb.GetCount();
  if (count == 0) return S_OK;
  Trail trail = ToTrail(breadcrumb);
  // The count is tested first because `count - 2` would wrap around for a single entry. Only the
  // objects are compared: [A, A through V] becomes [A], while [B, A through V] becomes [B, A].
  if (count >= 2 &&
      BreadcrumbEntryObject(trail[count - 1]) == BreadcrumbEntryObject(trail[count - 2])) {
    trail.pop_back();
  } else {
    CJuxAggregate& last = trail.back();
    // A failure here or in the next step returns before ReplaceTrail, so the edited trail is not
    // stored.
    if (const HRESULT hr = last.SetAttribute(*JuxRef_startview(), CJuxValueArray()); FAILED(hr)) {
      return hr;
    }
    if (const HRESULT hr = last.SetAttribute(*JuxRef_startformview(), CJuxValueArray());
        FAILED(hr)) {
      return hr;
    }
    ClearBreadcrumbEntryText(last);
  }
  return ReplaceTrail(*this, trail);
}

HRESULT ViewProcessContext::SetLastBreadcrumbView(const CJuxValue& view, const CJuxValue& page,
                                                  const CJuxValue& text) {
  if (breadcrumb.GetCount() == 0) return S_OK;
  Trail trail = ToTrail(breadcrumb);
  CJuxAggregate& last = trail.back();
  // The view goes into both fields whatever its class, unlike in AttachBreadcrumbView, which tests
  // for a form page; here the form page comes from `page` alone.
  AggregateSet_startview(last, view);
  AggregateSet_startformview(last, view);
  if (JuxLib::HasValue(page)) AggregateSet_startformpage(last, page);
  if (JuxLib::HasValue(text)) AggregateSet_entrytext(last, text);
  return ReplaceTrail(*this, trail);
}
