// Page headers, page data, captions, object information and document errors.
#include "framework/objectmenu.h"
#include "framework/objectoptions.h"
#include "h/contract/engineservices.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "pages/pagewriting.h"
#include "pages/xmlpage.h"
#include "wytgui/textiterator.h"

#include <string>

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using PageWriting::NonEmpty;
using PageWriting::Page;
using PageWriting::SetOpenAttribute;

namespace {

// The flag bit of a control that asks for the explore entries of a menu.
constexpr std::uint64_t kFlagExplore = 1ull << 56;

// Page kinds a form page lists.
constexpr std::int64_t kKindSearchResult = 20;
constexpr std::int64_t kKindSearch = 10;
constexpr std::int64_t kKindSearchDetail = 15;
constexpr std::int64_t kKindEditPreview = 30;

constexpr std::int32_t kHeaderKind = 3;
constexpr std::int32_t kFooterKind = 4;

// WritePageHeader uses this to choose the element it leaves open and SetAltText to decide whether
// to close it, so both must go by the same kinds.
bool IsHeaderOrFooter(std::int32_t kind) { return kind == kHeaderKind || kind == kFooterKind; }

// The engine variable "sys_ctrlidpfx": from the application's "sys_"
// dictionary, else from the one it falls back to.
CJuxValue ControlIdPrefix(UICtx& context) {
  // Without the service the prefix is empty, and then the header switch alone decides whether a
  // DocPageHeader is written.
  ComPtr<IPeekService> peek;
  if (FAILED(context.GetPeekService(peek)) || !peek) return CJuxValue();
  constexpr const char* kKey = "sys_ctrlidpfx";
  CJuxValue dictionary;
  DropResult("reading the application dictionary", peek->PeekValue(2, &dictionary));
  JuxLib::CJuxDictionary entries = JuxLib::CJuxDictionary::FromValue(dictionary);
  // The test is for the key, not for its value: an entry in the first dictionary ends the search
  // even if its value is empty, and the second dictionary is read only when the key is missing.
  if (!entries.HasEntry(kKey)) {
    CJuxValue fallback;
    DropResult("reading the fallback dictionary", peek->PeekValue(3, &fallback));
    entries = JuxLib::CJuxDictionary::FromValue(fallback);
  }
  return CJuxString::FromValue(entries.GetEntryValue(kKey));
}

// What the page or view object says about the page being headed.
struct PageReference {
  CJuxString reference;
  JuxLib::CJuxValueArray kinds;
  bool is_dashboard = false;

  // Entries without a value are skipped before the conversion to a number. The list stays empty
  // when the reference came from a view, so every kind is then answered with false.
  bool HasKind(std::int64_t kind) const {
    const CJuxValue* data = kinds.GetData();
    for (std::uint32_t i = 0; i < kinds.GetCount(); ++i) {
      if (JuxLib::HasValue(data[i]) && data[i].ToInteger() == kind) return true;
    }
    return false;
  }
};

// A form page wins even when a view is given; any other page counts only when there is no view. A
// plain page with a view therefore yields the view's reference, no kinds and no dashboard mark,
// and the header then gets none of the attributes that depend on them.
PageReference ReadPageReference(const JuxLib::CJuxTransaction& transaction, const CJuxValue& page,
                                const CJuxValue& view) {
  PageReference result;
  const CJuxObject page_object = CJuxObject::FromValue(page);
  // The class is asked only of an object that has a value, as an empty page cannot be a form page.
  const bool page_is_form =
      JuxLib::HasValue(page_object) && page_object.HasClass(*JuxRef_FormPage()).ToBoolean();
  if (page_is_form || !JuxLib::HasValue(view)) {
    // This branch is also taken when page and view are both empty. The reference is then empty
    // too, and the kinds and the class are not read.
    result.reference = page_object.GetReference();
    if (JuxLib::HasValue(page_object)) {
      result.kinds = ObjectGetEnumList_formpagekinds(page_object, transaction);
      result.is_dashboard = page_object.HasClass(*JuxRef_SpecialFormPage()).ToBoolean();
    }
  } else {
    result.reference = CJuxObject::FromValue(view).GetReference();
  }
  return result;
}

// Search results 2, a search 1, search details 3; 0 when none is listed.
std::int32_t SearchResultKind(const PageReference& page) {
  // Kind 20 is tested first and outranks the others, so a page listing 20 and 10 gives 2.
  if (page.HasKind(kKindSearchResult)) return 2;
  const bool search = page.HasKind(kKindSearch);
  const bool detail = page.HasKind(kKindSearchDetail);
  if (!search && !detail) return 0;
  // At least one of 10 and 15 is listed here. Only 10 alone gives 1; 15 alone and 10 with 15 both
  // give 3.
  return search && !detail ? 1 : 3;
}

}  // namespace

