// Test double: an interface that only counts its references.
#pragma once

#include "com/unknown.h"

class CountingUnknown : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }

  ULONG refs = 1;
};
