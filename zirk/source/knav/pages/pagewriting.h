// What the page's writer operations share: the values they pass to the
// element stack, the attribute and close steps on the open element, the
// running result of an operation, the queued client events, and the
// hidden-frame answer of request mode 3.
#pragma once

#include "com/hresult.h"
#include "h/cmgenschemas.h"
#include "h/elementvalue.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

#include <cstdint>

class StrBuffer;
struct IElementStackService;
struct IStrBufferService;

namespace PageWriting {

// The request mode of a hidden-frame answer.
inline constexpr std::int32_t kHiddenFrameMode = 3;

using Page = CmGen::OVTZIRK_1_1001_Page;

// A text argument: absent when null or empty.
ElementValue NonEmpty(const char* text);

// The address of the object `value` holds, as a kernel string (blank for
// none); keep it in a named local while its ElementValue is in use.
JuxLib::CJuxString AddressOf(const JuxLib::CJuxValue& value);

// Whether the page writes onto an element stack; the guarded operations
// answer E_UNEXPECTED without one.
inline bool HasElementStack(const Page& page) { return page.GetElementStack() != nullptr; }

// Sets attribute `index` of the open element; E_UNEXPECTED without an
// element stack.
[[nodiscard]] HRESULT SetOpenAttribute(const Page& page, std::uint8_t index,
                                       const ElementValue& value);

// Closes the open element, keeping its text.
[[nodiscard]] HRESULT CloseOpenElement(const Page& page);

// CloseOpenElement for the operations whose result does not report the
// close: a failure is dropped by name, with `operation`'s.
void CloseOpenElementTraced(const Page& page, const char* operation);

// The running result of one operation: once a kept step failed, later
// guarded steps are skipped.
class RunningResult {
 public:
  explicit RunningResult(const CmGen::CmGenBaseXml& schema, HRESULT start = S_OK)
      : schema_(schema), rc_(start) {}

  [[nodiscard]] HRESULT Get() const { return rc_; }
  bool Ok() const { return SUCCEEDED(rc_); }
  // Keeps `hr` while no failure is held.
  void Keep(HRESULT hr) {
    if (Ok()) rc_ = hr;
  }
  // Sets attribute `index` of the open element while no failure is held;
  // its result is kept. E_UNEXPECTED without an element stack.
  void Set(std::uint8_t index, const ElementValue& value);
  // Sets it whatever the result; a failure is dropped.
  void SetIgnored(std::uint8_t index, const ElementValue& value) const;
  // Closes the open element while no failure is held; the result is kept.
  void Close();

 private:
  const CmGen::CmGenBaseXml& schema_;
  HRESULT rc_;
};

// One DocQueuedEvent per entry of `names` (null: none), with the argument
// and focus switch of the same index; a shorter `arguments` or `focus`
// gives absent entries there (the focus switch then is false).
void WriteQueuedEvents(CmGen::OVTZIRK_1_1001_Page& schema, RunningResult& rc,
                       const JuxLib::CJuxValueArray* names, const JuxLib::CJuxValueArray* arguments,
                       const JuxLib::CJuxValueArray* focus);

// Serialises the element tree of `stack` as JSON into the buffer of
// `service`; in a hidden-frame answer every "<" of the data is written as
// "\u003c", the same JSON value, so that no text of the data can end or
// reopen the script element around it.
[[nodiscard]] HRESULT GeneratePageJson(IElementStackService* stack, IStrBufferService* service,
                                       bool hidden_frame);

}  // namespace PageWriting

// The hidden-frame answer around the page data: the HTML document and
// script call before it, and the call's end and document's close after it.
void WriteHiddenFrameHead(StrBuffer& buffer);
void WriteHiddenFrameTail(StrBuffer& buffer);
