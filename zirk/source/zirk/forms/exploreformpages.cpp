// The pages of an explore form: where each listed form's page goes, the
// two placeholders, the page of the object itself and the bound of
// collected pages.
#include "forms/exploreformpages.h"

#include "forms/attributeitem.h"
#include "h/juxrefs.h"
#include "juxlib/juxtools.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/guards/filterobjectswithguards.h"
#include "viewtree/item/item.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"

#include <memory>
#include <new>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using PageNode = WytGuiBase::ListNode<Page*>;
using HeldPages = std::vector<std::unique_ptr<Page>>;

// Bits tested in `setup.flags`. The first lets an explore form supply the view objects, the second
// asks for the object's own page, the third is passed on as `check_display` when the page forms
// are filtered.
constexpr std::uint32_t kViewObjectsFlag = 0x1;
constexpr std::uint32_t kOwnPageFlag = 0x4;
constexpr std::uint32_t kCheckDisplayFlag = 0x80;
// Values of a form's page kind: a page of kind 3 goes to the head of the view, and kind 4 is the
// one built when the call asks for `only_kind4`.
constexpr std::int64_t kLeadingPageKind = 3;
constexpr std::int64_t kFloatingFormKind = 4;
constexpr std::int64_t kOwnPageIconOption = 3;
constexpr std::int64_t kViewObjectsOption = 15;

// A set-up without a context has no options, so the features that depend on one stay off.
bool HasExploreOption(const ViewSetup& setup, std::int64_t option) {
  return setup.context != nullptr && setup.context->HasDispatcherOption(option);
}

// The node of `page` in `pages` and the node before it (null for the head).
PageNode* FindPage(const WytGuiBase::PtrStore<Page>& pages, const Page* page, PageNode** previous) {
  *previous = nullptr;
  for (PageNode* node = pages.GetHead(); node != nullptr; node = node->next) {
    if (node->element == page) return node;
    *previous = node;
  }
  return nullptr;
}

// Takes `page` out of `pages`, which then no longer owns it; false when it
// is not there.
bool TakeOut(WytGuiBase::PtrStore<Page>& pages, Page* page) {
  // The page is found by its address, so the pointer is not followed. After true the caller holds
  // the sole responsibility for the page and must hand it on or free it.
  PageNode* previous = nullptr;
  PageNode* node = FindPage(pages, page, &previous);
  if (node == nullptr) return false;
  pages.SetCursor(node);
  pages.RemoveCurrent();
  return true;
}

// Looks at every page in the view, whoever built it, so a form already shown by another builder is
// not built twice.
bool HasFormPage(const WytGuiBase::PtrStore<Page>& pages, const CJuxObject& form) {
  for (PageNode* node = pages.GetHead(); node != nullptr; node = node->next) {
    if (CJuxObject::FromValue(node->element->form) == form) return true;
  }
  return false;
}

// Hands `page` to the view: first, or at the end. E_OUTOFMEMORY, and the
// page freed, when no node can be made.
HRESULT GiveToView(AppView& view, std::unique_ptr<Page> page, bool first) {
  // Ownership is released after the append has succeeded; until then the unique_ptr frees the page
  // on the error return.
  if (!view.pages.Append(page.get())) return E_OUTOFMEMORY;
  Page* given = page.release();
  if (first) {
    // MoveToHead needs the node and the one before it, so the page just appended is looked up
    // again. If it is the sole page, `previous` is null.
    PageNode* previous = nullptr;
    PageNode* node = FindPage(view.pages, given, &previous);
    view.pages.MoveToHead(previous, node);
  }
  return S_OK;
}

// Appends the pages held back at the end of the view; with `remember` the
// set-up keeps them for a later placeholder B.
HRESULT ReleaseHeld(ViewSetup& setup, AppView& view, HeldPages& held, bool remember) {
  for (std::unique_ptr<Page>& page : held) {
    // The raw pointer is taken before the move, because the view then owns the page and
    // `held_pages` keeps a plain reference to it.
    Page* given = page.get();
    if (const HRESULT hr = GiveToView(view, std::move(page), false); FAILED(hr)) return hr;
    if (remember) {
      try {
        setup.held_pages.push_back(given);
      } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
      }
    }
  }
  held.clear();
  return S_OK;
}

