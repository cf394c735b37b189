/*
 * Writes one text element as an open and close pair; a failed open returns early, so nothing
 * unopened is closed.
 */
#include "framework/uitexttemplate.h"

#include "h/elementvalue.h"

HRESULT UITextTemplate::WriteTextElement(std::uint8_t element, const char* text) const {
  const ElementValue content =
      text != nullptr && text[0] != '\0' ? ElementValue::Text(text) : ElementValue();
  if (const HRESULT hr = writer_.WriteElement(element, &content, {}); FAILED(hr)) return hr;
  return CmGen::CloseSchemaElement(writer_);
}
