/*
 * Builds the opening part of a public page on the element stack of the PublicUI and leaves DocBody
 * open for the caller's content. WritePublicPageData picks the portal frame for a full page load
 * and the plain script frame otherwise, then adds the crumb when there is an object. The page's
 * schema objects write to one shared stack, so a close or a SetAttribute hits whatever element is
 * innermost at that moment, and the order of calls decides the nesting.
 */
#include "public/publicframe.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "public/publicui.h"

#include <string>

using CmGen::OVTDRELL_1_1001_Portal;
using CmGen::OVTZIRK_1_1001_Page;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

namespace {

// A kernel answer that is set, as an element's value (absent when not).
ElementValue ValueText(const CJuxValue& value) { return ElementValue::FromString(value); }

// A blank object is sent as a string value, not as a blank one, and the check keeps FromValue away
// from a blank.
CJuxValue AddressOf(const CJuxValue& object) {
  return JuxLib::HasValue(object) ? CJuxValue(CJuxObject::FromValue(object).GetAddress())
                                  : CJuxValue(CJuxString::FromCStr(""));
}

// One Button per aggregate of the kernel's list (a single value counts as
// one, a blank answer as none).
HRESULT WriteButtons(PublicUI& page) {
  CJuxValue buttons;
  if (const HRESULT hr = ObjectCallAction_GetPortalButtons(page.user, page.transaction, buttons);
      FAILED(hr)) {
    return hr;
  }
  // A lone aggregate is read through the address of the local itself, so the loop treats it like
  // an array of one. With a blank answer count is 0 and the pointer is not read.
  const CJuxValue* entries =
      buttons.IsArray() ? JuxLib::CJuxValueArray::GetData(buttons) : &buttons;
  const std::uint32_t count = buttons.IsArray()           ? buttons.GetValueCount()
                              : JuxLib::HasValue(buttons) ? 1
                                                          : 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const JuxLib::CJuxAggregate button = JuxLib::CJuxAggregate::FromValue(entries[i]);
    const HRESULT hr =
        page.portal.WriteElement(OVTDRELL_1_1001_Portal::Element::kButton, nullptr,
                                 {{OVTDRELL_1_1001_Portal::Attribute::kText,
                                   ValueText(AggregateGetString_portalbuttontext(button))},
                                  {OVTDRELL_1_1001_Portal::Attribute::kDescription,
                                   ValueText(AggregateGetString_portalbuttondescription(button))},
                                  {OVTDRELL_1_1001_Portal::Attribute::kUrl,
                                   ValueText(AggregateGetString_portalbuttonurl(button))},
                                  {OVTDRELL_1_1001_Portal::Attribute::kImage,
                                   ValueText(AggregateGetString_portalbuttonimage(button))}});
    if (FAILED(hr)) return hr;
    // Each Button must be closed before the next round, or the next one would be nested inside it.
    if (const HRESULT closed = CloseSchemaElement(page.portal); FAILED(closed)) return closed;
  }
  return S_OK;
}

// The script widget the kernel gives for the page, in a DashboardHeader.
HRESULT WriteWidget(PublicUI& page) {
  JuxLib::CJuxDictionary arguments = JuxLib::CJuxDictionary::Create();
  HRESULT hr = arguments.SetEntryValue("ispublic", JuxLib::CJuxBoolean::FromBool(true));
  if (SUCCEEDED(hr)) {
    hr = arguments.SetEntryValue("isshowfeedback",
                                 JuxLib::CJuxBoolean::FromBool(page.show_feedback));
  }
  if (SUCCEEDED(hr)) {
    hr = arguments.SetEntryValue("tokenpath", CJuxString::FromAnsiStr(page.token_path));
  }
  CJuxValue widget;
  if (SUCCEEDED(hr))
    hr = ObjectCallAction_GetPublicWidget(page.user, page.transaction, arguments, widget);
  // Having no widget is not an error: the success code goes back, no DashboardHeader is opened and
  // the frame carries on.
  if (FAILED(hr) || !JuxLib::HasValue(widget)) return hr;

  page.AddClientFiles(*JuxRef_PublicWidget());
  hr = page.portal.WriteElement(OVTDRELL_1_1001_Portal::Element::kDashboardHeader, nullptr, {});
  CRpcCtx<CmGen::OVTZIRK_1_1001_jQuery> script(&page.page, &page.page);
  const CJuxString name = JuxRef_PublicWidget()->GetSimpleReference();
  const WytGuiBase::AnsiStr value = CJuxString::ToAnsiStr(widget);
  if (SUCCEEDED(hr)) {
    hr = script.WriteJQuery(ElementValue::FromString(name), {}, {}, {}, {}, {},
                            ElementValue::FromAnsiStr(value));
  }
  // Closing runs from the inside out, first the jQuery element and then DashboardHeader, which
  // leaves Portal innermost again for the caller.
  if (SUCCEEDED(hr)) hr = CloseSchemaElement(script);
  if (SUCCEEDED(hr)) hr = CloseSchemaElement(page.portal);
  return hr;
}

