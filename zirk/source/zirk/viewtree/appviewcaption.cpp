#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewtemplatecontext.h"
#include "viewtree/appview.h"

WytGuiBase::AnsiStr AppView::GetCaptionText(const ViewProcessContext& context) {
  if (context.outer != nullptr) return WytGuiBase::AnsiStr();
  if (!caption_rendered) {
    // A failed rendering keeps the text it had; it is not tried again.
    caption_template.RenderEntriesToText(ViewTemplateContext(context), caption_text);
    caption_rendered = true;
  }
  return caption_text;
}
