// The short stretch in which the engine calls one interface of a control:
// the view processing context points at that interface as its current
// writer, and at the container's template and template branch, until the
// scope ends, when the three are put back as they were. Scopes nest; the
// inner one puts back what the outer one had set. A scope is entered only
// when its result is not negative; one that is not entered changes nothing.
// Containers open them (viewtree/vc.h).
#pragma once

#include "com/hresult.h"
#include "h/contract/controlcontract.h"

struct ViewProcessContext;

class WriterScopeBase {
 public:
  WriterScopeBase(const WriterScopeBase&) = delete;
  WriterScopeBase& operator=(const WriterScopeBase&) = delete;

  // The creation's result, or E_NOINTERFACE; an entered scope answers a
  // result that is not negative.
  [[nodiscard]] HRESULT Result() const { return result_; }
  bool Entered() const { return context_ != nullptr; }

  // Puts the context's current writer, template and template branch back.
  // Once; the destructor does it otherwise. (viewtree/lists/writerscope.cpp)
  void Leave();

 protected:
  explicit WriterScopeBase(HRESULT result) : result_(result) {}
  // Enters: saves the context's three fields and sets them.
  WriterScopeBase(ViewProcessContext& context, IUnknown* writer, ITemplate* template_itf,
                  ITemplateBranch* template_branch, HRESULT result);
  WriterScopeBase(WriterScopeBase&& other) noexcept;
  ~WriterScopeBase() { Leave(); }

 private:
  ViewProcessContext* context_ = nullptr;
  IUnknown* saved_writer_ = nullptr;
  ITemplate* saved_template_ = nullptr;
  ITemplateBranch* saved_template_branch_ = nullptr;
  HRESULT result_;
};

// A scope over the interface I of a control; the interface is null when
// the scope was not entered.
template <class I>
class WriterScope : public WriterScopeBase {
 public:
  explicit WriterScope(HRESULT failure) : WriterScopeBase(failure) {}
  WriterScope(ViewProcessContext& context, I* writer, ITemplate* template_itf,
              ITemplateBranch* template_branch, HRESULT result)
      : WriterScopeBase(context, writer, template_itf, template_branch, result), writer_(writer) {}
  WriterScope(WriterScope&& other) noexcept
      : WriterScopeBase(static_cast<WriterScopeBase&&>(other)), writer_(other.writer_) {
    other.writer_ = nullptr;
  }

  I* get() const { return writer_; }
  I* operator->() const { return writer_; }

 private:
  I* writer_ = nullptr;
};
