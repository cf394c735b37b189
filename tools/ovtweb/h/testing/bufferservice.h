// A string buffer service for tests: a buffer of its own and the result that
// GetBuffer answers with.
#pragma once

#include "h/contract/rpcservices.h"
#include "h/strbuffer.h"

class TestBufferService : public IStrBufferService {
 public:
  HRESULT QueryInterface(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT GetBuffer(StrBuffer** buffer) override {
    *buffer = SUCCEEDED(result) ? &this->buffer : nullptr;
    return result;
  }

  StrBuffer buffer;
  HRESULT result = S_OK;
};