// Leaves Page > PortalRoot > Portal > Page open on success, so that the DocBody written by
// WritePublicPageData goes into the portal's own Page. That inner Page has to come last, because
// whatever is written after it is nested in it.
HRESULT WritePortalFrame(PublicUI& page, const CJuxValue& object) {
  CJuxValue htm;
  CJuxValue logo;
  // The call has four outputs; the last two are received here but not read.
  CJuxValue unused_third;
  CJuxValue unused_fourth;
  HRESULT hr = ObjectCallAction_GetPortalLook(page.user, page.transaction, AddressOf(object), htm,
                                              logo, unused_third, unused_fourth);
  if (SUCCEEDED(hr)) {
    hr = page.page.WriteElement(
        OVTZIRK_1_1001_Page::Element::kPage, nullptr,
        {{OVTZIRK_1_1001_Page::Attribute::kThemeaddr,
          ElementValue::FromString(JuxLib::HasValue(page.theme) ? CJuxValue(page.theme.GetAddress())
                                                                : CJuxValue())}});
  }
  if (SUCCEEDED(hr)) hr = page.portal.WritePortalRoot();
  if (SUCCEEDED(hr)) hr = page.portal.WritePortal({}, ValueText(htm));
  if (SUCCEEDED(hr)) hr = WriteButtons(page);
  if (SUCCEEDED(hr)) hr = WriteWidget(page);
  if (SUCCEEDED(hr) && page.show_feedback) {
    hr = page.common.WritePortalHeader({}, {}, {}, ElementValue::Boolean(true));
    if (SUCCEEDED(hr)) hr = CloseSchemaElement(page.common);
  }
  // The look's logo wins, and the portal's logo is asked for only when the look has none. With
  // look.png and portal.png the Portal gets look.png; with a blank look it gets portal.png; with
  // both blank the attribute is left out.
  if (SUCCEEDED(hr) && !JuxLib::HasValue(logo)) {
    CJuxValue first;
    hr = ObjectCallAction_GetPortalLogo(page.user, page.transaction, first, logo);
  }
  // Its children are closed: the Portal is the innermost element again.
  if (SUCCEEDED(hr) && JuxLib::HasValue(logo)) {
    // page.page stands for the shared stack here. The index still has to be the portal schema's,
    // because the element it lands on is Portal.
    hr = page.page.SetAttribute(OVTDRELL_1_1001_Portal::Attribute::kLogo, ValueText(logo));
  }
  if (SUCCEEDED(hr)) hr = WritePublicHeaderLayout(page, object, false);
  if (SUCCEEDED(hr)) hr = page.portal.WritePage();
  return hr;
}

// Leaves Page open and innermost, which WriteObjectCrumb needs for its flag and
// WritePublicPageData for DocBody. A token path of /public/T gives the uribase /public/T/.
HRESULT WriteScriptFrame(PublicUI& page, const WytGuiBase::AnsiStr& caption,
                         const CJuxValue& object) {
  WytGuiBase::AnsiStr uribase = page.token_path;
  uribase.AppendChar('/');
  HRESULT hr = page.page.WritePage(ElementValue::FromAnsiStr(caption), {},
                                   ElementValue::FromAnsiStr(uribase), ElementValue::Int64(1), {},
                                   ElementValue::Int32(0));
  if (SUCCEEDED(hr)) hr = WritePublicHeaderLayout(page, object, true);
  return hr;
}

