// The class object of one COM class, bound to the class's instance creator.
#pragma once

#include "com/comobject.h"

// Creates one object of a class: (outer object, interface id, out pointer),
// the contract of IClassFactory::CreateInstance.
using InstanceCreator = HRESULT (*)(IUnknown* outer, REFIID iid, void** ppv);

class ClassFactory : public ComObjectRoot, public IClassFactory {
 public:
  using Interfaces = ComInterfaces<IClassFactory>;

  explicit ClassFactory(InstanceCreator create) : create_(create) {}

  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // An aggregating object may only ask for the inner IUnknown.
    if (outer && iid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
    return create_(outer, iid, ppv);
  }

  // Libraries stay loaded for the life of the process, so there is nothing to pin.
  HRESULT LockServer(BOOL /*lock*/) override { return S_OK; }

 private:
  InstanceCreator create_;
};
