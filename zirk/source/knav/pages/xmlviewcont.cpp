#include "pages/xmlviewcont.h"

#include "framework/controltelemetry.h"
#include "framework/optionreaders.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/mobileuseragent.h"
#include "juxlib/juxruntime.h"
#include "wytgui/trace.h"
#include "wytgui/vformat.h"

#include <cstdarg>
#include <string>

using JuxLib::CJuxBoolean;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

using Schema = CmGen::OVTZIRK_1_1001_ViewCont;

constexpr char kShowPdf[] = "showpdf";
// The web configuration's number of the PDF viewer child.
constexpr std::int64_t kPdfViewerControl = 200;
// The user environment's preview setting that allows the preview image.
constexpr std::int64_t kPreviewAllowed = 2;

ComPtr<IViewValue> ViewOf(const ComPtr<IUnknown>& child) {
  ComPtr<IViewValue> view;
  if (child) child->QueryInterface(IViewValue::kIid, view.PutVoid());
  return view;
}

const char* TrueOrFalse(bool on) { return on ? "true" : "false"; }

__attribute__((format(printf, 1, 2))) std::string Printed(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::string text = WytGuiBase::VFormat(format, arguments);
  va_end(arguments);
  return text;
}

}  // namespace

// What one ViewValue works with, read once at its start.
struct CXMLViewCont::Rendering {
  CJuxValue shown;
  CJuxObject current;
  ComPtr<IViewValue> picture;
  ComPtr<IViewValue> viewer;
  // Serves the reads of the preview setting, the alternative text and the
  // frame address.
  JuxLib::CJuxTransaction reads{JuxLib::CJuxTransaction::kCreateNew};
  bool use_image = false;
  CJuxValue preview_url;
  bool show_preview = false;
  // The "showpdf" entry the rendering found (-1: none).
  std::int64_t show_pdf = -1;
  std::string alt_text;
  bool online_office = false;
  CJuxValue annotation;
  std::int64_t default_pdf_control = 0;
};

std::string CXMLViewCont::GetWidthOption() {
  CJuxValue width;
  GetControlParameterOr(*this, &width, WytGuiBase::AnsiStr("Width"), CJuxString::FromCStr("100%"));
  return CJuxString::ConvertToString(width);
}

std::string CXMLViewCont::GetHeightOption() {
  CJuxValue height;
  GetControlParameterOr(*this, &height, WytGuiBase::AnsiStr("Height"), CJuxString::FromCStr("400"));
  return CJuxString::ConvertToString(height);
}

bool CXMLViewCont::BooleanOption(const char* name) {
  CJuxValue option;
  GetControlParameter(*this, &option, WytGuiBase::AnsiStr(name));
  return option.ToBoolean();
}

bool CXMLViewCont::GetEnablePreviewOption() { return BooleanOption("EnablePreview"); }

HRESULT CXMLViewCont::SetSite(IUnknown* new_site) {
  HRESULT hr = CXMLViewContBase::SetSite(new_site);
  ComPtr<IContainerService> service;
  if (new_site == nullptr || FAILED(GetContainerService(service))) {
    // Children hold the old site: let them go with it.
    picture_control.Reset();
    viewer_control.Reset();
    return E_NOINTERFACE;
  }
  CJuxDictionary picture_parameters = JuxLib::CJuxRuntime::CreateDictionary();
  // Without the parameter the picture only keeps its border.
  DropResult("view container: the picture's no-border parameter",
             picture_parameters.SetEntry("NoBorder",
                                         CJuxValueArray::FromValue(CJuxBoolean::FromBool(true))));
  MakeChild(*service.Get(), picture_control, *JuxRef_PictureControl(), picture_parameters);
  MakeChild(*service.Get(), viewer_control, *JuxRef_PdfViewerControl(),
            JuxLib::CJuxRuntime::CreateDictionary());
  return hr;
}

void CXMLViewCont::MakeChild(IContainerService& service, ComPtr<IUnknown>& slot,
                             const CJuxObject& definition, const CJuxDictionary& parameters) {
  ComPtr<IUnknown> child;
  // A child that cannot be made leaves its slot empty, and its view unshown.
  DropResult(
      "view container: creating a child",
      service.CreateCustomControl(child.Put(), 0, CJuxObject::FromValue(attribute_definition),
                                  definition, parameters));
  slot = std::move(child);
}

