/*
 * Writes a safe array as one line of trace text. The bounds are read first and give the element
 * count; the feature flags then decide as which C++ type the raw data is read. Each matching flag
 * appends its name and runs AppendElements with a function that turns one element into text.
 */
#include "diagnostics/safearraytrace.h"

#include "com/bstr.h"
#include "com/dispatch.h"
#include "com/variant.h"
#include "h/varianttrace.h"

#include <fmt/format.h>

#include <iterator>

namespace {

// The element texts of one feature, from the lower to the upper bound.
template <class Element, class Text>
void AppendElements(std::string& text, SAFEARRAY* array, LONG count, Text element_text) {
  void* data = nullptr;
  // Access locks the array. On failure there is no lock to give back, so returning here skips the
  // unaccess call.
  if (FAILED(SafeArrayAccessData(array, &data))) {
    text += "SafeArrayAccessData failed";
    return;
  }
  const auto* elements = static_cast<Element*>(data);
  // The data pointer addresses the first element whatever the lower bound is, so an array with
  // bounds 3-4 is listed as [0] and [1].
  for (LONG i = 0; i < count; ++i) {
    fmt::format_to(std::back_inserter(text), "[{}] = {}", i, element_text(elements[i]));
  }
  SafeArrayUnaccessData(array);
}

std::string PointerText(const void* pointer) { return fmt::format("{}", pointer); }

}  // namespace

std::string& FormatSafeArrayForTrace(std::string& text, SAFEARRAY* array) {
  text = fmt::format("sa.{}", static_cast<const void*>(array));
  if (array == nullptr) return text;
  LONG lower = 0;
  LONG upper = -1;
  const bool has_lower = SUCCEEDED(SafeArrayGetLBound(array, 1, &lower));
  const bool has_upper = SUCCEEDED(SafeArrayGetUBound(array, 1, &upper));
  if (has_lower) fmt::format_to(std::back_inserter(text), "({}-", lower);
  if (has_upper) fmt::format_to(std::back_inserter(text), "{})", upper);
  // Both bounds are inclusive: 3 and 4 give 4 - 3 + 1 = 2 elements, and an upper bound one below
  // the lower gives 0. If either bound is unknown, no element is read.
  const LONG count = has_lower && has_upper ? upper - lower + 1 : 0;
  if (array->fFeatures & FADF_BSTR) {
    text += "FADF_BSTR";
    AppendElements<BSTR>(text, array, count, [](BSTR s) { return Utf8FromBstr(s); });
  }
  if (array->fFeatures & FADF_UNKNOWN) {
    text += "FADF_UNKNOWN";
    AppendElements<IUnknown*>(text, array, count, PointerText);
  }
  if (array->fFeatures & FADF_DISPATCH) {
    text += "FADF_DISPATCH";
    AppendElements<IDispatch*>(text, array, count, PointerText);
  }
  if (array->fFeatures & FADF_VARIANT) {
    text += "FADF_VARIANT";
    AppendElements<VARIANT>(text, array, count,
                            [](const VARIANT& v) { return VariantToTraceText(&v); });
  }
  return text;
}
