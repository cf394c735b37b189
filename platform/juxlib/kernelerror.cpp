#include "juxlib/kernelerror.h"

#include "juxlib/metamodel.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"

namespace JuxLib {
namespace {

thread_local KernelError lastError;

}  // namespace

std::string FormatErrorText(std::string_view format,
                            std::initializer_list<std::string_view> arguments) {
  std::string text;
  auto next = arguments.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      if (format[i + 1] == 's') {
        if (next != arguments.end()) text += *next++;
        ++i;
        continue;
      }
      if (format[i + 1] == '%') {
        text += '%';
        ++i;
        continue;
      }
    }
    text += format[i];
  }
  return text;
}

HRESULT GetErrorCode(ObjectId error) {
  const CJuxValue code =
      Store::Get().ReadUnchecked(CJuxTransaction(), ObjectKey{error, 0}, Meta::kErrorCode);
  const auto value = static_cast<HRESULT>(code.ToInteger());
  return FAILED(value) ? value : E_FAIL;
}

HRESULT RaiseKernelError(ObjectId error, std::initializer_list<std::string_view> arguments) {
  // The user sees error texts whatever the rights on the error object.
  Store& store = Store::Get();
  const ObjectKey key{error, 0};
  std::string format =
      store.PickLanguageText(store.ReadUnchecked(CJuxTransaction(), key, Meta::kNames), 0);
  if (format.empty()) format = store.GetReferenceName(CJuxTransaction(), error);
  lastError.error = error;
  lastError.text = FormatErrorText(format, arguments);
  lastError.code = GetErrorCode(error);
  return lastError.code;
}

const KernelError& GetKernelError() { return lastError; }

void ClearKernelError() { lastError = KernelError{}; }

}  // namespace JuxLib
