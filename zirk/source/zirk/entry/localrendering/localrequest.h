// The request object of one local rendering call: made for the call,
// detached and released with it.
#pragma once

#include "com/comobject.h"
#include "com/comptr.h"
#include "h/juxrefs.h"
#include "h/juxvalue.h"
#include "juxlib/method.h"
#include "request/zirkcontrol.h"

#include <string>

class LocalRequest {
 public:
  LocalRequest() : control_(ComObject<CZIRKControl>::Create()) {}
  ~LocalRequest() {
    if (control_) control_->Detach(nullptr);
  }
  LocalRequest(const LocalRequest&) = delete;
  LocalRequest& operator=(const LocalRequest&) = delete;

  // Null when the object could not be made.
  CZIRKControl* get() const { return control_.Get(); }
  // The request object as a kernel interface value.
  JuxLib::CJuxValue AsValue() const {
    return JuxLib::CJuxInterface::FromPointer(control_->AsUnknown());
  }

 private:
  ComPtr<ComObject<CZIRKControl>> control_;
};

// A string parameter's text; empty for a missing or non-string value.
inline std::string ReadStringParameter(const JuxLib::CJuxMethod& method, std::uint32_t index) {
  return JuxLib::CJuxString::GetChars(JuxLib::GetParameterValue(method, index));
}

// Sets a string parameter: the text, or the blank value when it is empty.
[[nodiscard]] inline HRESULT SetTextParameter(JuxLib::CJuxMethod& method, std::uint32_t index,
                                              const std::string& text) {
  return JuxLib::SetParameter(method, index, *JuxRef_String(),
                              JuxLib::CJuxString::FromCStr(text.c_str()));
}