// Works in two independent parts: an optional DocPageHeader that is closed again here, then an
// element that may stay open for the caller. Kinds 3 and 4 leave HeaderData or FooterData open,
// other kinds leave PageData open if open_flag is not 0. The caller must close what stays open,
// with SetAltText or EndElement.
HRESULT CXMLPage::WritePageHeader(const CJuxValue* page, const CJuxValue* view,
                                  const CJuxValue* menu, const char* name, const char* caption,
                                  const char* image, const char* description,
                                  std::int32_t page_number, std::int32_t header_switch,
                                  std::int32_t kind, std::int32_t open_flag,
                                  std::int32_t font_effect, std::int32_t display_effect,
                                  std::int32_t poster_flag) {
  if (!PageWriting::HasElementStack(*this)) return E_UNEXPECTED;
  const CJuxValue blank;
  // A null pointer and an empty value are made the same here, so the code below has one case to
  // test.
  const CJuxValue& page_object = page != nullptr ? *page : blank;
  const CJuxValue& view_object = view != nullptr ? *view : blank;
  // A failed reset does not stop the writing. The result is kept in rc and returned at the end,
  // and it takes precedence over a later failure to open an element.
  HRESULT rc = ResetState(0, 0, nullptr, false, true);
  const CJuxValue prefix = ControlIdPrefix(*this);
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  const PageReference reference = ReadPageReference(transaction, page_object, view_object);
  const CJuxString view_address = PageWriting::AddressOf(view_object);

  // The cast turns negative switches into large numbers, so -1 passes as 4294967295. Only 0 and 1
  // leave the header out, and even those write it when a control id prefix is set.
  if (static_cast<std::uint32_t>(header_switch) >= 2 || JuxLib::HasValue(prefix)) {
    // The header's attributes and entries go onto its element only.
    const HRESULT opened = WriteElement(
        Page::Element::kDocPageHeader, nullptr,
        {{Page::Attribute::kIsopen, ElementValue::Int32(open_flag)},
         {Page::Attribute::kPagenumber, ElementValue::Int32(page_number)},
         {Page::Attribute::kPagecaption, NonEmpty(caption)},
         {Page::Attribute::kPagereference, ElementValue::FromString(reference.reference)},
         {Page::Attribute::kFonteffect, ElementValue::Int32(font_effect)},
         {Page::Attribute::kDisplayeffect, ElementValue::Int32(display_effect)}});
    // Leaving at once keeps the image, view and menu from landing on whichever element surrounds
    // the header.
    if (FAILED(opened)) return FAILED(rc) ? rc : opened;
    // The image is tested first, so the question whether page images are enabled is put only for a
    // header that has one.
    if (NonEmpty(image).kind != ElementValue::kAbsent && IsPageImageEnabled()) {
      DropResult("page header: pageimage",
                 SetOpenAttribute(*this, Page::Attribute::kPageimage, NonEmpty(image)));
    }
    DropResult("page header: view", SetOpenAttribute(*this, Page::Attribute::kView,
                                                     ElementValue::FromString(view_address)));
    // The menu is written while the header is still open, which makes it a child of DocPageHeader.
    // A null menu and an empty one both write nothing.
    if (menu != nullptr && JuxLib::HasValue(*menu)) {
      DropResult(
          "page header: menu actions",
          WriteObjectMenuActions(GetContextNumber(), transaction, *this, *menu, GetCurrentObject(),
                                 view_object, (GetFlags() & kFlagExplore) != 0));
    }
    if (reference.is_dashboard) {
      DropResult("page header: isformpagedashboard",
                 SetOpenAttribute(*this, Page::Attribute::kIsformpagedashboard,
                                  ElementValue::Boolean(true)));
    }
    // The close comes before the second part, so the HeaderData, FooterData or PageData that
    // follows is a sibling of the header and not its child.
    PageWriting::CloseOpenElementTraced(*this, "header");
  }

  // The open flag is not looked at for these kinds: kind 3 with flag 0 still opens a HeaderData.
  // The return value is the reset's result, whatever happens to the element or its attributes.
  if (IsHeaderOrFooter(kind)) {
    const std::uint8_t element =
        kind == kHeaderKind ? Page::Element::kHeaderData : Page::Element::kFooterData;
    if (SUCCEEDED(WriteElement(element, nullptr, {})) &&
        SUCCEEDED(SetOpenAttribute(*this, Page::Attribute::kPagenumber,
                                   ElementValue::Int32(page_number)))) {
      DropResult("page header: name",
                 SetOpenAttribute(*this, Page::Attribute::kName, NonEmpty(name)));
    }
    return rc;
  }
  // For the remaining kinds a zero flag ends the work with nothing left open, so no closing call
  // is due.
  if (open_flag == 0) return rc;

  // The page data's attributes go onto its element only.
  const HRESULT opened =
      WritePageData(ElementValue{}, ElementValue::Int32(page_number), NonEmpty(name));
  if (FAILED(opened)) return FAILED(rc) ? rc : opened;
  const CJuxString page_address = PageWriting::AddressOf(page_object);
  DropResult("page header: formpage", SetOpenAttribute(*this, Page::Attribute::kFormpage,
                                                       ElementValue::FromString(page_address)));
  DropResult("page header: description",
             SetOpenAttribute(*this, Page::Attribute::kDescription, NonEmpty(description)));
  DropResult("page header: view", SetOpenAttribute(*this, Page::Attribute::kView,
                                                   ElementValue::FromString(view_address)));
  // A zero flag leaves the attribute out instead of writing it as false.
  if (poster_flag != 0) {
    DropResult("page header: isposter",
               SetOpenAttribute(*this, Page::Attribute::kIsposter, ElementValue::Boolean(true)));
  }
  // The search attributes are the only ones here whose failure reaches the caller, and they are
  // set only while rc is still a success. The others go through DropResult, so a missing
  // description or view does not fail the call.
  if (const std::int32_t search = SearchResultKind(reference); search != 0) {
    if (SUCCEEDED(rc)) {
      rc = SetOpenAttribute(*this, Page::Attribute::kIssearchresult, ElementValue::Int32(search));
    }
    // The search information is read from the context's current object, not from the page or the
    // view passed in.
    const CJuxObject current = CJuxObject::FromValue(GetCurrentObject());
    const JuxLib::CJuxContent content = JuxLib::CJuxContent::FromValue(
        current.GetAttributeValue(transaction, *JuxRef_searchinfocontent(), 0));
    if (JuxLib::HasValue(content)) {
      const CJuxString text = content.GetContent(transaction, 1, 65001);
      if (JuxLib::HasValue(text) && SUCCEEDED(rc)) {
        rc = SetOpenAttribute(*this, Page::Attribute::kSearchinfo, ElementValue::FromString(text));
      }
    }
  }
  // Tested apart from the search kinds, so a page that lists 30 and 10 gets both attributes.
  if (reference.HasKind(kKindEditPreview)) {
    DropResult(
        "page header: isshoweditpreview",
        SetOpenAttribute(*this, Page::Attribute::kIsshoweditpreview, ElementValue::Boolean(true)));
  }
  // PageData is still open at this point, ready for an alternative text and the content of the
  // page.
  return rc;
}

