// Elements written whole: an element that was opened is closed again also
// when one of its attributes or children fails, so that a failure never
// leaves the page's element stack one level too deep.
//
//   bool opened = false;
//   HRESULT hr = OpenElement(writer, kEditDateTime, nullptr, {...}, &opened);
//   if (SUCCEEDED(hr)) hr = WriteChild();
//   return CloseOpenedElement(writer, opened, hr);
#pragma once

#include "com/hresult.h"
#include "h/cmgenbasexml.h"
#include "h/elementvalue.h"

#include <cstdint>
#include <initializer_list>

using ElementAttributes = std::initializer_list<CmGen::CmGenBaseXml::AttributeArgument>;

// Opens `element` with `text` (null: none) and sets each attribute that is
// not absent, in order, until one fails; `*opened` tells whether the
// element is open. E_UNEXPECTED without an element stack.
[[nodiscard]] HRESULT OpenElement(const CmGen::CmGenBaseXml& schema, std::uint8_t element,
                                  const ElementValue* text, ElementAttributes attributes,
                                  bool* opened);

// Closes the element when `opened`; `status` when it is a failure, else the
// closing's result.
[[nodiscard]] HRESULT CloseOpenedElement(const CmGen::CmGenBaseXml& schema, bool opened,
                                         HRESULT status);

// OpenElement and CloseOpenedElement at once.
[[nodiscard]] HRESULT WriteWholeElement(const CmGen::CmGenBaseXml& schema, std::uint8_t element,
                                        const ElementValue* text, ElementAttributes attributes);
