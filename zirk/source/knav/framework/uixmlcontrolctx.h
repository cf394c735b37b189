// UIXmlControlCtx<Schema>: the base of every control class. Over
// UIControlCtx it carries the control's schema writer (the generated schema
// class, bound to the site's element stack when the control is sited) and
// writes template branches as elements of the branch schema.
#pragma once

#include "framework/uicontrolctx.h"
#include "h/cmgenschemas.h"
#include "h/contract/engineservices.h"
#include "h/droppedresult.h"
#include "h/elementvalue.h"
#include "h/schemanames.h"
#include "wytgui/particle.h"

#include <cstddef>
#include <cstdint>
#include <new>

// Writes one branch element (the branch schema) on `stack` and leaves it
// open; the arguments as ITemplateBranch::WriteBranch takes them. The
// first failure of the stack, whose attributes after it stay unset.
[[nodiscard]] HRESULT WriteBranchElement(
    IStrBufferService* buffer, IElementStackService* stack, std::int32_t type,
    const char* operation, const char* argument1, const char* argument2, const char* argument3,
    const char* caption, const char* description, const char* key, const char* image,
    std::int32_t key_modifiers, const JuxLib::CJuxValue* menu_object, const char* menu_description,
    const char* argument_options);

template <class Schema>
class UIXmlControlCtx : public UIControlCtx, public ITemplateBranch, public Schema {
 public:
  // Control objects come from the particle allocator (both bases offer it).
  using UICtx::operator new;
  using UICtx::operator delete;
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return WytGuiBase::AllocParticle(size);
  }

  // Sites the control and binds its schema writer to the site's element
  // stack and string buffer; E_POINTER when the site lacks either.
  [[nodiscard]] HRESULT SetSite(IUnknown* new_site) override {
    if (HRESULT hr = UIControlCtx::SetSite(new_site); FAILED(hr)) return hr;
    IElementStackService* stack = GetElementStack();
    IStrBufferService* buffer = StrBufferService();
    Schema::Bind(buffer, stack);
    return stack != nullptr && buffer != nullptr ? S_OK : E_POINTER;
  }

  // As SetSite, then fetches the patch service into `patch`.
  [[nodiscard]] HRESULT SetSiteWithPatchService(IUnknown* new_site, ComPtr<IPatchService>& patch) {
    if (HRESULT hr = SetSite(new_site); FAILED(hr)) return hr;
    return GetPatchService(patch);
  }

  [[nodiscard]] HRESULT ShortenSchemaNames(WytGuiBase::AnsiStr* text) override {
    return ::ShortenSchemaNames(Schema::GetSchema(), text);
  }

  // Always S_OK; the branch element stays open for EndBranch.
  [[nodiscard]] HRESULT WriteBranch(std::int32_t type, const char* operation, const char* argument1,
                                    const char* argument2, const char* argument3,
                                    const char* caption, const char* description, const char* key,
                                    const char* image, std::int32_t key_modifiers,
                                    const JuxLib::CJuxValue* menu_object,
                                    const char* menu_description,
                                    const char* argument_options) override {
    if (IsBound()) {
      DropResult(
          "writing a branch",
          WriteBranchElement(Schema::GetStringBuffer(), Schema::GetElementStack(), type, operation,
                             argument1, argument2, argument3, caption, description, key, image,
                             key_modifiers, menu_object, menu_description, argument_options));
    }
    return S_OK;
  }

  [[nodiscard]] HRESULT EndBranch(std::uint64_t, std::uint64_t, std::uint64_t) override {
    if (IsBound()) {
      DropResult("closing a branch", Schema::GetElementStack()->PopElement(nullptr, true));
    }
    return S_OK;
  }

 protected:
  explicit UIXmlControlCtx(std::uint32_t layout = 0) : UIControlCtx(layout) {}
  ~UIXmlControlCtx() override = default;

 private:
  bool IsBound() const {
    return Schema::GetElementStack() != nullptr && Schema::GetStringBuffer() != nullptr;
  }
};