// Opens no element of its own: the attributes go onto the element that is open at the time. It
// therefore has to follow the call that opened it, such as WritePageHeader or BeginPageData,
// before any child is left open.
HRESULT CXMLPage::SetAltText(std::int32_t kind, std::int32_t close_flag, std::int32_t count,
                             const char* text) {
  if (!PageWriting::HasElementStack(*this)) return E_UNEXPECTED;
  const HRESULT rc = ResetState(0, 0, nullptr, false, true);
  DropResult("page alternative text: alttext",
             SetOpenAttribute(*this, Page::Attribute::kAlttext, NonEmpty(text)));
  // A negative count means that there is none; 0 is a real count and is written.
  if (count >= 0) {
    DropResult("page alternative text: count",
               SetOpenAttribute(*this, Page::Attribute::kCount, ElementValue::Int32(count)));
  }
  // HeaderData and FooterData are closed here even with a zero close flag, so the caller must not
  // close them a second time. With kind 1 and flag 0 the element stays open for its content.
  if (IsHeaderOrFooter(kind) || close_flag != 0) {
    PageWriting::CloseOpenElementTraced(*this, "alternative text");
  }
  return rc;
}

// Opens a PageData with page number 0 and no name and leaves it open. Unlike WritePageHeader it
// writes nothing once the reset has failed.
HRESULT CXMLPage::BeginPageData() {
  if (!PageWriting::HasElementStack(*this)) return E_UNEXPECTED;
  HRESULT rc = ResetState(0, 0, nullptr, false, true);
  if (SUCCEEDED(rc)) rc = WritePageData(ElementValue{}, ElementValue::Int32(0));
  return rc;
}