// Placeholder A: the pages other builders made for this form move to where
// it stands, and the page records held back join the collected ones.
HRESULT PlaceOtherPages(ViewSetup& setup, AppView& view, HeldPages& held, bool hold) {
  for (Page* page : setup.page_list) {
    // A listed page that is no longer in the view is passed over; `page_list` does not own its
    // pages.
    if (!TakeOut(view.pages, page)) continue;
    // Between leaving one list and entering the next the page belongs to this pointer, so each
    // error return frees it.
    std::unique_ptr<Page> moved(page);
    if (!hold) {
      if (const HRESULT hr = GiveToView(view, std::move(moved), false); FAILED(hr)) return hr;
      continue;
    }
    try {
      // If the vector cannot grow, `moved` still owns the page and frees it.
      held.push_back(std::move(moved));
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }
  if (setup.pages != nullptr) {
    for (std::uint32_t i = 0; i < setup.pending_records.GetCount(); ++i) {
      if (const HRESULT hr = setup.pages->Append(setup.pending_records[i]); FAILED(hr)) return hr;
    }
  }
  // The records are dropped even when no pages are collected, and the flag makes later
  // placeholders A in this set-up do nothing.
  setup.pending_records.Clear();
  setup.placeholder_a_done = true;
  return S_OK;
}

// Placeholder B: this call's held pages, then those earlier explore forms
// held back, go to the end of the view.
HRESULT PlaceHeldPages(ViewSetup& setup, AppView& view, HeldPages& held) {
  // Earlier held pages already stand in the view, so they are taken out and appended again behind
  // this call's. With a view of X, E, Y, where E was held earlier, and H held now, the result is
  // X, Y, H, E.
  HeldPages earlier;
  for (Page* page : setup.held_pages) {
    if (!TakeOut(view.pages, page)) continue;
    try {
      earlier.emplace_back(page);
    } catch (const std::bad_alloc&) {
      // The vector took no ownership when it failed to grow, and the page has already left the
      // view, so it is freed by hand.
      delete page;
      return E_OUTOFMEMORY;
    }
  }
  setup.held_pages.clear();
  // From here on Holding() is false for this set-up, so later pages go straight to the view.
  setup.placeholder_b_done = true;
  if (const HRESULT hr = ReleaseHeld(setup, view, held, false); FAILED(hr)) return hr;
  return ReleaseHeld(setup, view, earlier, false);
}

// The page of the set-up's object itself: titled by its name as it
// stands, one item for its JUX.1.1001.1.32536 under a fixed control id.
HRESULT AddOwnPage(ViewSetup& setup, AppView& view, const CJuxValueArray& options) {
  // Set before the checks and the steps that can fail, so the own page is tried once per set-up,
  // even when it is left out.
  setup.own_page_added = true;
  const CJuxObject object = CJuxObject::FromValue(setup.owner.Scalar());
  const CJuxValue attributes = object.GetAttribute(setup.transaction, *JuxRef_searchattributes());
  const CJuxValue own = object.GetAttributeValue(setup.transaction, *JuxRef_searchownpage(), 0);
  // The page is left out when the object has no such attributes and its value says false outright;
  // with a missing value the page is still made.
  if (attributes.GetValueCount() == 0 && JuxLib::HasValue(own) && !own.ToBoolean()) return S_OK;
  std::unique_ptr<Page> page(new Page(false, CJuxValue()));
  if (page == nullptr) return E_OUTOFMEMORY;
  page->form = object;
  HRESULT hr =
      page->caption.SetLiteral(JuxLib::CJuxString::ToAnsiStr(object.GetName(setup.transaction)));
  if (HasExploreOption(setup, kOwnPageIconOption))
    page->icon = JuxTools::GetObjectIcon(setup.transaction, object);
  // The reference stays valid after the move, because the view then owns the same page object.
  Page& built = *page;
  if (const HRESULT given = GiveToView(view, std::move(page), false); FAILED(given)) return given;
  // A caption failure is reported after the page has gone to the view, so the page stays there
  // without its item.
  if (FAILED(hr)) return hr;
  Item* item = AppendPageItem(built);
  if (item == nullptr) return E_OUTOFMEMORY;
  hr = SetupAttributeItem(setup, *item, object, *JuxRef_ownpageattribute(), setup.editable_items,
                          options);
  if (SUCCEEDED(hr)) {
    item->identifier = WytGuiBase::AnsiStr(JuxStringRef_StrOwnPageItem()->GetChars());
    item->control_id_prefix = item->identifier;
  }
  return hr;
}

// A form without an options object gives an empty list, which then serves as the default options
// of its pages.
CJuxValueArray ExploreFormOptions(const ViewSetup& setup, const CJuxObject& form) {
  const CJuxObject options = CJuxObject::FromValue(
      form.GetAttributeValue(setup.transaction, *JuxRef_entryoptionsobject(), 0));
  if (!JuxLib::HasValue(options)) return CJuxValueArray();
  return ObjectGetEnumList_entryoptions(options, setup.transaction);
}

// Pages without entries do not count towards the limit: with a limit of 3 and four records, one of
// them empty, the count is 3 and the limit is reached. Without collected pages or without a limit
// the answer is false.
bool ReachedMaxPages(const ViewSetup& setup, const CJuxValue& max_pages) {
  return setup.pages != nullptr && JuxLib::HasValue(max_pages) &&
         static_cast<std::int64_t>(CountPagesWithEntries(setup)) >= max_pages.ToInteger();
}

// One walk over the page forms of one explore form.
class ExploreWalk {
 public:
  // Whether pages are held back is fixed for the whole walk by the class of the object being
  // built; placeholder B can still end the holding part way.
  ExploreWalk(ViewSetup& setup, AppView& view, ExploreFormCall& call)
      : setup_(setup),
        view_(view),
        call_(call),
        hold_(call.build.object.HasClass(*JuxRef_HeldPagesObject()).ToBoolean()) {}

  HRESULT Run(const CJuxValueArray& forms);

 private:
  bool Holding() const { return hold_ && !setup_.placeholder_b_done; }
  // Held pages are not in the view yet, so HasFormPage cannot find them and a form listed twice
  // would be built twice without this check.
  bool IsHeld(const CJuxObject& form) const {
    for (const std::unique_ptr<Page>& page : held_) {
      if (CJuxObject::FromValue(page->form) == form) return true;
    }
    return false;
  }
  HRESULT BuildPage(const CJuxObject& form, bool main_page);

  ViewSetup& setup_;
  AppView& view_;
  ExploreFormCall& call_;
  const bool hold_;
  HeldPages held_;
};

// Takes the forms in their listed order. The two placeholder objects are recognised first, as they
// mark a spot and have no page of their own; a form that already has a page is skipped, and the
// others are built.
HRESULT ExploreWalk::Run(const CJuxValueArray& forms) {
  HRESULT result = S_OK;
  for (std::uint32_t n = 0; n < forms.GetCount() && SUCCEEDED(result); ++n) {
    const CJuxObject form = CJuxObject::FromValue(forms[n]);
    // Read before BuildPage adds the page, which would make the view non-empty.
    const bool main_page = view_.pages.GetCount() == 0;
    if (form == *JuxRef_EditCallTarget()) {
      if (!setup_.placeholder_a_done) result = PlaceOtherPages(setup_, view_, held_, Holding());
      continue;
    }
    if (form == *JuxRef_InheritedPagesPlaceholder()) {
      result = PlaceHeldPages(setup_, view_, held_);
      continue;
    }
    if (HasFormPage(view_.pages, form) || IsHeld(form)) continue;
    result = BuildPage(form, main_page);
    // While pages are collected under a limit, the failure of one page is dropped and the walk
    // goes on. The limit is tested after a build, so even a limit of 0 lets one page through.
    if (setup_.pages != nullptr && JuxLib::HasValue(call_.max_pages)) {
      result = S_OK;
      if (ReachedMaxPages(setup_, call_.max_pages)) break;
    }
  }
  // Held pages built before a failure stay in the view too, but only
  // a whole walk leaves them to a later placeholder B.
  if (!Holding()) return result;
  const HRESULT released = ReleaseHeld(setup_, view_, held_, SUCCEEDED(result));
  // The walk's own failure takes precedence over one from releasing the held pages.
  return FAILED(result) ? result : released;
}

HRESULT ExploreWalk::BuildPage(const CJuxObject& form, bool main_page) {
  const CJuxValue kind = form.GetAttributeValue(setup_.transaction, *JuxRef_formpagekind(), 0);
  const bool has_kind = JuxLib::HasValue(kind);
  // A form of another kind, or of none, is passed over with success and leaves `call_.built` as it
  // was.
  if (call_.only_kind4 && !(has_kind && kind.ToInteger() == kFloatingFormKind)) return S_OK;
  std::unique_ptr<Page> page(new Page(false, kind));
  if (page == nullptr) return E_OUTOFMEMORY;
  Page& built = *page;
  if (has_kind && kind.ToInteger() == kLeadingPageKind) {
    // A leading page goes to the view even while others are held back. Each one is put before the
    // last, so leading forms L1 and L2 end up as L2, L1.
    if (const HRESULT hr = GiveToView(view_, std::move(page), true); FAILED(hr)) return hr;
  } else if (Holding()) {
    try {
      held_.push_back(std::move(page));
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  } else if (const HRESULT hr = GiveToView(view_, std::move(page), false); FAILED(hr)) {
    return hr;
  }
  FormPageBuild& build = call_.build;
  // One build record serves all pages of the walk; the form and the main page mark are replaced
  // for each, and the other fields carry over.
  build.form = form;
  build.main_page = main_page;
  // Set before the page is filled, so it means that a page was placed, even if BuildFormPage then
  // fails.
  call_.built = true;
  return BuildFormPage(setup_, built, build);
}

}  // namespace

// The filter works on a local list against the set-up's owner, so `forms` is left unchanged when
// the filter fails.
HRESULT GetObjectForms(ViewSetup& setup, const CJuxObject& form, CJuxValueArray& forms,
                       bool check_display) {
  CJuxValue listed = form.GetAttribute(setup.transaction, *JuxRef_pageforms());
  HRESULT hr = FilterObjectsWithGuards(setup, setup.owner, listed, check_display);
  if (SUCCEEDED(hr)) hr = forms.Assign(listed);
  return hr;
}

// Counts collected records, not pages in the view; a record without form entries is left out, and
// so is a page that has no record.
std::uint32_t CountPagesWithEntries(const ViewSetup& setup) {
  if (setup.pages == nullptr) return 0;
  std::uint32_t count = 0;
  for (std::uint32_t i = 0; i < setup.pages->GetCount(); ++i) {
    const CJuxAggregate record = CJuxAggregate::FromValue((*setup.pages)[i]);
    if (record.GetAttribute(*JuxRef_formentries()).GetValueCount() != 0) ++count;
  }
  return count;
}

// The answers in `call` are filled in before the first step that can fail, so the caller can read
// them after an error. Without a form they are all false, with no skip target, and at most the own
// page is added.
HRESULT BuildExploreFormPages(ViewSetup& setup, AppView& view, ExploreFormCall& call) {
  const CJuxObject& form = call.explore_form;
  const bool has_form = JuxLib::HasValue(form);
  call.built = false;
  call.item_tree = has_form && setup.allow_item_tree &&
                   ObjectGetBoolean_formitemtree(form, setup.transaction).ToBoolean();
  call.go_on = has_form && ObjectGetBoolean_formcontinue(form, setup.transaction).ToBoolean();
  call.skip_target = has_form
                         ? form.GetAttributeValue(setup.transaction, *JuxRef_formskiptarget(), 0)
                         : CJuxValue();
  const CJuxValueArray options = has_form ? ExploreFormOptions(setup, form) : CJuxValueArray();
  call.build.default_options = options;
  HRESULT result = S_OK;
  // The own page comes before the form's pages, so when it is added the view is no longer empty
  // and none of those pages becomes the main page.
  if ((setup.flags & kOwnPageFlag) != 0 && !setup.own_page_added) {
    result = AddOwnPage(setup, view, options);
    if (!has_form) return result;
  }
  if (!has_form) return result;
  CJuxValueArray forms;
  if (const HRESULT hr = GetObjectForms(setup, form, forms, (setup.flags & kCheckDisplayFlag) != 0);
      FAILED(hr)) {
    return hr;
  }
  ExploreWalk walk(setup, view, call);
  result = walk.Run(forms);
  // The first explore form that places a page and has view objects supplies them, since a filled
  // list is not replaced. The status of the walk is not asked, so this also happens after a page
  // failed.
  if (call.built && HasExploreOption(setup, kViewObjectsOption) &&
      (setup.flags & kViewObjectsFlag) != 0 && view.view_objects.GetCount() == 0) {
    view.view_objects =
        CJuxValueArray::FromValue(form.GetAttribute(setup.transaction, *JuxRef_formviewobjects()));
  }
  return result;
}
