// The breadcrumb trail of a page and the page-image switch.
#include "framework/valueoperations.h"
#include "h/contract/engineservices.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "lists/objectactionoptions.h"
#include "pages/pagewriting.h"
#include "pages/xmlpage.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using PageWriting::Page;
using PageWriting::SetOpenAttribute;

namespace {

// The view scope property that switches breadcrumbs on.
constexpr std::int32_t kBreadcrumbProperty = 61;
// The dispatcher option that asks for icons (and page images).
constexpr std::int32_t kBreadcrumbIconOption = 3;

// The boolean flag of view scope property `id`; blank without the context
// service.
// One item of the trail as the engine keeps it.
struct BreadcrumbItem {
  CJuxObject object;
  CJuxObject view;
  CJuxObject context_object;
  CJuxObject attribute;
  CJuxObject form_page;
  CJuxString text;

  explicit BreadcrumbItem(const CJuxAggregate& item)
      : object(AggregateGetObject_startobject(item)),
        view(AggregateGetObject_startview(item)),
        context_object(AggregateGetObject_startcontextobject(item)),
        attribute(AggregateGetObject_startformview(item)),
        form_page(AggregateGetObject_startformpage(item)),
        text(AggregateGetString_entrytext(item)) {}
};

// The caption a view gives a repeated object: a form page's title, else
// the view's name.
CJuxString ViewText(const JuxLib::CJuxTransaction& transaction, const CJuxObject& view) {
  // A form page is asked for its title. An unset view gives an empty text, so no call is made on
  // it.
  if (JuxLib::HasValue(view) && view.HasClass(*JuxRef_FormPage()).ToBoolean()) {
    return ObjectGetString_formtitle(view, transaction);
  }
  return JuxLib::HasValue(view) ? view.GetName(transaction) : CJuxString();
}

// Sets attribute `index` to the address of `object` when it is set and
// nothing failed before.
void SetAddressAttribute(const Page& page, HRESULT& rc, std::uint8_t index,
                         const CJuxObject& object) {
  // Does nothing after an earlier failure, so calls can follow each other without checks and rc
  // keeps the first error.
  if (!JuxLib::HasValue(object) || FAILED(rc)) return;
  const CJuxString address = object.GetAddress();
  rc = SetOpenAttribute(page, index, ElementValue::FromString(address));
}

}  // namespace

HRESULT CXMLPage::WriteBreadCrumb(const JuxLib::CJuxValueArray* entries) {
  if (!PageWriting::HasElementStack(*this)) return E_UNEXPECTED;
  // If the reset fails, the trail is still attempted, but the reset's error is the one returned.
  // Null entries become an empty array, which writes nothing and gives S_OK. The texts are kept as
  // the caller gave them.
  const HRESULT rc = ResetState(0, 0, nullptr, false, true);
  const JuxLib::CJuxValueArray none;
  const HRESULT written = WriteBreadCrumbItems(entries != nullptr ? entries : &none, true);
  return FAILED(rc) ? rc : written;
}

