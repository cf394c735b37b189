// The form views of a value form: kept while their guards hold, replaced in
// place when one changed.
#include "viewtree/lists/formviews.h"

#include "h/droppedresult.h"
#include "lists/loading/currentobjectscope.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/controldefinitions/controldefinitionqueue.h"
#include "viewtree/guards/listviewguard.h"
#include "viewtree/item/item.h"
#include "viewtree/setup/controldefinition.h"

#include <memory>
#include <new>

namespace {

// The first answer other than S_OK ends the walk and is returned as it is, so a changed guard
// (S_FALSE) stays distinct from a failed check; an empty list answers S_OK.
HRESULT CheckEach(const GuardList& guards, ViewProcessContext& context, Item& item) {
  for (std::uint32_t i = 0; i < guards.Count(); ++i) {
    const HRESULT answer = guards.At(i)->Check(context, &item);
    if (answer != S_OK) return answer;
  }
  return S_OK;
}

// Gives null when the allocation fails; the callers turn that into E_OUTOFMEMORY.
std::unique_ptr<FormView> MakeFormView(const JuxLib::CJuxValue& object) {
  std::unique_ptr<FormView> view(new (std::nothrow) FormView);
  if (view != nullptr) view->object = object;
  return view;
}

// Stored flag bit 48: the item shows the object of its form view itself.
constexpr std::uint64_t kFormViewItemFlag = std::uint64_t{1} << 48;
// The use a sub-item's list view serves.
constexpr std::int64_t kListViewUse = 2;

bool HasListView(const Item& item) {
  for (auto* node = item.control_definitions.GetHead(); node != nullptr; node = node->next) {
    if (node->element->prog_id.View() == kListViewWriterProgId) return true;
  }
  return false;
}

// A sub-item shows its value through a list view of its own.
void QueueListView(Item& sub_item) {
  auto definition = std::make_unique<ControlDefinition>();
  definition->prog_id = WytGuiBase::AnsiStr(kListViewWriterProgId);
  // A failed append is dropped, so the list view is queued even without its use option.
  DropResult("a sub-item's list view use",
             definition->options.Append(JuxLib::CJuxInteger::FromInt64(kListViewUse)));
  QueueControlEntry(sub_item.control_writer, sub_item.control_definitions, std::move(definition),
                    false);
}

// Marks each sub-item of `view` as showing its object itself or not, and
// notes its attribute once in `attributes` when given.
HRESULT MarkSubItems(FormView& view, const ValueFormRequest& request, bool same_object) {
  for (auto* node = view.items.GetHead(); node != nullptr; node = node->next) {
    Item& sub_item = *node->element;
    sub_item.same_object = same_object;
    if (request.attributes == nullptr) continue;
    const JuxLib::CJuxValue attribute = sub_item.definition;
    // The search keeps the array free of duplicates across sub-items and across calls that share
    // it.
    if (JuxLib::ValueArrayFindObject(*request.attributes, attribute, 0) != JuxLib::kNotFound) {
      continue;
    }
    if (const HRESULT hr = request.attributes->Append(attribute); FAILED(hr)) return hr;
  }
  return S_OK;
}

// PrepareValueForm takes a view without guards as not yet built, which is the state MakeFormView
// leaves it in.
bool HoldsGuards(const FormView& view) {
  return view.passed.Count() != 0 || view.failed.Count() != 0;
}

}  // namespace

// The `failed` list is asked only when all of `passed` answered S_OK. Guards in either list answer
// S_OK while their recorded outcome stands, so S_OK here means the view can be kept.
HRESULT RevalidateGuards(const FormView& view, ViewProcessContext& context, Item& item) {
  const HRESULT passed = CheckEach(view.passed, context, item);
  if (passed != S_OK) return passed;
  return CheckEach(view.failed, context, item);
}

// On success `used` points at a view that `views` owns; on a failed result it is null and no view
// was replaced or added.
HRESULT TakeFormView(FormViews& views, const JuxLib::CJuxValue& object, ViewProcessContext& context,
                     Item& item, FormView*& used) {
  used = nullptr;
  for (std::unique_ptr<FormView>& cached : views) {
    if (!(cached->object == object)) continue;
    const HRESULT answer = RevalidateGuards(*cached, context, item);
    if (FAILED(answer)) return answer;
    if (answer == S_FALSE) {
      std::unique_ptr<FormView> fresh = MakeFormView(object);
      if (fresh == nullptr) return E_OUTOFMEMORY;
      // Assigning through the reference keeps the view's position and destroys the old view, so
      // pointers taken to it earlier are no longer valid.
      cached = std::move(fresh);
    }
    used = cached.get();
    return S_OK;
  }
  std::unique_ptr<FormView> fresh = MakeFormView(object);
  if (fresh == nullptr) return E_OUTOFMEMORY;
  // Read before the move below empties `fresh`.
  used = fresh.get();
  views.push_back(std::move(fresh));
  return S_OK;
}

HRESULT PrepareValueForm(Item& item, ViewProcessContext& context, const ValueFormRequest& request,
                         FormView*& slot) {
  CurrentObjectScope current(context, request.parent);
  slot = nullptr;
  if (request.reuse) {
    if (const HRESULT hr = TakeFormView(item.form_views, request.object, context, item, slot);
        FAILED(hr)) {
      return hr;
    }
  } else {
    std::unique_ptr<FormView> fresh = MakeFormView(request.object);
    if (fresh == nullptr) return E_OUTOFMEMORY;
    slot = fresh.get();
    item.form_views.push_back(std::move(fresh));
  }
  FormView& view = *slot;
  // An object without a value, or a view without guards, goes on to the build even under reuse.
  if (JuxLib::HasValue(request.object) && request.reuse && HoldsGuards(view)) {
    return MarkSubItems(view, request, request.parent == request.object);
  }
  // The guard ties the view to the item's value: a view built for "x" is replaced when it is asked
  // for again with "y".
  if (!item.value_form) {
    if (const HRESULT hr = view.passed.Add<CheckListViewGuard>(item.value); FAILED(hr)) return hr;
  } else if (!JuxLib::HasValue(context.object)) {
    // With an empty parent there is no current object, so the one the scope saved stands in during
    // the build.
    context.object = current.Saved();
  }
  HRESULT result = BuildFormViewItems(context, view, request.build);
  view.object = request.object;
  // The loop leaves `result` alone, so a failed build skips all sub-items and the marking after
  // them.
  for (auto* node = view.items.GetHead(); node != nullptr && SUCCEEDED(result); node = node->next) {
    Item& sub_item = *node->element;
    if (request.list_view && !HasListView(sub_item)) QueueListView(sub_item);
    sub_item.stored_flags |= kFormViewItemFlag;
  }
  if (SUCCEEDED(result)) result = MarkSubItems(view, request, true);
  return result;
}