// Despite the name nothing of its own stays open: the caption is closed before the return, so no
// end call belongs to it.
HRESULT CXMLPage::BeginCaptionData(const char* name) {
  if (!PageWriting::HasElementStack(*this)) return E_UNEXPECTED;
  HRESULT rc = ResetState(0, 0, nullptr, false, true);
  // Ends the element the caller left open, such as a caption from WriteCaptionData. Without this
  // the new CaptionData would become its child.
  if (SUCCEEDED(rc)) rc = PageWriting::CloseOpenElement(*this);
  if (SUCCEEDED(rc)) {
    rc = WriteElement(Page::Element::kCaptionData, nullptr,
                      {{Page::Attribute::kName, NonEmpty(name)}});
  }
  if (SUCCEEDED(rc)) rc = PageWriting::CloseOpenElement(*this);
  return rc;
}

// Leaves the caption open, for EndElementEmpty or a following BeginCaptionData to close. It tests
// for no element stack and returns S_OK even when the writing failed, so callers cannot learn of a
// failure from the result.
HRESULT CXMLPage::WriteCaptionData(const char* id, const char* name) {
  HRESULT written = WriteElement(Page::Element::kCaptionData, nullptr, {});
  if (SUCCEEDED(written)) written = SetOpenAttribute(*this, Page::Attribute::kId, NonEmpty(id));
  if (SUCCEEDED(written)) written = SetOpenAttribute(*this, Page::Attribute::kName, NonEmpty(name));
  DropResult("page caption data: writing", written);
  return S_OK;
}

// Does the same as EndElement apart from the words in the trace. The arguments are unused, and the
// result is S_OK even when there was nothing to close.
HRESULT CXMLPage::EndElementEmpty(std::uint64_t, std::uint64_t, std::uint64_t) {
  PageWriting::CloseOpenElementTraced(*this, "end of an empty element");
  return S_OK;
}

HRESULT CXMLPage::EndElement(std::uint64_t, std::uint64_t, std::uint64_t) {
  PageWriting::CloseOpenElementTraced(*this, "end of an element");
  return S_OK;
}