// The flag goes on first, while Page is still innermost; after WriteBreadCrumb the same call would
// hit the BreadCrumb element. Both elements written here are closed again, so the caller's open
// element stays the innermost one.
HRESULT WriteObjectCrumb(PublicUI& page, const CJuxValue& object, bool flag_page) {
  const CJuxObject shown = CJuxObject::FromValue(object);
  const WytGuiBase::AnsiStr label = PublicObjectName(page, shown);
  const ElementValue name = ElementValue::FromAnsiStr(label);
  HRESULT hr = S_OK;
  if (flag_page) {
    hr = page.page.SetAttribute(OVTZIRK_1_1001_Page::Attribute::kBreadcrumb,
                                ElementValue::Boolean(true));
  }
  if (SUCCEEDED(hr)) {
    hr = page.page.WriteBreadCrumb(name, ElementValue::FromString(shown.GetAddress()));
  }
  if (SUCCEEDED(hr)) hr = CloseSchemaElement(page.page);
  if (SUCCEEDED(hr)) {
    hr = page.page.WriteDocQueuedEvent(ElementValue::Text("UpdateDescription"), name);
  }
  if (SUCCEEDED(hr)) hr = CloseSchemaElement(page.page);
  return hr;
}

}  // namespace

// An empty label counts as no label, so the result is empty only when the name is empty too.
WytGuiBase::AnsiStr PublicObjectName(const PublicUI& page, const CJuxObject& object) {
  WytGuiBase::AnsiStr label =
      CJuxString::ToAnsiStr(ObjectGetString_objlabel(object, page.transaction));
  if (!label.IsEmpty()) return label;
  return CJuxString::ToAnsiStr(object.GetName(page.transaction));
}

HRESULT WritePublicPageData(PublicUI& page, const WytGuiBase::AnsiStr& caption,
                            const CJuxValue& object) {
  const bool full = page.IsFullPageLoad();
  HRESULT hr = full ? WritePortalFrame(page, object) : WriteScriptFrame(page, caption, object);
  if (SUCCEEDED(hr) && JuxLib::HasValue(object)) hr = WriteObjectCrumb(page, object, !full);
  if (SUCCEEDED(hr)) hr = page.page.WriteDocBody();
  return hr;
}

// Asks the kernel for the logo and the colour source before any element is opened, so a failure
// there leaves the stack as it was. With a blank object that call is skipped: the logo is absent
// and the colours come from the current user.
HRESULT WritePublicHeaderLayout(PublicUI& page, const CJuxValue& object, bool page_form) {
  CJuxValue logo;
  CJuxValue colour_source;
  HRESULT hr = S_OK;
  if (JuxLib::HasValue(object)) {
    hr = ObjectCallAction_GetShareLook(CJuxObject::FromValue(object), page.transaction,
                                       CJuxString::FromAnsiStr(page.token_path), logo,
                                       JuxLib::CJuxEnum::FromInt64(20), colour_source);
  }
  if (FAILED(hr)) return hr;
  const CJuxObject source =
      JuxLib::HasValue(colour_source) ? CJuxObject::FromValue(colour_source) : page.user;
  // Schema, element and attribute indexes must all follow the same page_form choice, since an
  // index has its meaning only within its own schema.
  const CmGen::CmGenBaseXml& schema =
      page_form ? static_cast<const CmGen::CmGenBaseXml&>(page.page) : page.portal;
  const std::uint8_t element = page_form ? OVTZIRK_1_1001_Page::Element::kHeaderLayout
                                         : OVTDRELL_1_1001_Portal::Element::kHeaderLayout;
  const std::uint8_t logo_index =
      page_form ? OVTZIRK_1_1001_Page::Attribute::kLogo : OVTDRELL_1_1001_Portal::Attribute::kLogo;
  const std::uint8_t colour_index = page_form ? OVTZIRK_1_1001_Page::Attribute::kBgcolor
                                              : OVTDRELL_1_1001_Portal::Attribute::kBgcolor;
  hr = schema.WriteElement(element, nullptr, {{logo_index, ValueText(logo)}});
  CJuxValue colours;
  if (SUCCEEDED(hr)) {
    hr = ObjectCallAction_GetHeaderColours(source, page.transaction, CJuxValue(), colours);
  }
  if (SUCCEEDED(hr) && JuxLib::HasValue(colours)) {
    // The colour must be set before the close below, while HeaderLayout is still innermost. An
    // answer without a bgcolor entry is no error; the header then simply lacks the attribute.
    const CJuxValue colour = JuxLib::CJuxDictionary::FromValue(colours).GetEntryValue("bgcolor");
    if (JuxLib::HasValue(colour)) hr = page.page.SetAttribute(colour_index, ValueText(colour));
  }
  if (SUCCEEDED(hr)) hr = CloseSchemaElement(schema);
  return hr;
}
