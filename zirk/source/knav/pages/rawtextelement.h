// The RawText element that the raw-text and static controls write: opened
// with its text (absent when empty) and the two flags, then closed.
#pragma once

#include "h/cmgenschemas.h"
#include "h/elementvalue.h"
#include "h/juxvalue.h"

// Opens RawText on `schema`'s element stack with `text` (a string, or a
// one-element list of one), userole and sanitize (absent values leave the
// attribute out), and closes it when that succeeded. E_UNEXPECTED without
// an element stack; the first failure otherwise.
[[nodiscard]] inline HRESULT WriteRawTextElement(const CmGen::OVTZIRK_1_1001_RawText& schema,
                                                 const JuxLib::CJuxValue& text,
                                                 const ElementValue& userole,
                                                 const ElementValue& sanitize) {
  using Schema = CmGen::OVTZIRK_1_1001_RawText;
  const ElementValue chars = ElementValue::FromString(text);
  if (HRESULT hr = schema.WriteElement(
          Schema::Element::kRawText, &chars,
          {{Schema::Attribute::kUserole, userole}, {Schema::Attribute::kSanitize, sanitize}});
      FAILED(hr)) {
    return hr;
  }
  return CmGen::CloseSchemaElement(schema);
}
