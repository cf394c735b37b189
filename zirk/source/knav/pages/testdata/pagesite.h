// A page's site for the header and information writers: the recording site
// with the scope property flags, dispatcher options, engine dictionaries and
// resource directory a page reads, and a page control sited on it inside an
// open Page element.
#pragma once

#include "com/comobject.h"
#include "framework/testdata/recordingsite.h"
#include "h/contract/engineservices.h"
#include "pages/xmlpage.h"

#include <map>
#include <string>

namespace knav_testing {

// The engine dictionaries of kinds 1 to 3.
class PeekDictionaries : public ComObjectRoot, public IPeekService {
 public:
  using Interfaces = ComInterfaces<IPeekService>;

  std::map<std::int32_t, JuxLib::CJuxDictionary> dictionaries;

  HRESULT PeekValue(std::int32_t kind, JuxLib::CJuxValue* value) override {
    if (kind < 1 || kind > 3) return E_INVALIDARG;
    *value = dictionaries[kind];
    return S_OK;
  }
  HRESULT LookupPeekVariable(std::int32_t, const char*, JuxLib::CJuxValue*) override {
    return E_NOTIMPL;
  }
};

// The server's resource base directory; counts the questions.
class ResourceDirectory : public ComObjectRoot, public IDirectoryService {
 public:
  using Interfaces = ComInterfaces<IDirectoryService>;

  std::string path;
  int calls = 0;

  HRESULT GetDirectory(JuxLib::CJuxValue* directory) override {
    ++calls;
    *directory = JuxLib::CJuxString::FromCStr(path.c_str());
    return S_OK;
  }
};

class PageSite : public RecordingSite {
 public:
  std::map<std::int32_t, CJuxValue> property_flags;
  std::map<std::int32_t, CJuxValue> dispatcher_options;
  ComPtr<ComObject<PeekDictionaries>> peek = ComObject<PeekDictionaries>::Create();
  ComPtr<ComObject<ResourceDirectory>> directory = ComObject<ResourceDirectory>::Create();
  bool offers_directory = true;

  HRESULT QueryService(REFGUID service, REFIID riid, void** ppv) override {
    if (service == IPeekService::kIid) return peek->QueryInterface(riid, ppv);
    if (service == IDirectoryService::kIid && offers_directory) {
      return directory->QueryInterface(riid, ppv);
    }
    return RecordingSite::QueryService(service, riid, ppv);
  }
  HRESULT GetPropertyFlag(std::int32_t id, CJuxValue* value) override {
    *value = property_flags[id];
    return S_OK;
  }
  HRESULT HasDispatcherOption(std::int32_t number, CJuxValue* value) override {
    *value = dispatcher_options[number];
    return S_OK;
  }
};

// A page control on a PageSite, writing inside an open Page element.
struct SitedPage {
  ComPtr<ComObject<PageSite>> site = ComObject<PageSite>::Create();
  ComPtr<ComObject<CXMLPage>> page = ComObject<CXMLPage>::Create();

  SitedPage() {
    EXPECT_EQ(S_OK, page->SetSite(site->GetUnknown()));
    EXPECT_EQ(S_OK, page->WritePage());
  }
  // Closes Page and answers the document as JSON.
  std::string Json() {
    ClosePage();
    return site->Json();
  }
  // Closes Page and answers the document as XML.
  std::string Xml() {
    ClosePage();
    RpcCtx& output = *site->output.Get();
    output.GenerateOutput(ElementStack::kOutputXml, &output);
    StrBuffer* buffer = nullptr;
    output.GetBuffer(&buffer);
    std::string text(buffer->View());
    buffer->Reset();
    return text;
  }
  // The XML document between <Page ...> and </Page>; "" for an empty Page.
  std::string Body() {
    const std::string xml = Xml();
    const std::size_t start = xml.find("<Page");
    const std::size_t open_end = xml.find('>', start);
    if (start == std::string::npos || open_end == std::string::npos) return "unexpected: " + xml;
    if (xml[open_end - 1] == '/') return "";
    const std::size_t close = xml.rfind("</Page>");
    return xml.substr(open_end + 1, close - open_end - 1);
  }
  // The XML document without its declaration.
  std::string Document() {
    const std::string xml = Xml();
    return xml.substr(xml.find("<Page"));
  }
  void ClosePage() {
    static_cast<UICtx*>(page.Get())->GetElementStack()->PopElement(nullptr, true);
  }
};

}  // namespace knav_testing