HRESULT CXMLViewCont::BindAttribute(const CJuxValue* attribute, const char* name,
                                    std::uint64_t reserved) {
  const HRESULT hr = CXMLViewContBase::BindAttribute(attribute, name, reserved);
  layout_word_ = 16;
  return hr;
}

HRESULT CXMLViewCont::HandleRequest(const CJuxDictionary* request, const CJuxValue*,
                                    std::uint8_t* answer) {
  ResetState(1, 0, nullptr, false, true);
  if (answer != nullptr) *answer = 1;
  CJuxValue customization;
  if (FAILED(GetCustomization(&customization))) return S_OK;
  CJuxDictionary state = CJuxDictionary::FromValue(customization);
  HRESULT hr =
      state.SetEntry(kShowPdf, CJuxValueArray::FromValue(JuxLib::CJuxInteger::FromInt64(0)));
  const CJuxValue verb =
      request != nullptr ? request->GetEntryValue("sys_branchexpr") : CJuxValue();
  if (CJuxString::EqualsCStr(verb, "STARTANNOTATE")) {
    if (answer != nullptr) *answer = 0;
  } else if (CJuxString::EqualsCStr(verb, "SHOWPDF") && SUCCEEDED(hr)) {
    hr = state.SetEntry(kShowPdf, CJuxValueArray::FromValue(JuxLib::CJuxInteger::FromInt64(1)));
  }
  return hr;
}

HRESULT CXMLViewCont::SetFrameAttribute(std::uint8_t index, const ElementValue& value) {
  IElementStackService* stack = Schema::GetElementStack();
  if (stack == nullptr) return E_UNEXPECTED;
  return value.kind == ElementValue::kAbsent ? S_OK : stack->SetAttribute(index, value);
}

HRESULT CXMLViewCont::ViewValue(const CJuxValue* value) {
  HRESULT result = ResetState(0, 0, nullptr, true, true);
  Rendering rendering;
  rendering.shown = value != nullptr ? *value : CJuxValue();
  rendering.current = CJuxObject::FromValue(GetCurrentObject());
  rendering.picture = ViewOf(picture_control);
  rendering.viewer = ViewOf(viewer_control);

  const bool enable_preview = GetEnablePreviewOption();
  const JuxLib::CJuxEnum preview_setting = ObjectGetEnum_envpreviewimage(
      JuxLib::CJuxRuntime::GetCurrentUserEnvironment(), rendering.reads);
  rendering.use_image = enable_preview && preview_setting.ToInteger() == kPreviewAllowed;

  GetControlParameter(*this, &rendering.preview_url, WytGuiBase::AnsiStr("PreviewUrl"));
  if (enable_preview && JuxLib::IsNullValue(rendering.preview_url)) {
    const std::string address = CJuxString::GetChars(rendering.current.GetAddress());
    rendering.preview_url = CJuxString::FromCStr(("image/" + address + "/pv/1").c_str());
  }

  if (!JuxLib::IsNullValue(rendering.preview_url) && rendering.picture) {
    rendering.show_preview = true;
    CJuxValue customization;
    if (SUCCEEDED(GetCustomization(&customization))) {
      CJuxDictionary state = CJuxDictionary::FromValue(customization);
      const CJuxValue entry = state.GetEntryValue(kShowPdf);
      if (JuxLib::HasValue(entry)) {
        rendering.show_pdf = entry.ToInteger();
        // The client's choice lasts for one rendering.
        if (rendering.show_pdf == 1) {
          rendering.show_preview = false;
          DropResult("view container: forgetting the client's choice", state.ClearEntry(kShowPdf));
        }
      }
    }
  }

  const JuxLib::CJuxObject& alt = *JuxRef_objalttext();
  if (rendering.current.HasAttribute(rendering.reads, alt).ToBoolean() &&
      rendering.current.HasAttributeValue(rendering.reads, alt).ToBoolean()) {
    rendering.alt_text = CJuxString::GetChars(rendering.current.GetStr(rendering.reads, alt));
  }

  if (BooleanOption("UseOnlineOffice") && TryOnlineOffice(rendering, result)) return result;
  return WriteAddressFrame(rendering, result);
}

