#include "juxlib/kernelerror.h"

#include "juxlib/metamodel.h"
#include "juxlib/session.h"
#include "juxlib/store.h"
#include "juxlib/storeaccess.h"
#include "juxlib/transaction.h"

#include <unordered_map>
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
  // Not 0: the only argument is this object's name, or its address.
  ObjectId named = 0;
  bool addressed = false;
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
  // Codes are committed model data, read on every raise: each thread keeps
  // those it read for the schema generation, which every commit raises (read
  // first, so that a code read during a commit is read again after it).
  struct Memo {
    std::uint64_t generation = ~std::uint64_t{0};
    std::unordered_map<ObjectId, HRESULT> codes;
  };
  constexpr std::size_t kMaxCodes = 256;
  thread_local Memo memo;
  Store& store = Store::Get();
  const std::uint64_t generation = store.GetSchemaGeneration();
  if (memo.generation != generation || memo.codes.size() >= kMaxCodes) {
    memo.generation = generation;
    memo.codes.clear();
  }
  const auto [kept, added] = memo.codes.try_emplace(error, E_FAIL);
  if (added) {
    const auto code = static_cast<HRESULT>(
        store.ReadUnchecked(CJuxTransaction(), ObjectKey{error, 0}, Meta::kErrorCode).ToInteger());
    if (FAILED(code)) kept->second = code;
  }
  return kept->second;
}

namespace {

// Each use of the thread-local costs a call into the loader: the raises
// below take it once.
ThreadError& Raise(ObjectId error, std::initializer_list<std::string_view> arguments) {
  ThreadError& last = lastError;
  last.error.error = error;
  last.error.text.clear();
  last.error.code = GetErrorCode(error);
  last.text_pending = true;
  last.language = CurrentSession().language;
  last.arguments.assign(arguments.begin(), arguments.end());
  last.named = 0;
  last.addressed = false;
  return last;
}

}  // namespace

HRESULT RaiseKernelError(ObjectId error, std::initializer_list<std::string_view> arguments) {
  return Raise(error, arguments).error.code;
}

HRESULT RaiseKernelErrorNaming(ObjectId error, ObjectId named) {
  ThreadError& last = Raise(error, {});
  last.named = named;
  return last.error.code;
}

HRESULT RaiseKernelErrorAddressing(ObjectId error, ObjectId addressed) {
  ThreadError& last = Raise(error, {});
  last.named = addressed;
  last.addressed = true;
  return last.error.code;
}

const KernelError& GetKernelError() {
  ThreadError& last = lastError;
  if (last.text_pending) {
    last.text_pending = false;
    if (last.addressed) {
      last.arguments = {Address::FromID(last.named).ToString()};
    } else if (last.named != 0) {
      last.arguments = {StoreAccess::GetRefusalName(last.named)};
    }
    last.error.text = ErrorText(last.error.error, last.language, last.arguments);
  }
  return last.error;
}

void ClearKernelError() { lastError = ThreadError{}; }

void RestoreKernelError(const KernelError& kept) {
  lastError = ThreadError{};
  lastError.error = kept;
}

}  // namespace JuxLib
