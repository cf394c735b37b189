/*
 * Gathers the pages of the explore-object forms along an object's class chain into one list
 * without duplicates. CollectExploreObjectForms runs a walk that holds the state of one
 * collection: it merges the starting form, then looks up the form of each further object and
 * merges that too, as long as the form merged last says to go on. Pages met while inherit_ is set
 * wait in inherited_ until a later form's placeholder takes them. What still waits at the end goes
 * in front of pages_.
 */
#include "forms/exploreobjectforms.h"

#include "forms/chainform.h"
#include "h/juxrefs.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/guards/filterobjectswithguards.h"
#include "viewtree/guards/formguard.h"
#include "viewtree/guards/listsearch.h"

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

constexpr const char* kExploreObjectForm = "DIVEREV@1.1:ExploreObject";

// On a failed filter `entries` stays as the caller passed it, which is empty for both callers
// here.
HRESULT VisibleEntries(ViewSetup& setup, const CJuxObject& form, CJuxValueArray& entries) {
  CJuxValue listed = form.GetAttribute(setup.transaction, *JuxRef_pageforms());
  HRESULT hr = FilterObjectsWithGuards(setup, setup.owner, listed, false);
  if (SUCCEEDED(hr)) hr = entries.Assign(listed);
  return hr;
}

bool Holds(const CJuxValueArray& list, const CJuxValue& object) {
  return JuxLib::ValueArrayFindObject(list, object, 0) != JuxLib::kNotFound;
}

// Appends the objects of `more` that `list` does not hold yet: a page is
// collected once.
HRESULT AppendNew(CJuxValueArray& list, const CJuxValueArray& more) {
  for (std::uint32_t i = 0; i < more.GetCount(); ++i) {
    if (Holds(list, more[i])) continue;
    if (const HRESULT hr = list.Append(more[i]); FAILED(hr)) return hr;
  }
  return S_OK;
}

// The explore-object form of `object`; no guard is recorded.
HRESULT ExploreObjectForm(ViewSetup& setup, const CJuxObject& object, CJuxObject& form) {
  form = CJuxObject();
  if (setup.context == nullptr) return E_POINTER;
  CheckFormGuard lookup(
      CJuxValueArray::FromString(JuxLib::CJuxString::FromCStr(kExploreObjectForm)), object,
      *JuxRef_ViewDefinition(), CJuxObject());
  CJuxValue found;
  const HRESULT hr = lookup.Evaluate(*setup.context, &found);
  form = CJuxObject::FromValue(found.Scalar());
  return hr;
}

bool GoesOn(const ViewSetup& setup, const CJuxObject& form) {
  return ObjectGetBoolean_formcontinue(form, setup.transaction).ToBoolean();
}

// The walk's state: the objects met, and whether the inherited pages are
// being gathered.
class ExploreObjectWalk {
 public:
  ExploreObjectWalk(ViewSetup& setup, CJuxValueArray& pages) : setup_(setup), pages_(pages) {}

  HRESULT Run(const CJuxObject& form, const CJuxObject& object);

 private:
  // False means either a failure or an object met before; `result` tells the two apart, and the
  // loops end on both.
  bool Enter(const CJuxObject& object, HRESULT& result);
  HRESULT FromAspect(const CJuxObject& form, CJuxObject& current, bool& took);
  HRESULT MergeStep(const CJuxObject& form);
  // An end of the chain met while gathering goes on from the view object.
  bool Restart(CJuxObject& current) {
    // This can happen once per walk, since it clears inherit_. The objects met are forgotten
    // because the view object's chain may pass through classes the first chain already visited,
    // which would end the walk early.
    if (JuxLib::HasValue(current) || !go_on_ || !inherit_) return false;
    inherit_ = false;
    visited_.Clear();
    current = CJuxObject::FromValue(setup_.owner.Scalar());
    return true;
  }

  ViewSetup& setup_;
  CJuxValueArray& pages_;
  CJuxValueArray inherited_;
  CJuxValueArray visited_;
  bool inherit_ = false;
  bool go_on_ = false;
};

bool ExploreObjectWalk::Enter(const CJuxObject& object, HRESULT& result) {
  bool again = false;
  result = MetAgainOnChain(visited_, object, "collecting the explore forms", again);
  return SUCCEEDED(result) && !again;
}

// The aspect's chain up to its first explore-object form, whose pages are
// inherited.
HRESULT ExploreObjectWalk::FromAspect(const CJuxObject& form, CJuxObject& current, bool& took) {
  const CJuxObject aspect = GetSearchAspect(*setup_.context, setup_.search_view);
  if (!JuxLib::HasValue(aspect) || !HasInheritPlaceholder(setup_, form)) return S_OK;
  inherit_ = true;
  HRESULT result = S_OK;
  for (CJuxObject step = aspect; JuxLib::HasValue(step) && Enter(step, result);
       step = ObjectGetObject_classbase(step, setup_.transaction)) {
    CJuxObject found;
    if (const HRESULT hr = ExploreObjectForm(setup_, step, found); FAILED(hr)) return hr;
    if (!JuxLib::HasValue(found)) continue;
    bool inserted = false;
    // This form is the first to give pages, so its own placeholder has nothing to receive and an
    // empty list is passed.
    result = MergeExploreEntries(setup_, found, inherited_, CJuxValueArray(), inserted);
    go_on_ = GoesOn(setup_, found);
    // The walk resumes one class further up, as this step is already merged. `took` keeps Run from
    // merging the starting form now; its turn comes when Restart returns to the view object.
    current = ObjectGetObject_classbase(step, setup_.transaction);
    took = true;
    return result;
  }
  if (FAILED(result)) return result;
  inherit_ = false;
  current = CJuxObject::FromValue(setup_.owner.Scalar());
  return S_OK;
}