bool CXMLViewCont::TryOnlineOffice(Rendering& rendering, HRESULT& result) {
  CJuxValue address;
  CJuxValue second;
  CJuxValue token;
  CJuxValue lifetime;
  {
    JuxLib::CJuxTransaction office(JuxLib::CJuxTransaction::kCreateNew);
    const CJuxValue blank;
    ObjectCallAction_GetOnlineOfficeAddress(rendering.current, office, address, second,
                                            CJuxString::FromCStr("embedview"), blank, blank, blank,
                                            blank, blank);
    ObjectCallAction_GetOnlineOfficeToken(rendering.current, office, token, lifetime, blank, blank);
    office.Commit();
  }
  rendering.online_office =
      JuxLib::HasValue(address) && JuxLib::HasValue(token) && JuxLib::HasValue(lifetime);
  if (!rendering.online_office) return false;
  if (rendering.use_image && rendering.show_pdf != 1) return false;

  const std::string title = BuildTitle(rendering.current, true);
  const std::string width = GetWidthOption();
  const std::string height = GetHeightOption();
  result = WriteViewCont(ElementValue::FromString(address), ElementValue::FromText(title),
                         ElementValue::FromText(width), ElementValue::FromText(height));
  if (SUCCEEDED(result))
    result = SetFrameAttribute(Schema::Attribute::kToken, ElementValue::FromString(token));
  if (SUCCEEDED(result)) {
    const std::string ttl = std::to_string(lifetime.ToInteger());
    result = SetFrameAttribute(Schema::Attribute::kTtl, ElementValue::FromText(ttl));
  }
  if (SUCCEEDED(result) && !rendering.alt_text.empty()) {
    result =
        SetFrameAttribute(Schema::Attribute::kAlttext, ElementValue::FromText(rendering.alt_text));
  }
  if (JuxLib::HasValue(rendering.current)) {
    CJuxValue branch_text;
    ObjectCallAction_GetViewBranchText(rendering.current, GetTransaction(), branch_text,
                                       CJuxBoolean::FromBool(true));
    if (SUCCEEDED(result)) {
      result =
          SetFrameAttribute(Schema::Attribute::kBranchtext, ElementValue::FromString(branch_text));
    }
  }
  if (SUCCEEDED(result)) result = CmGen::CloseSchemaElement(*this);
  return true;
}

