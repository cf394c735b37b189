/*
 * Shows a fixed text, a picture or a horizontal rule, reading the mode option anew on each call.
 * Siting prepares the inner picture control and binding stores the attribute's type, so both have
 * to come before a value is shown. Showing then either forwards the value to that inner control,
 * turns it into markup by the attribute's class and type, or writes the rule. Failures while
 * making the picture are mostly dropped, and the control then shows nothing.
 */
#include "pages/xmlstatic.h"

#include "framework/optionreaders.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/runtime.h"
#include "pages/rawtextelement.h"
#include "values/joinedtexts.h"
#include "wytgui/escape.h"

#include <string>

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

namespace {

constexpr char kModeText[] = "text";
constexpr char kModePicture[] = "picture";
constexpr char kModeFramedPicture[] = "framedpicture";
constexpr char kModeRule[] = "hr";

// The null check comes first because a string_view must not be built from a null pointer; an unset
// mode matches no name. The comparison is exact, so "Text" is not "text".
bool IsMode(const CJuxString& mode, const char* name) {
  const char* chars = mode.GetChars();
  return chars != nullptr && std::string_view(chars) == name;
}

}  // namespace

CJuxString CXMLStatic::GetModeOption() {
  CJuxValue mode;
  GetControlParameter(*this, &mode, WytGuiBase::AnsiStr("Mode"));
  return CJuxString::FromValue(mode);
}

CJuxString CXMLStatic::GetValueOption() {
  CJuxValue text;
  GetControlParameter(*this, &text, WytGuiBase::AnsiStr("Value"));
  return CJuxString::FromValue(text);
}

// The base result is returned as it is outside the picture modes. Within them, a null site or a
// failed siting releases the inner view, so no picture made for an earlier site stays in use.
HRESULT CXMLStatic::SetSite(IUnknown* new_site) {
  HRESULT hr = CXMLStaticBase::SetSite(new_site);
  const CJuxString mode = GetModeOption();
  const bool picture = IsMode(mode, kModePicture);
  if (!picture && !IsMode(mode, kModeFramedPicture)) return hr;
  if (new_site == nullptr) {
    inner_view.Reset();
    return hr;
  }
  if (SUCCEEDED(hr))
    hr = MakeInnerPicture(picture);
  else
    inner_view.Reset();
  return hr;
}

// The result tells only whether the service was found. If creating the control fails, control
// stays null and so does the view.
HRESULT CXMLStatic::MakeInnerPicture(bool no_border) {
  ComPtr<IContainerService> service;
  const HRESULT hr = GetContainerService(service);
  ComPtr<IUnknown> control;
  if (service) {
    JuxLib::CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
    if (no_border) {
      // Without the parameter the picture only keeps its border.
      DropResult("static picture: the no-border parameter",
                 parameters.SetEntry(
                     "NoBorder",
                     JuxLib::CJuxValueArray::FromValues(
                         &static_cast<const CJuxValue&>(JuxLib::CJuxBoolean::FromBool(1)), 1)));
    }
    // Without the picture the static control shows no image.
    DropResult(
        "static picture: creating the picture",
        service->CreateCustomControl(control.Put(), 0, CJuxObject::FromValue(attribute_definition),
                                     *JuxRef_PictureControl(), parameters));
  }
  ComPtr<IViewValue> view;
  if (control) {
    control->QueryInterface(IViewValue::kIid, view.PutVoid());
  }
  // Assigned in every case, so a failed attempt also removes the previous picture.
  inner_view = std::move(view);
  return hr;
}

HRESULT CXMLStatic::BindAttribute(const CJuxValue* attribute, const char* name,
                                  std::uint64_t reserved) {
  const HRESULT hr = CXMLStaticBase::BindAttribute(attribute, name, reserved);
  if (SUCCEEDED(hr)) {
    // Comes after the base call because it reads the definition bound there.
    attribute_type = CJuxObject::FromValue(attribute_definition)
                         .GetAttribute(GetTransaction(), *JuxRef_attrtype());
  }
  return hr;
}

HRESULT CXMLStatic::GetLayout(std::uint32_t* layout) {
  // A null pointer is accepted as success, and layout_word_ is then left alone.
  if (layout == nullptr) return S_OK;
  layout_word_ = 32;
  *layout = layout_word_;
  return S_OK;
}

CJuxString CXMLStatic::TextOfValue(const CJuxValue& value) {
  CJuxString text = GetValueOption();
  // The option wins over any value, so the attribute is not looked at.
  if (JuxLib::HasValue(text)) return text;
  const auto definition = CJuxObject::FromValue(attribute_definition);
  const CJuxValue& type = attribute_type.Scalar();
  if (definition.HasClass(*JuxRef_StringAttribute()).ToBoolean() ||
      definition.HasClass(*JuxRef_HtmlStringAttribute()).ToBoolean()) {
    // A list such as "a", "b" becomes "a<br/>b". An empty result is returned as unset, so
    // ViewValue writes no element instead of an empty one.
    if (type == *JuxRef_StringList()) {
      const std::string joined = JoinedTexts(value, "<br/>");
      return joined.empty() ? CJuxString() : CJuxString::FromCStr(joined.c_str());
    }
    DropResult("converting into text", text.Assign(value));
    return text;
  }
  if (!(type == *JuxRef_ObjectRef())) return CJuxString();
  const auto object = CJuxObject::FromValue(value);
  if (!JuxLib::HasValue(object)) return CJuxString();
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  // Display names are passed on as markup. The plain name further down is escaped, so "a<b&c"
  // becomes "a&lt;b&amp;c".
  if (object.HasAttribute(transaction, *JuxRef_objnames()).ToBoolean()) {
    return object.GetStr(transaction, *JuxRef_objnames());
  }
  const CJuxString name = object.GetName(transaction);
  const char* chars = name.GetChars();
  return CJuxString::FromCStr(WytGuiBase::EscapeHTML(chars != nullptr ? chars : "").c_str());
}

HRESULT CXMLStatic::WriteText(const CJuxString& text) {
  return WriteRawTextElement(*this, text, ElementValue::Boolean(true), ElementValue::Boolean(true));
}

HRESULT CXMLStatic::WriteHorizontalRule(const CJuxString& mode) {
  if (!IsMode(mode, kModeRule)) return S_OK;
  // A failed opening returns at once, so the close below always has an element to match.
  if (HRESULT hr = WriteElement(Element::kHRule, nullptr, {}); FAILED(hr)) return hr;
  return CmGen::CloseSchemaElement(*this);
}

HRESULT CXMLStatic::ViewValue(const CJuxValue* value) {
  const CJuxString mode = GetModeOption();
  // A null value is treated as unset, so the text mode can still show its option.
  const CJuxValue shown = value != nullptr ? *value : CJuxValue();
  if (IsMode(mode, kModeText)) {
    const CJuxString text = TextOfValue(shown);
    if (!JuxLib::HasValue(text)) return S_OK;
    return WriteText(text);
  }
  if (IsMode(mode, kModePicture) || IsMode(mode, kModeFramedPicture)) {
    return inner_view ? inner_view->ViewValue(&shown) : S_OK;
  }
  return WriteHorizontalRule(mode);
}
