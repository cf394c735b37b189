#include "h/rpcctx.h"

HRESULT RpcCtx::GetBuffer(StrBuffer** buffer) {
  if (buffer == nullptr) return E_POINTER;
  *buffer = &buffer_;
  return S_OK;
}

HRESULT RpcCtx::PushElement(const CmGen::SchemaInfo* schema, std::uint8_t element,
                            const ElementValue* text, bool escape) {
  return stack_.Push(schema, element, text, escape);
}

HRESULT RpcCtx::PopElement(const ElementValue* text, bool escape) {
  return stack_.Pop(text, escape);
}

HRESULT RpcCtx::SetAttribute(std::uint8_t index, const ElementValue& value) {
  return stack_.SetAttribute(index, value);
}

HRESULT RpcCtx::GetCurrentElement(ElementNode** node) { return stack_.GetCurrentElement(node); }

HRESULT RpcCtx::GenerateOutput(std::uint32_t flags, IStrBufferService* buffer) {
  return stack_.GenerateOutput(flags, buffer);
}

HRESULT RpcCtx::Clear() {
  stack_.ReleaseNodes();
  return S_OK;
}

#define OVT_DEFINE_RPCCTX(schema) template class CRpcCtx<CmGen::schema>;
CMGEN_FOR_EACH_SCHEMA(OVT_DEFINE_RPCCTX)
#undef OVT_DEFINE_RPCCTX