// Leaves ObjectInfo open, with the texts and then the options as its children, so the caller has
// to end it with EndElement.
HRESULT CXMLPage::WriteObjectInfo(const CJuxValue* object, const JuxLib::CJuxValueArray* texts,
                                  const CJuxValue* options, const char* image,
                                  std::int64_t image_style) {
  if (!PageWriting::HasElementStack(*this)) return E_UNEXPECTED;
  HRESULT rc = ResetState(0, 0, nullptr, false, true);
  // The qualified name reaches the writer of Page that takes no arguments and only opens the
  // element; this method shares its name.
  const HRESULT opened = Page::WriteObjectInfo();
  if (FAILED(opened)) return FAILED(rc) ? rc : opened;
  if (object != nullptr && JuxLib::HasValue(*object)) {
    const CJuxObject shown = CJuxObject::FromValue(*object);
    const CJuxString address = shown.GetAddress();
    DropResult(
        "page object information: object",
        SetOpenAttribute(*this, Page::Attribute::kObject, ElementValue::FromString(address)));
    const CJuxString name = shown.GetName(GetTransaction());
    DropResult("page object information: name",
               SetOpenAttribute(*this, Page::Attribute::kName, ElementValue::FromString(name)));
  }
  if (NonEmpty(image).kind != ElementValue::kAbsent) {
    DropResult("page object information: image",
               SetOpenAttribute(*this, Page::Attribute::kImage, NonEmpty(image)));
    // The style is written only beside an image, and 0 counts as no style.
    if (image_style != 0) {
      DropResult(
          "page object information: imagestyle",
          SetOpenAttribute(*this, Page::Attribute::kImagestyle, ElementValue::Int64(image_style)));
    }
  }
  // The texts become Text children in the order of the array, each closed before the next one so
  // that they do not nest. If a Text cannot be opened its close is skipped, because that close
  // would end ObjectInfo itself.
  if (texts != nullptr) {
    const CJuxValue* data = texts->GetData();
    for (std::uint32_t i = 0; i < texts->GetCount(); ++i) {
      const CJuxString text = CJuxString::FromValue(data[i]);
      const ElementValue element_text = ElementValue::FromString(text);
      if (SUCCEEDED(WriteElement(Page::Element::kText, &element_text, {}))) {
        PageWriting::CloseOpenElementTraced(*this, "object information text");
      }
    }
  }
  // The options are skipped after a failed reset. Their own failure is returned, unlike that of
  // the attributes and texts above.
  if (options != nullptr && SUCCEEDED(rc)) {
    const CJuxValue copy = *options;
    rc = WriteObjectOptions(*this, copy);
  }
  return rc;
}

// Splits the text into lines and gives each one that is not empty its own closed DocError, all
// with the same field id and type. "first\n\nthird" makes two elements; null or empty text makes
// none and still succeeds.
HRESULT CXMLPage::WriteDocError(const char* text, const char* field_id, std::int32_t type) {
  if (!PageWriting::HasElementStack(*this)) return E_UNEXPECTED;
  HRESULT rc = ResetState(0, 0, nullptr, false, true);
  WytGuiBase::LineIterator lines(text != nullptr ? text : "");
  while (lines.ToNext()) {
    // After a failure the loop runs through the remaining lines without writing, so rc keeps the
    // first failure. Elements already written stay.
    if (lines.GetLine().empty() || FAILED(rc)) continue;
    // The copy gives the line a terminating zero of its own, which the c_str call below needs.
    const std::string line(lines.GetLine());
    rc = WriteElement(Page::Element::kDocError, nullptr,
                      {{Page::Attribute::kErrortext, ElementValue::Text(line.c_str())}});
    if (SUCCEEDED(rc))
      rc = SetOpenAttribute(*this, Page::Attribute::kErrorfieldid, NonEmpty(field_id));
    if (SUCCEEDED(rc))
      rc = SetOpenAttribute(*this, Page::Attribute::kErrortype, ElementValue::Int32(type));
    // Closing inside the loop makes the next error a sibling of this one.
    if (SUCCEEDED(rc)) rc = PageWriting::CloseOpenElement(*this);
  }
  return rc;
}
