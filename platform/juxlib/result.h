// Kernel results: an HRESULT together with the thread's kernel error
// (kernelerror.h) that explains it.
//
//   SetError(error, texts...)  sets the thread's kernel error to the error
//                              object with its text formatted from the
//                              texts, keeps the error's code as the status
//                              and returns it
//   ClearError()               forgets the thread's kernel error, so that a
//                              failure raised by its code alone is explained
//                              by no earlier error that had the same code
//   GetError(code)             the error object behind a failure code: the
//                              thread's kernel error when its code is `code`,
//                              else blank
//   GetResultString(code)      the text of a code: the thread's kernel error
//                              text when it explains `code` and has one, else
//                              the system's message of the code; blank for
//                              success codes
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <initializer_list>
#include <string_view>

namespace JuxLib {

class CJuxResult {
 public:
  CJuxResult() = default;
  CJuxResult(HRESULT status) : status_(status) {}  // NOLINT: results convert freely

  HRESULT GetStatus() const { return status_; }
  operator HRESULT() const { return status_; }  // NOLINT
  bool Failed() const { return FAILED(status_); }

  HRESULT SetError(const CJuxObject& error, std::initializer_list<std::string_view> texts);
  template <class... Texts>
  HRESULT SetError(const CJuxObject& error, const Texts&... texts) {
    return SetError(error, {std::string_view(texts)...});
  }

  static void ClearError();
  static CJuxValue GetError(HRESULT code);
  static CJuxString GetResultString(HRESULT code);

 private:
  HRESULT status_ = S_OK;
};

}  // namespace JuxLib
