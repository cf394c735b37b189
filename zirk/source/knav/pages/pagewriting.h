// Small steps the page's writer operations share: the values they pass to
// the element stack and the attribute and close steps on the open element.
#pragma once

#include "com/hresult.h"
#include "h/cmgenschemas.h"
#include "h/elementvalue.h"
#include "h/juxvalue.h"

#include <cstdint>

namespace page_writing {

using Page = CmGen::OVTZIRK_1_1001_Page;

// A text argument of the engine: absent when null or empty.
inline ElementValue Text(const char* text) {
  return text != nullptr && *text != '\0' ? ElementValue::Text(text) : ElementValue{};
}

// The address of the object `value` holds, as a kernel string (blank for
// none); keep it in a named local while its ElementValue is in use.
JuxLib::CJuxString AddressOf(const JuxLib::CJuxValue& value);

// Whether the page writes onto an element stack; the guarded operations
// answer E_UNEXPECTED without one.
inline bool HasElementStack(const Page& page) { return page.GetElementStack() != nullptr; }

// Sets attribute `index` of the open element; E_UNEXPECTED without an
// element stack.
HRESULT SetOpenAttribute(const Page& page, std::uint8_t index, const ElementValue& value);

// Closes the open element, keeping its text.
HRESULT CloseOpenElement(const Page& page);

// CloseOpenElement for the operations whose result does not report the
// close: a failure is traced with `operation`'s name and dropped.
void CloseOpenElementTraced(const Page& page, const char* operation);

// Traces a failure that an operation drops from its result.
void TraceDroppedFailure(const char* operation, const char* step, HRESULT result);

}  // namespace page_writing
