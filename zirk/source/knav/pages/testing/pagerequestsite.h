// Test support: the recording site with what the page's requests read of
// the engine: the view environment and settings key (IPeekService), the
// page's customisation dictionary (ICustomizeService), the dashboard's
// pages and templates and the dispatcher's icon option.
#pragma once

#include "com/comobject.h"
#include "framework/testdata/recordingsite.h"
#include "h/contract/engineservices.h"
#include "h/juxvaluearray.h"

#include <string>

namespace knav_testing {

// Answers from two public fields that a test sets directly: the environment dictionary and the
// settings key.
class PeekDouble : public ComObjectRoot, public IPeekService {
 public:
  using Interfaces = ComInterfaces<IPeekService>;
  JuxLib::CJuxValue environment = JuxLib::CJuxDictionary::Create();
  std::string settings_key = "pagekey";

  // Only kind 3 has content. Another kind succeeds with an empty value, so a caller must look at
  // the value and not just at the result.
  HRESULT PeekValue(std::int32_t kind, JuxLib::CJuxValue* value) override {
    *value = kind == 3 ? environment : JuxLib::CJuxValue();
    return S_OK;
  }
  HRESULT LookupPeekVariable(std::int32_t, const char* name, JuxLib::CJuxValue* value) override {
    *value = JuxLib::CJuxValue();
    // S_FALSE counts as success for SUCCEEDED, which is why the value is cleared first. Emptying
    // settings_key makes the key itself unknown.
    if (std::string(name) != "sys_settingskey" || settings_key.empty()) return S_FALSE;
    *value = JuxLib::CJuxString::FromCStr(settings_key.c_str());
    return S_OK;
  }
};

// Both getters answer with the one customization value, so state and custom dictionary cannot
// differ here.
class CustomizeDouble : public ComObjectRoot, public ICustomizeService {
 public:
  using Interfaces = ComInterfaces<ICustomizeService>;
  JuxLib::CJuxValue customization = JuxLib::CJuxDictionary::Create();

  HRESULT GetState(JuxLib::CJuxValue* state) override {
    *state = customization;
    return S_OK;
  }
  HRESULT GetCustomDictionary(JuxLib::CJuxValue* dictionary) override {
    *dictionary = customization;
    return S_OK;
  }
  HRESULT FixState(WytGuiBase::AnsiStr*, WytGuiBase::AnsiStr*, WytGuiBase::AnsiStr*,
                   WytGuiBase::AnsiStr*, bool) override {
    return E_NOTIMPL;
  }
};

// Hands the two services to separate doubles and overrides the page list and the option query
// itself; other services go to RecordingSite.
class PageRequestSite : public RecordingSite {
 public:
  ComPtr<ComObject<PeekDouble>> peek = ComObject<PeekDouble>::Create();
  ComPtr<ComObject<CustomizeDouble>> customize = ComObject<CustomizeDouble>::Create();
  JuxLib::CJuxValueArray pages;
  JuxLib::CJuxValueArray captions;
  JuxLib::CJuxValue templates;
  bool icon_option = false;

  // Starts without a current object, whatever the base class set up; a test that needs one assigns
  // it afterwards.
  PageRequestSite() { current_object = JuxLib::CJuxValue(); }

  HRESULT QueryService(REFGUID service, REFIID riid, void** ppv) override {
    // The double answers for its own interfaces, so the reference handed out counts on the double
    // and not on the site.
    if (service == IPeekService::kIid) return peek->QueryInterface(riid, ppv);
    if (service == ICustomizeService::kIid) return customize->QueryInterface(riid, ppv);
    return RecordingSite::QueryService(service, riid, ppv);
  }
  // Hands out the fields as the test left them. Entry i of captions belongs to entry i of pages,
  // and the third result carries the templates.
  HRESULT GetOpenPages(JuxLib::CJuxValueArray* objects, JuxLib::CJuxValueArray* texts,
                       JuxLib::CJuxValue* current) override {
    *objects = pages;
    *texts = captions;
    *current = templates;
    return S_OK;
  }
  // With icon_option set, number 3 gives true and number 4 gives false; with it unset, each number
  // gives false. The call itself succeeds either way.
  HRESULT HasDispatcherOption(std::int32_t number, JuxLib::CJuxValue* found) override {
    *found = JuxLib::CJuxBoolean::FromBool(icon_option && number == 3);
    return S_OK;
  }
};

}  // namespace knav_testing
