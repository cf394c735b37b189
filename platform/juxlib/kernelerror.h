// The calling thread's kernel error: the error object of the last failure the
// kernel reported, its formatted text and its result code. Store operations
// that fail for a reason the model names (no read access, a damaged
// transaction text, ...) set it and return its code; results and error
// texts of the runtime read it back.
//
// The code of an error object is its integer kErrorCode when the model gives
// one, else E_FAIL. The text is the error object's name in the user's
// language with "%s" placeholders filled from the arguments in order
// (missing arguments give empty texts, surplus ones are dropped).
#pragma once

#include "com/hresult.h"
#include "juxlib/address.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace JuxLib {

struct KernelError {
  ObjectId error = 0;  // 0: no error
  std::string text;
  HRESULT code = S_OK;
};

// Sets the thread's error to `error` with its text formatted from `arguments`
// and returns the error's code.
HRESULT RaiseKernelError(ObjectId error, std::initializer_list<std::string_view> arguments = {});
// As RaiseKernelError with one argument: the name of `named` in the
// committed state as the store's own refusals give it (the store's default
// language), looked up when the text is first read.
HRESULT RaiseKernelErrorNaming(ObjectId error, ObjectId named);
// As RaiseKernelError with one argument: the address text of `addressed`,
// made when the text is first read.
HRESULT RaiseKernelErrorAddressing(ObjectId error, ObjectId addressed);
const KernelError& GetKernelError();
void ClearKernelError();
// Makes `kept` (read with GetKernelError) the thread's error again, for a
// caller that reports a refusal after further kernel calls of its own.
void RestoreKernelError(const KernelError& kept);

// The code of an error object (see above).
HRESULT GetErrorCode(ObjectId error);
// `format` with each "%s" replaced by the next argument ("%%" is "%").
std::string FormatErrorText(std::string_view format,
                            std::initializer_list<std::string_view> arguments);

}  // namespace JuxLib
