// The form views of a value form: kept while their guards hold, replaced in
// place when one changed.
#include "viewtree/lists/formviews.h"

#include "viewtree/item/item.h"

#include <new>

namespace {

HRESULT CheckEach(const GuardList& guards, ViewProcessContext& context, Item& item) {
  for (std::uint32_t i = 0; i < guards.Count(); ++i) {
    const HRESULT answer = guards.At(i)->Check(context, &item);
    if (answer != S_OK) return answer;
  }
  return S_OK;
}

std::unique_ptr<FormView> MakeFormView(const JuxLib::CJuxValue& object) {
  std::unique_ptr<FormView> view(new (std::nothrow) FormView);
  if (view != nullptr) view->object = object;
  return view;
}

}  // namespace

HRESULT RevalidateGuards(const FormView& view, ViewProcessContext& context, Item& item) {
  const HRESULT passed = CheckEach(view.passed, context, item);
  if (passed != S_OK) return passed;
  return CheckEach(view.failed, context, item);
}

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
      cached = std::move(fresh);
    }
    used = cached.get();
    return S_OK;
  }
  std::unique_ptr<FormView> fresh = MakeFormView(object);
  if (fresh == nullptr) return E_OUTOFMEMORY;
  used = fresh.get();
  views.push_back(std::move(fresh));
  return S_OK;
}
