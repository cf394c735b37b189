// The pages the user hid. Only form pages without a decision value take part;
// the user never hides every page whose condition holds.
#include "h/droppedresult.h"
#include "juxlib/valueconvert.h"
#include "viewtree/records/pageobject.h"
#include "viewtree/tree/appview.h"

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValueArray;

namespace {

bool TakesPartInHiding(const Page& page) {
  return !JuxLib::HasValue(page.decision) && !page.decision.IsArray();
}

// A page built from a form has no object of its own: the user hides it by
// its form.
const JuxLib::CJuxValue& HiddenAs(const Page& page) {
  return JuxLib::HasValue(page.page_object) ? page.page_object : page.form;
}

}  // namespace

CJuxValueArray AppView::GetHiddenViews(ViewProcessContext& context, std::uint32_t visible_count,
                                       std::uint32_t& count) {
  JuxLib::CJuxValue state_value;
  DropResult("reading the view's state", GetState(&context, &state_value));
  CJuxDictionary state = CJuxDictionary::FromValue(state_value);
  const JuxLib::CJuxValue entry = state.GetEntry("hiddenviews");
  CJuxValueArray hidden;
  for (std::uint32_t i = 0; i < entry.GetValueCount(); ++i) {
    DropResult("listing a hidden view", hidden.Append(JuxLib::GetListElement(entry, i)));
  }
  for (auto* node = pages.GetHead(); node != nullptr; node = node->next) {
    const Page& page = *node->element;
    if (TakesPartInHiding(page) && page.result && !IsFormPage(HiddenAs(page))) {
      DropResult("forgetting the hidden views", state.ClearEntry("hiddenviews"));
      return CJuxValueArray();
    }
  }
  if (hidden.GetCount() < visible_count) {
    for (auto* node = pages.GetHead(); node != nullptr; node = node->next) {
      const Page& page = *node->element;
      if (TakesPartInHiding(page) && !page.result &&
          hidden.Index(HiddenAs(page)) != JuxLib::kNotFound) {
        ++count;
      }
    }
    return hidden;
  }
  std::uint32_t last_hidden = JuxLib::kNotFound;
  for (auto* node = pages.GetHead(); node != nullptr; node = node->next) {
    const Page& page = *node->element;
    if (!TakesPartInHiding(page) || !page.result) continue;
    last_hidden = hidden.Index(HiddenAs(page));
    if (last_hidden == JuxLib::kNotFound) return hidden;
  }
  if (last_hidden != JuxLib::kNotFound) {
    DropResult("showing the last hidden view", hidden.Delete(last_hidden));
    DropResult("keeping the hidden views", state.SetEntry("hiddenviews", hidden));
  }
  return hidden;
}
