/*
 * Turns a control's name into a class id, trying it as a ProgID first and as the text of a class
 * id second.
 */
#include "state/controlclassid.h"

#include "com/bstr.h"
#include "com/cocreate.h"
#include "juxlib/result.h"
#include "wytgui/trace.h"

#include <string>

namespace {

// The line the trace names for a failed resolution.
constexpr int kGetClsidTraceLine = 132;

}  // namespace

HRESULT ResolveControlClassId(std::string_view prog_id, CLSID* clsid) {
  // Both COM calls take UTF-16, so the UTF-8 name is converted once for the two.
  const std::u16string text = Utf8ToUtf16(prog_id);
  if (SUCCEEDED(CLSIDFromProgID(text.c_str(), clsid))) return S_OK;
  const HRESULT hr = CLSIDFromString(text.c_str(), clsid);
  if (FAILED(hr)) {
    const JuxLib::CJuxString reason = JuxLib::CJuxResult::GetResultString(hr);
    WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, "viewcache", kGetClsidTraceLine,
                          "GetCLSID: failed with: %s", JuxLib::CJuxString::GetChars(reason));
  }
  return hr;
}
