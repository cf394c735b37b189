// The generic field schema as a stand-alone writer: a control that writes
// field elements besides its own schema's (search terms, object fields,
// files) builds one on the services of its site. It writes as the generic
// field control's class (class number 130).
#pragma once

#include "h/cmgenschemas.h"
#include "h/contract/rpcservices.h"
#include "juxlib/uictx.h"

#include <cstdint>

class SchemaBaseWriter : public CmGen::OVTZIRK_1_1001_SchemaBase {
 public:
  static constexpr std::uint8_t kClassNumber = 130;

  // Bound to `buffer` and `stack` when both are given, which the caller keeps
  // alive while the writer lives; otherwise unbound, and every writer
  // answers E_UNEXPECTED.
  SchemaBaseWriter(IStrBufferService* buffer, IElementStackService* stack) {
    Bind(buffer, stack);
    SetClassNumber(kClassNumber);
  }
  // Bound to the element stack and string buffer service that the control
  // context `control` has from its site, when it has both; keeps the
  // context, which outlives the writer.
  explicit SchemaBaseWriter(UICtx& control)
      : SchemaBaseWriter(control.StrBufferService(), control.GetElementStack()) {
    control_ = &control;
  }

  // The control context the writer was built on; null without one.
  UICtx* GetControlContext() const { return control_; }

 private:
  UICtx* control_ = nullptr;
};
