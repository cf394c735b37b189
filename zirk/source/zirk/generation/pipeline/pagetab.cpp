#include "generation/pipeline/pagetab.h"

#include "generation/pagesupport/documentwritercalls.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxtools.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewtemplatecontext.h"
#include "viewtree/evaluation/controlscope.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempredicates.h"
#include "viewtree/item/scopeoperations.h"
#include "viewtree/setup/templatetext.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"
#include "viewtree/tree/templatebranchwriter.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

// The focus value of the context as an integer, -1 without one; the value is
// consumed.
std::int32_t TakeFocusValue(ViewProcessContext& context) {
  const CJuxValue focus = std::exchange(context.focus_value, CJuxValue());
  return JuxLib::HasValue(focus) ? static_cast<std::int32_t>(focus.ToInteger()) : -1;
}

void SetNumbers(PageHeaderArguments& header, std::initializer_list<std::int32_t> numbers) {
  std::copy(numbers.begin(), numbers.end(), header.numbers);
}

// The page's caption as the header shows it: the zoom attribute's name while
// the request zooms in, dropped when it repeats the view caption or the page
// object's reference.
AnsiStr HeaderCaption(AppView& view, ViewProcessContext& context, const Page& page,
                      const AnsiStr& page_caption) {
  AnsiStr caption = page_caption;
  const bool zooms = (view.options & 0x80) != 0 && JuxLib::HasValue(context.zoom_attribute) &&
                     (JuxTools::IsMultipleAttribute(context.transaction, context.zoom_attribute) ||
                      context.zoom_found);
  if (zooms || JuxLib::HasValue(context.zoom_target)) {
    caption = AnsiStr(JuxLib::CJuxObject::FromValue(context.zoom_attribute)
                          .GetName(context.transaction)
                          .GetChars());
  }
  const AnsiStr view_caption = view.GetCaptionText(context);
  const AnsiStr reference(
      JuxLib::CJuxObject::FromValue(page.page_object).GetName(context.transaction).GetChars());
  if (caption == view_caption || caption == reference) return AnsiStr();
  return caption;
}

// Writes the open page's dashboard branch inside the page control's scope
// once its controls are written; `result` when there is none to write.
HRESULT WriteDashboardBranch(AppView& view, ViewProcessContext& context, Page& page,
                             HRESULT result) {
  TemplateText branch;
  AnsiStr command;
  ComposeDashboardBranch(page, branch, context, command);
  if (!branch.HasContent() || FAILED(result)) return result;
  const HRESULT hr = WriteTemplateBranch(view, context, branch, "", BranchArguments{},
                                         command.GetChars(), true, true);
  DropResult("detaching the dashboard branch's control", view.DetachControl(&context));
  return hr;
}

AnsiStr Render(HtmlTemplate& entries, const ViewProcessContext& context) {
  AnsiStr text;
  // A text that does not render is shown as far as it rendered.
  DropResult("rendering a page text",
             entries.RenderEntriesToText(ViewTemplateContext(context), text));
  return text;
}

HRESULT PushPagePosition(ViewProcessContext& context, const PagePosition& position) {
  return PushPathIndex(context, position.depth, position.index, nullptr);
}

}  // namespace

HRESULT WritePageTab(AppView& view, ViewProcessContext& context, const PagePosition& position,
                     Page& page, bool hidden_mode, bool open, std::int32_t visible_count, bool edit,
                     bool context_kind) {
  const std::int64_t first = EvaluatePageEnumeration(page, page.expression8237, context);
  const std::int64_t second = EvaluatePageEnumeration(page, page.expression8238, context);
  const Item* current = view.SelectCurrentItem(&page.items, !open, hidden_mode);
  const CJuxValue current_object = current != nullptr ? current->object : CJuxValue();
  const AnsiStr full_caption = page.caption_fixed ? AnsiStr() : Render(page.caption, context);
  const AnsiStr caption = HeaderCaption(view, context, page, full_caption);
  const AnsiStr help = Render(page.help, context);
  AnsiStr link_text;
  CJuxValue page_value;
  if (!context.first_page) {
    link_text = GetPageLinkText(page, context);
    page_value = page.page_value;
  }
  const AnsiStr address = GetPageTargetAddress(page);
  PageHeaderArguments header;
  header.first = &page.page_object;
  header.second = &current_object;
  header.third = &page_value;
  header.first_text = caption.GetChars();
  header.second_text = full_caption.GetChars();
  header.third_text = address.GetChars();
  header.fourth_text = help.GetChars();
  SetNumbers(header, {static_cast<std::int32_t>(position.index), visible_count, 0, open ? 1 : 0,
                      static_cast<std::int32_t>(first), static_cast<std::int32_t>(second),
                      page.display ? 1 : 0});
  HRESULT hr = InvokeWritePageHeader(view.document, context, header);
  if (SUCCEEDED(hr)) hr = PushPagePosition(context, position);
  if (SUCCEEDED(hr) && open) {
    if (!hidden_mode || link_text.IsEmpty()) {
      hr = page.WriteItems(context, view.flat_view, edit, context_kind, nullptr, nullptr);
    }
    hr = WriteDashboardBranch(view, context, page, hr);
  }
  const HRESULT ended = InvokeSetAltText(view.document, context, 0, open ? 1 : 0,
                                         TakeFocusValue(context), link_text.GetChars());
  return FAILED(hr) ? hr : FAILED(ended) ? ended : hr;
}

