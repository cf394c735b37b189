// The common base of the value text formatters: the control context whose
// edit-mode byte, read-only byte and flag word decide the output, and the
// control's generic field schema writer. Formatters live on the stack for
// one call; both must outlive them.
#pragma once

#include "h/cmgenschemas.h"
#include "juxlib/uictx.h"

class UITextTemplate {
 public:
  UITextTemplate(UICtx& context, const CmGen::OVTZIRK_1_1001_SchemaBase& writer)
      : context_(context), writer_(writer) {}
  UITextTemplate(const UITextTemplate&) = delete;
  UITextTemplate& operator=(const UITextTemplate&) = delete;

 protected:
  ~UITextTemplate() = default;

  // Opens and closes one element of the writer with `text` (none when null
  // or empty); E_UNEXPECTED without an element stack.
  [[nodiscard]] HRESULT WriteTextElement(std::uint8_t element, const char* text) const;

  UICtx& context_;
  const CmGen::OVTZIRK_1_1001_SchemaBase& writer_;
};