HRESULT CXMLViewCont::WriteAddressFrame(Rendering& rendering, HRESULT result) {
  FrameAddress address;
  result = ResolveViewUrl(rendering.reads, rendering.shown, &address);
  if (address.url.empty()) return result;

  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  const bool has_current = JuxLib::HasValue(rendering.current);
  CJuxValue encrypted = CJuxBoolean::FromBool(false);
  if (has_current) ObjectCallAction_ObjectEncrypted(rendering.current, transaction, encrypted);

  const std::string title = BuildTitle(rendering.current, address.with_attribute_name);
  const std::string width = GetWidthOption();
  const std::string height = GetHeightOption();
  const HRESULT opened =
      WriteViewCont(ElementValue::FromText(address.url), ElementValue::FromText(title),
                    ElementValue::FromText(width), ElementValue::FromText(height),
                    ElementValue::Boolean(address.friendly), {}, {}, {},
                    ElementValue::Boolean(encrypted.ToBoolean()));
  // The view answers without its frame as it did with it; the frame's
  // attributes go onto its element only.
  DropResult("view container: opening the frame", opened);

  CJuxValue branch_text;
  CJuxValue branch_operator;
  CJuxValue image = CJuxBoolean::FromBool(rendering.use_image);
  if (has_current) {
    ObjectCallAction_GetViewBranchText(rendering.current, transaction, branch_text,
                                       CJuxBoolean::FromBool(rendering.online_office));
    ObjectCallAction_GetViewBranchOperator(rendering.current, transaction, branch_operator, image,
                                           rendering.annotation);
  }
  rendering.use_image = image.ToBoolean();
  if (SUCCEEDED(opened)) {
    DropResult(
        "view container: the frame's branch text",
        SetFrameAttribute(Schema::Attribute::kBranchtext, ElementValue::FromString(branch_text)));
    DropResult("view container: the frame's branch operator",
               SetFrameAttribute(Schema::Attribute::kBranchoperator,
                                 ElementValue::FromString(branch_operator)));
    if (BooleanOption("FocusIframe")) {
      DropResult("view container: the frame's focus switch",
                 SetFrameAttribute(Schema::Attribute::kFocusiframe, ElementValue::Boolean(true)));
    }
    if (BooleanOption("IgnoreBusySymbol")) {
      DropResult(
          "view container: the frame's busy-symbol switch",
          SetFrameAttribute(Schema::Attribute::kIgnorebusysymbol, ElementValue::Boolean(true)));
    }
  }
  if (!rendering.alt_text.empty() && SUCCEEDED(result)) {
    result =
        SetFrameAttribute(Schema::Attribute::kAlttext, ElementValue::FromText(rendering.alt_text));
  }

  if (!JuxLib::IsNullValue(rendering.preview_url)) WriteChildren(rendering);
  if (IElementStackService* stack = Schema::GetElementStack()) {
    DropResult("view container: closing the frame", stack->PopElement(nullptr, true));
  }

  const std::string trace = TraceText(rendering);
  SendControlTrace(kControlEventViewValue, trace.c_str());
  WytGuiTrace::TraceStr(4096, 1, __FILE__, __LINE__, "%s", trace.c_str());
  return result;
}

std::string CXMLViewCont::TraceText(const Rendering& rendering) {
  const std::string preview_url = CJuxString::GetChars(rendering.preview_url);
  return Printed(
      "ViewCont pict:%p pdfviewer:%p defaultpdfcontrol:%u showpreviewimage:%s "
      "useimagecontrol:%s previewimageurl:%s",
      static_cast<const void*>(rendering.picture.Get()),
      static_cast<const void*>(rendering.viewer.Get()),
      static_cast<unsigned>(rendering.default_pdf_control), TrueOrFalse(rendering.show_preview),
      TrueOrFalse(rendering.use_image), preview_url.c_str());
}

void CXMLViewCont::WriteChildren(Rendering& rendering) {
  CJuxValue number;
  ObjectCallAction_GetConfigurationValue(*JuxRef_DefaultWebConfiguration(), GetTransaction(),
                                         *JuxRef_defaultpdfcontrol(), number);
  rendering.default_pdf_control = number.ToInteger();
  const std::string user_agent = CJuxString::GetChars(GetUserAgentInfo());
  if (IsMobileUserAgent(user_agent) && rendering.default_pdf_control != kPdfViewerControl) {
    rendering.use_image = true;
  }
  IElementStackService* stack = Schema::GetElementStack();
  if (stack == nullptr) return;
  const auto show_in = [&](std::uint8_t element, IViewValue* child) {
    // A child's element that did not open is not closed: that would close the frame.
    const HRESULT opened = stack->PushElement(&GetSchema(), element, nullptr, true);
    DropResult("view container: opening a child's element", opened);
    if (FAILED(opened)) return;
    DropResult("view container: a child's view", child->ViewValue(&rendering.preview_url));
    DropResult("view container: closing a child's element", stack->PopElement(nullptr, true));
  };
  if (rendering.default_pdf_control == kPdfViewerControl && rendering.viewer) {
    show_in(Schema::Element::kViewContPDFViewer, rendering.viewer.Get());
  }
  if (rendering.show_preview && rendering.picture) {
    show_in(Schema::Element::kViewContPict, rendering.picture.Get());
    DropResult("view container: the picture's image switch",
               SetFrameAttribute(Schema::Attribute::kUseimageurl,
                                 ElementValue::Boolean(rendering.use_image)));
    DropResult("view container: the picture's annotation switch",
               SetFrameAttribute(Schema::Attribute::kEnableannotation,
                                 ElementValue::Boolean(rendering.annotation.ToBoolean())));
  }
}
