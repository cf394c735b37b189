// The read-only text of a string value, as the generic field shows it: one
// ViewString element. The string formatter of the value controls writes
// its view mode through it; controls that show a text of their own value
// (the dictionary selection) write it directly.
//
//   UITextStringView text(context, writer);
//   HRESULT hr = text.FormatValue(value);
#pragma once

#include "com/hresult.h"
#include "framework/uitexttemplate.h"
#include "h/juxvalue.h"

// The kernel's text of `value`: a string's own characters, else those of
// its conversion into `converted`, which must outlive them.
const char* StringValueChars(const JuxLib::CJuxValue& value, JuxLib::CJuxString& converted);

class UITextStringView : public UITextTemplate {
 public:
  using UITextTemplate::UITextTemplate;

  // A ViewString of the value's text; nothing for no value. E_UNEXPECTED
  // without element stack.
  [[nodiscard]] HRESULT FormatValue(const JuxLib::CJuxValue& value) const;
};
