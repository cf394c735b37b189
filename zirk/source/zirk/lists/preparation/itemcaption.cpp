// An item's caption and attribute text rendered again for the request from
// their templates.
#include "h/juxrefs.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewtemplatecontext.h"
#include "viewtree/item/item.h"

// An empty template leaves the caption as it was and counts as success.
HRESULT Item::RenderCaption(const ViewProcessContext& context,
                            const WytGuiBase::AnsiStr& template_text) {
  if (template_text.IsEmpty()) return S_OK;
  HRESULT result = caption_parts.ParseText(template_text);
  WytGuiBase::AnsiStr rendered;
  if (SUCCEEDED(result)) {
    result = caption_parts.RenderEntriesToText(ViewTemplateContext(context), rendered);
  }
  // An empty rendering, as after a failed parse, keeps the previous caption instead of blanking
  // it.
  if (!rendered.IsEmpty()) caption = rendered;
  return result;
}

HRESULT Item::RenderAttributeText(const ViewProcessContext& context) {
  if (!JuxLib::HasValue(definition)) return S_OK;
  const WytGuiBase::AnsiStr template_text = JuxLib::CJuxString::ToAnsiStr(
      ObjectGetString_attributetexttemplate(definition, context.transaction));
  if (template_text.IsEmpty()) return S_OK;
  // A failed parse returns before `attribute_text` is touched, so the earlier text stays.
  const HRESULT parsed = attribute_text_parts.ParseText(template_text);
  if (FAILED(parsed)) return parsed;
  // Rendered straight into the member, without the test for an empty text that the caption has.
  return attribute_text_parts.RenderEntriesToText(ViewTemplateContext(context), attribute_text);
}