HRESULT CXMLPage::WriteBreadCrumbItems(const CJuxValue* items, bool keep_texts) {
  // Without items, or with the property off, this returns before the breadcrumb attribute is set,
  // so the page is not marked as having a trail.
  if (items == nullptr || items->GetValueCount() == 0 ||
      !GetScopePropertyFlag(kBreadcrumbProperty).ToBoolean()) {
    return S_OK;
  }
  // Set while the page's own element is still the open one; once the loop opens an item,
  // attributes go to that item.
  HRESULT rc = SetOpenAttribute(*this, Page::Attribute::kBreadcrumb, ElementValue::Boolean(true));
  const bool icons = HasDispatcherOption(kBreadcrumbIconOption).ToBoolean();
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  const CJuxString empty_icon = JuxRef_EmptyObject()->GetAddress();
  CJuxObject previous_object;
  CJuxString previous_text;
  const CJuxValue* data = JuxLib::CJuxValueArray::GetData(*items);
  for (std::uint32_t i = 0; i < items->GetValueCount(); ++i) {
    BreadcrumbItem item(CJuxAggregate::FromValue(data[i]));
    CJuxObject target = item.object;
    if (!keep_texts) {
      // The same object twice in a row would repeat its caption, so the second item gets its
      // view's text. With views V1 and V2 of one object, both captioned "A", the trail reads "A"
      // and then V2's name. A text that differs from the previous one is kept.
      if (item.object == previous_object) {
        if (!JuxLib::HasValue(item.text) || CJuxString::Equals(item.text, previous_text)) {
          item.text = ViewText(transaction, item.view);
        }
      } else {
        // For a new object the text is asked of its context object, if it has one, with the object
        // itself as argument. The same target then decides whose default view is read below.
        if (JuxLib::HasValue(item.context_object)) target = item.context_object;
        CJuxValue text;
        ObjectCallAction_GetBreadCrumbText(target, transaction, text, item.object);
        item.text = CJuxString::FromValue(text);
      }
    }
    CJuxValue preferred_view;
    CJuxValue preferred;
    CJuxValue dropped;
    ObjectCallAction_GetDefaultView(target, transaction, preferred_view, preferred, dropped);

    if (SUCCEEDED(rc)) {
      const CJuxString identification =
          JuxLib::HasValue(item.object) ? item.object.GetIdentification() : CJuxString();
      const CJuxString view_address = PageWriting::AddressOf(item.view);
      // Opens the item's element and leaves it open; the attributes that follow belong to it until
      // CloseOpenElement.
      rc = Page::WriteBreadCrumb(ElementValue::FromString(item.text),
                                 ElementValue::FromString(identification),
                                 ElementValue::FromString(view_address));
    }
    if (icons) {
      if (SUCCEEDED(rc)) {
        const CJuxString icon = GetObjectAddressOr(
            JuxTools::GetObjectIcon(transaction, item.object), CJuxString::GetChars(empty_icon));
        rc = SetOpenAttribute(*this, Page::Attribute::kIcon, ElementValue::FromString(icon));
      }
      if (SUCCEEDED(rc)) {
        rc = WriteObjectActionOptions(*this, transaction, item.object, previous_object, item.view,
                                      CJuxValue(), false);
      }
    }
    SetAddressAttribute(*this, rc, Page::Attribute::kContextobject, item.context_object);
    SetAddressAttribute(*this, rc, Page::Attribute::kAttribute, item.attribute);
    SetAddressAttribute(*this, rc, Page::Attribute::kFormpage, item.form_page);
    // The view is written only if the action also reports it as preferred, not whenever it returns
    // one.
    if (preferred.ToBoolean()) {
      SetAddressAttribute(*this, rc, Page::Attribute::kPreferredview,
                          CJuxObject::FromValue(preferred_view));
    }
    if (SUCCEEDED(rc)) rc = PageWriting::CloseOpenElement(*this);
    previous_object = item.object;
    // Holds the caption as written, not as given. If the second "A" of an object was replaced by
    // "V2", a third "A" differs from that and is kept.
    previous_text = item.text;
  }
  return rc;
}

// Answers from page_image_flag once that is set. Otherwise the dispatcher option must ask for
// icons; then the user's environment decides, or the default web configuration if the environment
// has no single value.
bool CXMLPage::IsPageImageEnabled() {
  if (JuxLib::HasValue(page_image_flag)) return page_image_flag.ToBoolean();
  if (!HasDispatcherOption(kBreadcrumbIconOption).ToBoolean()) {
    page_image_flag = JuxLib::CJuxBoolean::FromBool(false);
    return false;
  }
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  CJuxValue found = ObjectGetBoolean_envshowpageimage(
      JuxLib::CJuxRuntime::GetCurrentUserEnvironment(), transaction);
  if (!JuxLib::HasValue(found) || found.IsArray()) {
    // Cleared so that an array from the environment cannot pass for an answer when the
    // configuration call sets nothing.
    found = CJuxValue();
    ObjectCallAction_GetConfigurationValue(*JuxRef_DefaultWebConfiguration(), transaction,
                                           *JuxRef_envshowpageimage(), found);
  }
  // Kept as a boolean, so that a setting found nowhere is not asked again.
  page_image_flag = JuxLib::CJuxBoolean::FromBool(found.ToBoolean());
  return found.ToBoolean();
}
