// The value controls on a recording site: the field site with the posted
// sub-values of the control, the field's customisation dictionary and the
// container service that makes a child control.
#pragma once

#include "values/testdata/fieldsite.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace knav_testing {

class ValueSite : public FieldSite, public IContainerService {
 public:
  // The field's customisation dictionary (ICustomizeService::GetState); none
  // while unset.
  JuxLib::CJuxValue customization;
  // Makes the child of a CreateCustomControl; null answers E_FAIL.
  std::function<ComPtr<IUnknown>()> make_child;
  int created_children = 0;

  HRESULT QueryService(REFGUID service, REFIID riid, void** ppv) override {
    const bool read_values = service == IReadValuesServiceEx::kIid;
    const bool container = service == IContainerService::kIid;
    if (!read_values && !container) return FieldSite::QueryService(service, riid, ppv);
    for (const GUID& missing : withheld) {
      if (service == missing) {
        ++queries[FormatGuid(service)];
        *ppv = nullptr;
        return E_NOINTERFACE;
      }
    }
    if (read_values) return FieldSite::QueryService(service, riid, ppv);
    ++queries[FormatGuid(service)];
    *ppv = static_cast<IContainerService*>(this);
    static_cast<IServiceProvider*>(this)->AddRef();
    return S_OK;
  }

  HRESULT GetState(JuxLib::CJuxValue* state) override {
    if (!customization.IsDictionary()) return E_UNEXPECTED;
    *state = customization;
    return S_OK;
  }

  HRESULT CreateCustomControl(IUnknown** control, std::uintptr_t, const JuxLib::CJuxObject&,
                              const JuxLib::CJuxObject& definition,
                              const JuxLib::CJuxValue&) override {
    *control = nullptr;
    if (!make_child) return E_FAIL;
    child_definition = definition;
    ++created_children;
    ComPtr<IUnknown> child = make_child();
    *control = child.Detach();
    return *control != nullptr ? S_OK : E_FAIL;
  }
  JuxLib::CJuxObject child_definition;
};

// Value controls on a value site.
using ValueControlTest = BasicFieldTest<ValueSite>;

}  // namespace knav_testing
