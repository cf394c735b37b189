// The site of a whole content page: the recording site with the services the
// content controls add (placeholders put in, children made, one transaction,
// a dispatcher address, the view's customisation), and a child double that
// shows on the page what it is given.
#pragma once

#include "com/comobject.h"
#include "framework/testdata/recordingsite.h"
#include "h/cmgenschemas.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/strbuffer.h"
#include "juxlib/action.h"
#include "juxlib/method.h"

#include <cstdint>
#include <string>
#include <vector>

namespace knav_testing {

// The text of a (scalar) value; "" for none.
inline std::string TextOf(const CJuxValue& value) {
  const char* chars = JuxLib::CJuxString::GetChars(value.Scalar());
  return chars != nullptr ? chars : "";
}

// Kernel action `action` writes `values` back into its first parameters.
inline void Answer(JuxLib::ObjectId action, std::vector<CJuxValue> values) {
  JuxLib::ActionRegistry::Get().Script(action, [values](JuxLib::ActionContext& call) {
    for (std::uint32_t i = 0; i < values.size(); ++i) {
      JuxLib::SetParameter(call.method, i + 1, JuxLib::CJuxObject(), values[i]);
    }
    return S_OK;
  });
}

// A child control double (picture, PDF viewer, tree): records the texts it
// is asked to view and, once the site shows children, writes each as raw
// text "<name>:<text>".
class FakeChild : public ComObjectRoot,
                  public IControl,
                  public IViewValue,
                  public IDoDefault,
                  public IControlRequest {
 public:
  using Interfaces = ComInterfaces<IControl, IViewValue, IDoDefault, IControlRequest>;

  std::string name;
  CmGen::OVTZIRK_1_1001_RawText writer;  // unbound: writes nothing
  std::vector<std::string> shown;        // the texts viewed (empty for others)
  HRESULT answer = S_OK;                 // of every operation

  HRESULT SetSite(IUnknown*) override { return S_OK; }
  HRESULT GetSite(REFIID, void** out) override {
    *out = nullptr;
    return E_FAIL;
  }
  HRESULT BindAttribute(const CJuxValue*, const char*, std::uint64_t) override { return S_OK; }
  HRESULT InitializeEx(const CJuxValue*, const CJuxValue*, const char*, const char*,
                       const JuxLib::CJuxDictionary*, std::uint64_t) override {
    return S_OK;
  }
  HRESULT ShortenSchemaNames(WytGuiBase::AnsiStr*) override { return S_OK; }
  HRESULT GetDisplayValue(const CJuxValue*, CJuxValue*) override { return E_NOTIMPL; }

  HRESULT ViewValue(const CJuxValue* value) override {
    const char* chars = value != nullptr ? JuxLib::CJuxString::GetChars(*value) : nullptr;
    shown.emplace_back(chars != nullptr ? chars : "");
    const std::string text = name + ":" + shown.back();
    const ElementValue element = ElementValue::Text(text.c_str());
    // Without an element stack there is nothing to write onto.
    DropResult("fake child: its text",
               writer.WriteElement(CmGen::OVTZIRK_1_1001_RawText::Element::kRawText, &element, {}));
    DropResult("fake child: closing its text", CmGen::CloseSchemaElement(writer));
    return answer;
  }
  HRESULT DoDefault(const JuxLib::CJuxDictionary*, CJuxValue*, CJuxValue*) override {
    return answer;
  }
  HRESULT HandleRequest(const JuxLib::CJuxDictionary*, const CJuxValue*, std::uint8_t*) override {
    return answer;
  }
};

// The recording site with every service of a content page's view.
class ContentSite : public RecordingSite, public IPatchService, public IContainerService {
 public:
  ContentSite() {
    picture->name = "picture";
    viewer->name = "pdfviewer";
    tree->name = "tree";
  }

  // The children write what they view onto the page.
  void ShowChildren() {
    for (FakeChild* child : {picture.Get(), viewer.Get(), tree.Get()}) {
      child->writer.Bind(output.Get(), output.Get());
    }
  }

  // The children it makes: the PDF viewer by its definition, the tree for
  // `tree_definition`, a picture otherwise.
  ComPtr<ComObject<FakeChild>> picture = ComObject<FakeChild>::Create();
  ComPtr<ComObject<FakeChild>> viewer = ComObject<FakeChild>::Create();
  ComPtr<ComObject<FakeChild>> tree = ComObject<FakeChild>::Create();
  std::string tree_definition;
  std::vector<std::string> definitions;  // of each child made
  std::vector<CJuxValue> parameters;     // handed to each child made
  JuxLib::CJuxTransaction transaction{JuxLib::CJuxTransaction::kCreateNew};
  JuxLib::CJuxDictionary customization = JuxLib::CJuxDictionary::Create();
  std::string dispatcher_url = "https://h/ovt?dx=JUX.1.5.1.7";
  bool offer_patch = true;
  HRESULT patch_result = S_OK;  // of ExpandTemplate

  HRESULT QueryService(REFGUID service, REFIID riid, void** ppv) override {
    if (service == IPatchService::kIid) {
      *ppv = nullptr;
      if (!offer_patch) return E_NOINTERFACE;
      *ppv = static_cast<IPatchService*>(this);
    } else if (service == IContainerService::kIid) {
      *ppv = static_cast<IContainerService*>(this);
    } else {
      return RecordingSite::QueryService(service, riid, ppv);
    }
    static_cast<IServiceProvider*>(this)->AddRef();
    return S_OK;
  }

  // Puts the values in for "{name}" placeholders.
  HRESULT ExpandTemplate(CJuxValue* text, const CJuxValue& names,
                         const CJuxValue& values) override {
    if (FAILED(patch_result)) return patch_result;
    std::string expanded = TextOf(*text);
    for (std::uint32_t i = 0; i < names.GetValueCount(); ++i) {
      const std::string placeholder = "{" + TextOf(JuxLib::CJuxValueArray::GetData(names)[i]) + "}";
      for (std::size_t at; (at = expanded.find(placeholder)) != std::string::npos;) {
        expanded.replace(at, placeholder.size(),
                         TextOf(JuxLib::CJuxValueArray::GetData(values)[i]));
      }
    }
    *text = JuxLib::CJuxString::FromCStr(expanded.c_str());
    return S_OK;
  }

  HRESULT CreateCustomControl(IUnknown** control, std::uintptr_t, const JuxLib::CJuxObject&,
                              const JuxLib::CJuxObject& definition,
                              const CJuxValue& given) override {
    definitions.push_back(TextOf(definition.GetAddress()));
    parameters.push_back(given);
    FakeChild* child = picture.Get();
    if (definition == *JuxRef_PdfViewerControl()) child = viewer.Get();
    if (definitions.back() == tree_definition) child = tree.Get();
    *control = static_cast<IControl*>(child);
    (*control)->AddRef();
    return S_OK;
  }

  HRESULT GetTransaction(JuxLib::CJuxTransaction* out) override {
    *out = transaction;
    return out->GetStatus();
  }
  HRESULT GetDispatcherStartURL(CJuxValue* url) override {
    *url = JuxLib::CJuxString::FromCStr(dispatcher_url.c_str());
    return S_OK;
  }
  HRESULT GetState(CJuxValue* state) override {
    *state = customization;
    return S_OK;
  }

  // What the controls wrote straight into the response, then cleared.
  std::string Response() {
    StrBuffer* buffer = nullptr;
    output->GetBuffer(&buffer);
    std::string text(buffer->View());
    buffer->Reset();
    return text;
  }
};

}  // namespace knav_testing
