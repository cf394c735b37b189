#include "juxlib/kernelerror.h"

#include "juxlib/metamodel.h"
#include "juxlib/session.h"
#include "juxlib/store.h"
#include "juxlib/storeaccess.h"
#include "juxlib/transaction.h"

#include <vector>

namespace JuxLib {
namespace {

// Many raised errors are expected and dropped unread (an unset attribute, an
// action without implementation): the text is formatted when first read.
struct ThreadError {
  KernelError error;
  bool text_pending = false;
  ObjectId language = 0;
  std::vector<std::string> arguments;
  // Not 0: the only argument is this object's name.
  ObjectId named = 0;
};

thread_local ThreadError lastError;

template <class Arguments>
std::string Format(std::string_view format, const Arguments& arguments) {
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

std::string ErrorText(ObjectId error, ObjectId language,
                      const std::vector<std::string>& arguments) {
  // The user sees error texts whatever the rights on the error object.
  Store& store = Store::Get();
  std::string format = store.PickLanguageText(
      store.ReadUnchecked(CJuxTransaction(), ObjectKey{error, 0}, Meta::kNames), language);
  if (format.empty()) format = store.GetReferenceName(CJuxTransaction(), error);
  return Format(format, arguments);
}

}  // namespace

std::string FormatErrorText(std::string_view format,
                            std::initializer_list<std::string_view> arguments) {
  return Format(format, arguments);
}

HRESULT GetErrorCode(ObjectId error) {
  const CJuxValue code =
      Store::Get().ReadUnchecked(CJuxTransaction(), ObjectKey{error, 0}, Meta::kErrorCode);
  const auto value = static_cast<HRESULT>(code.ToInteger());
  return FAILED(value) ? value : E_FAIL;
}

HRESULT RaiseKernelError(ObjectId error, std::initializer_list<std::string_view> arguments) {
  lastError.error.error = error;
  lastError.error.text.clear();
  lastError.error.code = GetErrorCode(error);
  lastError.text_pending = true;
  lastError.language = CurrentSession().language;
  lastError.arguments.assign(arguments.begin(), arguments.end());
  lastError.named = 0;
  return lastError.error.code;
}

HRESULT RaiseKernelErrorNaming(ObjectId error, ObjectId named) {
  const HRESULT code = RaiseKernelError(error);
  lastError.named = named;
  return code;
}

const KernelError& GetKernelError() {
  if (lastError.text_pending) {
    lastError.text_pending = false;
    if (lastError.named != 0) lastError.arguments = {StoreAccess::GetRefusalName(lastError.named)};
    lastError.error.text =
        ErrorText(lastError.error.error, lastError.language, lastError.arguments);
  }
  return lastError.error;
}

void ClearKernelError() { lastError = ThreadError{}; }

}  // namespace JuxLib
