// The string formatter of the generic field schema: shows a string value
// and reads its posted text back within the field's maximum length.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/uictx.h"
#include "query/stringtext.h"

#include <cstdint>

class UITextStringEx {
 public:
  // A formatter for the control of `context` (which must outlive it) whose
  // texts hold at most `max_length` characters.
  UITextStringEx(UICtx& context, std::int32_t max_length)
      : context_(context), max_length_(max_length) {}

  std::int32_t GetMaxLength() const { return max_length_; }
  UICtx& Context() { return context_; }

  // Reads a posted text within the maximum length: query/stringtext.h.
  HRESULT ReadText(const char* text, JuxLib::CJuxValue* out) const {
    return ReadStringText(max_length_, text, out);
  }

 private:
  UICtx& context_;
  std::int32_t max_length_;
};
