#include "juxlib/result.h"

#include "juxlib/kernelerror.h"
#include "juxlib/store.h"

namespace JuxLib {
namespace {

// The thread's kernel error when it explains `code`.
const KernelError* ErrorFor(HRESULT code) {
  const KernelError& error = GetKernelError();
  return FAILED(code) && error.error != 0 && error.code == code ? &error : nullptr;
}

}  // namespace

HRESULT CJuxResult::SetError(const CJuxObject& error,
                             std::initializer_list<std::string_view> texts) {
  const std::optional<ObjectKey> key = Store::KeyOf(error);
  status_ = key ? RaiseKernelError(key->id, texts) : E_INVALIDARG;
  return status_;
}

void CJuxResult::ClearError() { ClearKernelError(); }

CJuxValue CJuxResult::GetError(HRESULT code) {
  const KernelError* error = ErrorFor(code);
  return error != nullptr ? CJuxValue(Store::Get().MakeObject(error->error)) : CJuxValue();
}

CJuxString CJuxResult::GetResultString(HRESULT code) {
  if (SUCCEEDED(code)) return CJuxString();
  const KernelError* error = ErrorFor(code);
  if (error != nullptr && !error->text.empty()) return CJuxString::FromCStr(error->text.c_str());
  return CJuxString::FromCStr(HResultMessage(code).c_str());
}

}  // namespace JuxLib