HRESULT WriteValuePage(AppView& view, ViewProcessContext& context, const PagePosition& position,
                       Page& page, bool edit, bool context_kind) {
  const Item* item = page.items.CountActiveItems() == 1 ? page.items.GetFocusItem() : nullptr;
  if (item == nullptr && (view.options & AppView::kOnlyActiveItemFocus) != 0) {
    item = page.items.FindOnlyActiveItem();
  }
  const CJuxValue item_object = item != nullptr ? item->object : CJuxValue();
  const AnsiStr item_text = item == nullptr                     ? AnsiStr()
                            : !item->alternative_name.IsEmpty() ? item->alternative_name
                                                                : item->name;
  const auto decision = static_cast<std::int32_t>(page.decision.ToInteger());
  PageHeaderArguments header;
  header.first = &page.page_object;
  header.second = &item_object;
  header.third = &page.page_value;
  header.first_text = item_text.GetChars();
  SetNumbers(header, {static_cast<std::int32_t>(position.index), 1, decision, 1, 0, 0,
                      page.display ? 1 : 0});
  HRESULT hr = InvokeWritePageHeader(view.document, context, header);
  if (SUCCEEDED(hr)) hr = PushPagePosition(context, position);
  if (SUCCEEDED(hr))
    hr = page.WriteItems(context, view.flat_view, edit, context_kind, nullptr, nullptr);
  const HRESULT ended = InvokeSetAltText(view.document, context, decision, 1, -1, "");
  return FAILED(hr) ? hr : FAILED(ended) ? ended : hr;
}

std::int64_t EvaluatePageEnumeration(const Page& page, const JuxLib::CJuxExpression& expression,
                                     ViewProcessContext& context) {
  if (expression.GetImp() == nullptr || FAILED(expression.GetStatus())) return 0;
  CJuxValue scope;
  const CJuxValue built =
      BuildControlScope(context, scope, nullptr, page.page_object, CJuxValue(), CJuxValue(), {});
  if (!JuxLib::HasValue(built)) return 0;
  const bool own_variables =
      JuxLib::CJuxDictionary::FromValue(context.variables).GetEntryCount() > 0;
  const CJuxValue result = EvaluateInControlScope(context, expression, built,
                                                  own_variables ? context.variables : context.scope,
                                                  context.object, CJuxValue());
  return JuxLib::HasValue(result) ? result.ToInteger() : 0;
}

AnsiStr GetPageTargetAddress(const Page& page) {
  if (!JuxLib::HasValue(page.target_object)) return AnsiStr();
  return AnsiStr(JuxLib::CJuxObject::FromValue(page.target_object).GetAddress().GetChars());
}

AnsiStr GetPageLinkText(const Page& page, const ViewProcessContext& context) {
  const JuxLib::CJuxObject link = JuxLib::CJuxObject::FromValue(page.link_object);
  if (!JuxLib::HasValue(link) || !link.HasClass(*JuxRef_StringObject()).ToBoolean()) {
    return AnsiStr();
  }
  return AnsiStr(link.GetStr(context.transaction, *JuxRef_objnames()).GetChars());
}

void ComposeDashboardBranch(Page& page, TemplateText& branch, ViewProcessContext& context,
                            AnsiStr& command) {
  branch = TemplateText();
  command = AnsiStr();
  if (!IsPageOrControlIdPrefixed(context)) return;
  branch.caption = AnsiStr(JuxStringRef_StrDashboardZoom()->GetChars());
  const Item* focus = page.items.GetFocusItem();
  if (focus != nullptr && focus->IsWritable() && (focus->candidate || focus->unique)) {
    command = AnsiStr("DASHBOARD_ZOOMIN");
    return;
  }
  std::string text = "DASHBOARD_AE:";
  if (focus != nullptr && JuxLib::HasValue(focus->object)) {
    // The address text lives as long as its string value: keep the value.
    const JuxLib::CJuxString address = JuxLib::CJuxObject::FromValue(focus->object).GetAddress();
    if (const char* chars = address.GetChars(); chars != nullptr) text += chars;
  }
  command = AnsiStr(text);
}
