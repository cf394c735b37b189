// RPC contexts: small COM objects that own one text buffer and one element
// stack and offer them as IStrBufferService and IElementStackService. Code
// that answers outside the view pipeline (menus, public pages, client data
// answers, local rendering) writes an element tree into a context through a
// generated schema, serialises it into the context's own buffer and takes
// the text from there:
//
//   CRpcCtx<CmGen::OVTZIRK_1_1001_Page> page;
//   page.WriteDocError(ElementValue::Text("no access"));
//   page.PopElement(nullptr, true);
//   page.GenerateOutput(ElementStack::kOutputJson, &page);
//
// A context is used by the thread that made it; only its reference count is
// atomic.
#pragma once

#include "com/comobject.h"
#include "com/comptr.h"
#include "h/cmgenschemas.h"
#include "h/contract/rpcservices.h"
#include "h/elementstack.h"
#include "h/strbuffer.h"

#include <cstdint>
#include <utility>

class UICtx;

// The buffer and the element stack with their services. A plain context is
// a ComObject<RpcCtx> (com/comobject.h) on the heap.
class RpcCtx : public ComObjectRoot, public IStrBufferService, public IElementStackService {
 public:
  using Interfaces = ComInterfaces<IStrBufferService, IElementStackService>;

  // The context's own buffer; E_POINTER without `buffer`.
  [[nodiscard]] HRESULT GetBuffer(StrBuffer** buffer) override;

  // The operations of the context's own element stack (elementstack.h).
  [[nodiscard]] HRESULT PushElement(const CmGen::SchemaInfo* schema, std::uint8_t element,
                                    const ElementValue* text, bool escape) override;
  [[nodiscard]] HRESULT PopElement(const ElementValue* text, bool escape) override;
  [[nodiscard]] HRESULT SetAttribute(std::uint8_t index, const ElementValue& value) override;
  [[nodiscard]] HRESULT GetCurrentElement(ElementNode** node) override;
  [[nodiscard]] HRESULT GenerateOutput(std::uint32_t flags, IStrBufferService* buffer) override;
  [[nodiscard]] HRESULT Clear() override;

 protected:
  RpcCtx() = default;
  // Hands every node to the node cache, then releases the buffer.
  virtual ~RpcCtx() = default;

 private:
  StrBuffer buffer_;
  ElementStack stack_;
};

// An RPC context that carries a schema object of `Schema` (cmgenschemas.h),
// bound to the context's own services or to those of another context, so
// that several schemas write into one tree.
//
// A context made by Create lives in a particle and ends with its last
// Release. One built on the stack or inside a record ends with its scope;
// references handed out from it must not outlive it.
template <class Schema>
class CRpcCtx : public Schema, public RpcCtx {
 public:
  // The schema writes into this context's tree and buffer.
  CRpcCtx() { Schema::Bind(this, this); }
  // The schema writes through `buffer` and `stack`, which the context holds
  // a reference to while it lives. With either missing it stays unbound:
  // status E_POINTER, and its writers answer E_UNEXPECTED.
  CRpcCtx(IStrBufferService* buffer, IElementStackService* stack)
      : bound_buffer_(buffer), bound_stack_(stack) {
    Schema::Bind(buffer, stack);
  }
  // The schema writes into the output of the control whose context is
  // `control`: the element stack and string buffer service the context has
  // from its site. Without either it stays unbound, as above. Defined for
  // the common schema by the controls library, which holds the control
  // context.
  explicit CRpcCtx(UICtx& control);

  // A context on the heap with one reference, held by the result; null when
  // out of memory.
  template <class... Args>
  static ComPtr<CRpcCtx> Create(Args&&... args) {
    return CreateOnHeap<CRpcCtx>(std::forward<Args>(args)...);
  }

  [[nodiscard]] HRESULT QueryInterface(REFIID iid, void** ppv) override {
    return Interfaces::Query(static_cast<RpcCtx*>(this), iid, ppv);
  }
  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override {
    ULONG refs = InternalRelease();
    if (refs == 0 && ends_with_last_release_) delete this;
    return refs;
  }

 protected:
  // Makes a `Context` (this class or one derived from it) that ends with
  // its last Release.
  template <class Context, class... Args>
  static ComPtr<Context> CreateOnHeap(Args&&... args) {
    // Particles give null instead of throwing.
    ComPtr<Context> context(new Context(std::forward<Args>(args)...));
    if (context) static_cast<CRpcCtx*>(context.Get())->ends_with_last_release_ = true;
    return context;
  }

 private:
  ComPtr<IStrBufferService> bound_buffer_;
  ComPtr<IElementStackService> bound_stack_;
  ModuleLock module_lock_;
  bool ends_with_last_release_ = false;
};

// Every schema's context is compiled once, in rpcctx.cpp.
#define OVT_DECLARE_RPCCTX(schema) extern template class CRpcCtx<CmGen::schema>;
CMGEN_FOR_EACH_SCHEMA(OVT_DECLARE_RPCCTX)
#undef OVT_DECLARE_RPCCTX