HRESULT ExploreObjectWalk::MergeStep(const CJuxObject& form) {
  CJuxValueArray merged;
  // Starts as true when nothing waits to be placed. With A waiting, a form of B, placeholder, C
  // merges to B, A, C; while inheriting, that list replaces inherited_. Without a placeholder B
  // and C are appended, giving A, B, C.
  bool used = !inherit_ && inherited_.GetCount() == 0;
  HRESULT hr = MergeExploreEntries(setup_, form, merged, inherited_, used);
  if (SUCCEEDED(hr) && inherit_) {
    if (used) {
      inherited_ = merged;
    } else {
      hr = AppendNew(inherited_, merged);
    }
  } else if (SUCCEEDED(hr)) {
    // The waiting pages now stand in `merged`; kept, they would be put in front at the end as
    // well.
    if (used) inherited_.Clear();
    hr = AppendNew(pages_, merged);
  }
  go_on_ = GoesOn(setup_, form);
  return hr;
}

HRESULT ExploreObjectWalk::Run(const CJuxObject& form, const CJuxObject& object) {
  inherit_ = object.HasClass(*JuxRef_HeldPagesObject()).ToBoolean();
  CJuxObject current = object;
  bool took = false;
  HRESULT result = S_OK;
  if (object == CJuxObject::FromValue(setup_.owner.Scalar()) && setup_.context != nullptr) {
    result = FromAspect(form, current, took);
  }
  if (SUCCEEDED(result) && !took) {
    CJuxValueArray merged;
    bool inserted = false;
    result = MergeExploreEntries(setup_, form, merged, CJuxValueArray(), inserted);
    go_on_ = GoesOn(setup_, form);
    // Pages wait only if a later form can still take them; when the chain ends here they go
    // straight to the result.
    if (SUCCEEDED(result)) result = AppendNew(go_on_ && inherit_ ? inherited_ : pages_, merged);
    if (SUCCEEDED(result) && Enter(current, result)) {
      current = ObjectGetObject_classbase(current, setup_.transaction);
    }
  }
  Restart(current);
  // Enter stands last because it takes note of the object, which should happen just for objects
  // really looked up.
  while (SUCCEEDED(result) && go_on_ && JuxLib::HasValue(current) && Enter(current, result)) {
    CJuxObject found;
    result = ExploreObjectForm(setup_, current, found);
    if (SUCCEEDED(result) && JuxLib::HasValue(found)) result = MergeStep(found);
    current = ObjectGetObject_classbase(current, setup_.transaction);
    Restart(current);
  }
  // Also runs after a failure, so that pages still waiting are not lost; the walk's failure is
  // then returned before that of the join.
  if (inherited_.GetCount() == 0) return result;
  CJuxValueArray front = inherited_;
  const HRESULT joined = AppendNew(front, pages_);
  if (SUCCEEDED(joined)) pages_ = front;
  return FAILED(result) ? result : joined;
}

}  // namespace

HRESULT MergeExploreEntries(ViewSetup& setup, const CJuxObject& form, CJuxValueArray& out,
                            const CJuxValueArray& inherited, bool& inserted) {
  CJuxValueArray entries;
  const HRESULT filtered = VisibleEntries(setup, form, entries);
  for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
    const CJuxObject entry = CJuxObject::FromValue(entries[i]);
    if (entry == *JuxRef_InheritedPagesPlaceholder()) {
      if (!inserted) {
        for (std::uint32_t n = 0; n < inherited.GetCount(); ++n) {
          if (Holds(out, inherited[n])) continue;
          if (const HRESULT hr = out.Append(inherited[n]); FAILED(hr)) return hr;
        }
      }
      // Set even when `inherited` is empty. A further placeholder is then skipped, which keeps the
      // inherited pages in one place.
      inserted = true;
      continue;
    }
    if (entry.HasClass(*JuxRef_SpecialFormPage()).ToBoolean() || Holds(out, entry)) continue;
    if (const HRESULT hr = out.Append(entry); FAILED(hr)) return hr;
  }
  return filtered;
}

bool HasInheritPlaceholder(ViewSetup& setup, const CJuxObject& form) {
  CJuxValueArray entries;
  // A failed filter counts as no placeholder, and the caller then leaves the search aspect aside.
  if (FAILED(VisibleEntries(setup, form, entries))) return false;
  return Holds(entries, *JuxRef_InheritedPagesPlaceholder());
}

HRESULT CollectExploreObjectForms(ViewSetup& setup, const CJuxObject& form, CJuxValueArray& pages,
                                  const CJuxObject& object) {
  ExploreObjectWalk walk(setup, pages);
  return walk.Run(form, object);
}
