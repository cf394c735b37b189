#include "viewtree/lookup/appviewwalks.h"

#include "h/juxrefs.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewtemplatecontext.h"
#include "viewtree/lookup/contextobjectkind.h"
#include "viewtree/records/pageobject.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// A failure is kept; later pages only fill in a success.
void Keep(HRESULT& result, HRESULT status) {
  if (SUCCEEDED(result) && FAILED(status)) result = status;
}

// The caption rendered for the context, appended as a string (the empty
// string when it renders empty).
HRESULT AppendCaption(HtmlTemplate& caption, const ViewProcessContext& context,
                      CJuxValueArray& texts) {
  WytGuiBase::AnsiStr rendered;
  if (const HRESULT hr = caption.RenderEntriesToText(ViewTemplateContext(context), rendered);
      FAILED(hr)) {
    return hr;
  }
  return texts.Append(JuxLib::CJuxString::FromCStr(rendered.GetChars()));
}

bool IsSpecialFormPage(const Page& page, const CJuxValue& object) {
  const JuxLib::CJuxObject page_object = JuxLib::CJuxObject::FromValue(page.page_object);
  return JuxLib::HasValue(page_object) &&
         page_object.HasClass(*JuxRef_SpecialFormPage()).ToBoolean() &&
         page_object == JuxLib::CJuxObject::FromValue(object);
}

}  // namespace

HRESULT GetAppViewOpenPages(ViewProcessContext& context, CJuxValueArray& objects,
                            CJuxValueArray& captions, CJuxValue& current) {
  if (context.app_view == nullptr) return E_UNEXPECTED;
  AppView& view = *context.app_view;
  const bool mode = ResolveContextObjectKind(view, context);
  HRESULT result = S_OK;
  for (auto* node = view.pages.GetHead(); node != nullptr; node = node->next) {
    Page& page = *node->element;
    if (!page.key_text.IsEmpty()) continue;
    const HRESULT shown = page.CheckVisible(context, false, mode, false, false);
    Keep(result, shown);
    if (shown != S_OK) continue;
    if (IsFormPage(page.page_object)) Keep(result, objects.Append(page.page_object));
    Keep(result, AppendCaption(page.caption, context, captions));
  }
  current = view.current_page;
  return result;
}

HRESULT GetAppViewPageEntries(ViewProcessContext& context, const CJuxValue& object,
                              CJuxValueArray& values, CJuxValueArray& texts) {
  if (context.app_view == nullptr) return E_UNEXPECTED;
  if (!JuxLib::HasValue(object)) return S_OK;
  for (auto* node = context.app_view->pages.GetHead(); node != nullptr; node = node->next) {
    Page& page = *node->element;
    if (!IsSpecialFormPage(page, object)) continue;
    HRESULT result = S_OK;
    for (PageEntry& entry : page.entries) {
      Keep(result, values.Append(entry.value));
      Keep(result, AppendCaption(entry.caption, context, texts));
    }
    return result;
  }
  return S_OK;
}
