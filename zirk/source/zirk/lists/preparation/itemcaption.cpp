// An item's caption rendered again for the request from its template.
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewtemplatecontext.h"
#include "viewtree/item/item.h"

HRESULT Item::RenderCaption(const ViewProcessContext& context,
                            const WytGuiBase::AnsiStr& template_text) {
  if (template_text.IsEmpty()) return S_OK;
  HRESULT result = caption_parts.ParseText(template_text);
  WytGuiBase::AnsiStr rendered;
  if (SUCCEEDED(result)) {
    result = caption_parts.RenderEntriesToText(ViewTemplateContext(context), rendered);
  }
  if (!rendered.IsEmpty()) caption = rendered;
  return result;
}
