#include "h/droppedresult.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewtemplatecontext.h"
#include "viewtree/tree/appview.h"

HRESULT AppView::RenderCaption(const ViewProcessContext& context) {
  if (context.outer != nullptr || caption_rendered) return S_OK;
  // A failed rendering keeps the text it had; it is not tried again.
  caption_rendered = true;
  return caption_template.RenderEntriesToText(ViewTemplateContext(context), caption_text);
}

WytGuiBase::AnsiStr AppView::GetCaptionText(const ViewProcessContext& context) {
  if (context.outer != nullptr) return WytGuiBase::AnsiStr();
  DropResult("rendering the view caption", RenderCaption(context));
  return caption_text;
}
