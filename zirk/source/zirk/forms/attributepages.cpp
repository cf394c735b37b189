/*
 * Turns a list of attribute definitions into view pages in one pass: each attribute is filtered,
 * noted as placed, given a page if one is due, and then given an item on it. The list in
 * build.shown is both the filter's memory and a result, so attributes placed by earlier calls with
 * the same build are skipped by later ones. Page records are collected only after the pass, once
 * the items exist.
 */
#include "forms/attributepages.h"

#include "forms/attributeitem.h"
#include "forms/formpage.h"
#include "h/juxrefs.h"
#include "juxlib/juxtools.h"
#include "juxlib/juxtoolsclasses.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"
#include "viewtree/viewsetup.h"
#include "wytgui/fmtargs.h"

#include <memory>
#include <new>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

constexpr std::uint32_t kPagePerAttributeFlag = 0x1;
constexpr std::uint32_t kCommonViewPageFlag = 0x2;
constexpr std::uint32_t kLocateViewFlag = 0x8;
constexpr std::uint32_t kNoIconsViewFlag = 0x40;
constexpr std::int64_t kObjectIconsOption = 3;

AnsiStr ObjectText(const ViewSetup& setup, const CJuxObject& object, const CJuxObject& attribute) {
  return CJuxString::ToAnsiStr(object.GetStr(setup.transaction, attribute));
}

// The tests are cumulative: an attribute must pass the one for each flag that is set as well as
// the visibility test. With flags 0x1 and 0x8 together, for example, it must be a multi-valued
// object attribute and also locatable.
bool TakesAttribute(const ViewSetup& setup, const CJuxValueArray& placed,
                    const CJuxObject& attribute) {
  const JuxLib::CJuxTransaction& transaction = setup.transaction;
  if (JuxLib::ValueArrayFindObject(placed, attribute, 0) != JuxLib::kNotFound) return false;
  if ((setup.flags & kPagePerAttributeFlag) != 0 &&
      !(JuxTools::IsMultipleAttribute(transaction, attribute) &&
        attribute.HasClass(*JuxRef_ObjectAttribute()).ToBoolean())) {
    return false;
  }
  if ((setup.flags & kCommonViewPageFlag) != 0 &&
      !IsMultipleAttributeAllowed(transaction, attribute)) {
    return false;
  }
  if ((setup.flags & kLocateViewFlag) != 0 &&
      !JuxTools::IsLocateAttribute(transaction, attribute)) {
    return false;
  }
  if (!JuxTools::IsVisibleAttribute(transaction, attribute)) return false;
  return !setup.search_view || JuxTools::IsSearchableAttribute(transaction, attribute);
}

// The attribute's icon, or the object's when the attribute shows the icon
// of its class.
CJuxValue PageIcon(const ViewSetup& setup, const CJuxObject& object, const CJuxObject& attribute) {
  const CJuxValue own = attribute.GetAttributeValue(setup.transaction, *JuxRef_objicon(), 0);
  const CJuxObject class_icon = ObjectGetObject_classicon(attribute.GetClass(), setup.transaction);
  // An attribute without an icon keeps its empty value; testing for a value first stops it from
  // matching a class that has no icon either.
  if (JuxLib::HasValue(own) && CJuxObject::FromValue(own.Scalar()) == class_icon) {
    return object.GetAttributeValue(setup.transaction, *JuxRef_objicon(), 0);
  }
  return own;
}

HRESULT AppendAttributePage(ViewSetup& setup, AppView& view, const CJuxObject& object,
                            const CJuxObject& attribute, bool caption_from_object, Page*& page) {
  auto made = std::make_unique<Page>(false, CJuxValue());
  // The view's list takes the raw pointer while made still owns the page, so a failed append frees
  // it; ownership is released only once the list holds it.
  if (!view.pages.Append(made.get())) return E_OUTOFMEMORY;
  page = made.release();
  page->page_object = object;
  // The context may be null here, so it is tested before its dispatcher option is asked for.
  if ((setup.flags & kNoIconsViewFlag) == 0 && setup.context != nullptr &&
      setup.context->HasDispatcherOption(kObjectIconsOption)) {
    page->icon = PageIcon(setup, object, attribute);
  }
  return GetAttributePageCaption(setup, object, attribute, caption_from_object, page->caption);
}

}  // namespace

HRESULT GetAttributePageCaption(const ViewSetup& setup, const CJuxObject& object,
                                const CJuxObject& attribute, bool caption_from_object,
                                HtmlTemplate& caption) {
  if ((setup.flags & kPagePerAttributeFlag) != 0) {
    return caption.Parse(CJuxString::ToAnsiStr(attribute.GetName(setup.transaction)));
  }
  if (!caption_from_object)
    return caption.SetLiteral(ObjectText(setup, object, *JuxRef_objcaption()));
  AnsiStr text = ObjectText(setup, object, *JuxRef_objecttitle());
  if (text.IsEmpty()) {
    const AnsiStr own = ObjectText(setup, object, *JuxRef_objcaption());
    text = AnsiStr(WytGuiBase::FmtArgs(JuxStringRef_StrAttributesOf()->GetChars(), {own.View()}));
  }
  return caption.SetLiteral(text);
}

HRESULT BuildAttributePages(ViewSetup& setup, AppView& view, const CJuxObject& object,
                            bool caption_from_object, const CJuxValueArray& attributes,
                            FormPageBuild& build, bool& built) {
  // An alias, not a copy: an attribute appended below is seen by TakesAttribute on the next round,
  // so one listed twice gets a single item.
  CJuxValueArray& placed = build.shown;
  CJuxValueArray entries;
  Page* page = nullptr;
  const bool held = object.HasClass(*JuxRef_HeldPagesObject()).ToBoolean();
  HRESULT result = S_OK;
  for (std::uint32_t i = 0; i < attributes.GetCount() && SUCCEEDED(result); ++i) {
    const CJuxObject attribute = CJuxObject::FromValue(attributes[i]);
    if (!TakesAttribute(setup, placed, attribute)) continue;
    // Noted before the template check, because the list must grow even when no pages may be built.
    // A failed append also leaves through the continue, and the loop condition then ends the pass.
    result = placed.Append(attribute);
    if (FAILED(result) || !setup.allow_form_template) continue;
    // Three accepted attributes give one page with three items, or with view flag 0x1 three pages
    // with one item each. The shared page is made at the first accepted attribute, so a list with
    // none accepted makes no page.
    if (page == nullptr || (setup.flags & kPagePerAttributeFlag) != 0) {
      result = AppendAttributePage(setup, view, object, attribute, caption_from_object, page);
      built = true;
      if (FAILED(result)) break;
    }
    if (setup.pages != nullptr) {
      result = AppendFormEntry(entries, attribute, CJuxValueArray());
      if (FAILED(result)) break;
    }
    Item* item = AppendPageItem(*page);
    if (item == nullptr) return E_OUTOFMEMORY;
    result =
        SetupAttributeItem(setup, *item, object, attribute, setup.editable_items, CJuxValueArray());
    // Runs before the loop looks at the item's result, so a page is held even when its last item
    // failed to set up. Three items on one page put the same pointer in the list three times.
    if (held) {
      // Growing the vector can throw, while callers of this function expect an HRESULT.
      try {
        setup.held_pages.push_back(page);
      } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
      }
    }
  }
  // page is still null when no attribute was accepted or templates are not allowed; there is then
  // nothing to record.
  if (setup.pages != nullptr && page != nullptr && SUCCEEDED(result)) {
    result = CollectPageAttributes(setup, *page, object, build, entries, CJuxValueArray());
  }
  return result;
}
