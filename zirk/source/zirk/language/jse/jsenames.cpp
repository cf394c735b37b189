// Names in the step language: the predefined variables, the parameter and
// scope dictionaries that every other name is read from, the writes into the
// parameter dictionary, and object addresses.

#include "diagnostics/getversion.h"
#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "h/plainword.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "language/jse/dictionaryentry.h"
#include "language/jse/jseparser.h"
#include "language/jse/lookupscopeentry.h"

#include <fmt/format.h>

#include <array>
#include <string>

using JuxLib::CJuxInterface;
using JuxLib::CJuxValue;

namespace {

// The dictionary `value` holds, as its own word without a reference; the
// parser's destructor gives it back. A null reference converts.
inline void LendEntries(const CJuxValue& value, JuxLib::CJuxDictionary& entries) {
  if (value.IsNullReference()) {
    entries = JuxLib::CJuxDictionary::FromValue(value);
  } else {
    static_cast<CJuxValue&>(entries) = CJuxValue::Adopt(value.GetWord());
  }
}

enum class Predefined {
  kRuntime,
  kTransaction,
  kRoot,
  kParameters,
  kControl,
  kUser,
  kVersion,
  kRowValue,
  kNone,
};

constexpr std::array<std::string_view, 8> kPredefinedNames = {
    "juxrt",      "juxtx",   "juxroot",      "juxparameters",
    "juxcontrol", "juxuser", "juxrcversion", "juxrowvalue"};
static_assert(kPredefinedNames.size() == static_cast<std::size_t>(Predefined::kNone),
              "one name for each predefined variable, in the order of Predefined");

Predefined FindPredefined(std::string_view name) {
  if (name.substr(0, 3) != "jux") return Predefined::kNone;
  for (std::size_t i = 0; i < kPredefinedNames.size(); ++i) {
    if (kPredefinedNames[i] == name) return static_cast<Predefined>(i);
  }
  return Predefined::kNone;
}

// The release number with commas, as scripts have always seen it.
std::string ReleaseText() {
  return fmt::format("{}", fmt::join(std::begin(kZirkVersion), std::end(kZirkVersion), ","));
}

}  // namespace

bool IsPredefinedVariable(std::string_view name) {
  return FindPredefined(name) != Predefined::kNone;
}

bool JseParser::ParseIdentifier(VARIANT* target) {
  if (target && !ReadName(token_text_.GetChars(), target)) return false;
  ScanToken();
  return true;
}

int JseParser::PredefinedSlot(std::string_view name) {
  const Predefined which = FindPredefined(name);
  return which == Predefined::kNone ? kNoPredefined : static_cast<int>(which);
}

bool JseParser::ReadName(const char* name, VARIANT* target) {
  const int slot = PredefinedSlot(name);
  return slot == kNoPredefined ? ReadParameter(name, target) : ReadPredefined(slot, target);
}

bool JseParser::ReadPredefined(int slot, VARIANT* target) {
  switch (static_cast<Predefined>(slot)) {
    case Predefined::kRuntime:
      return PlaceInterface(CJuxInterface::FromRuntime(JuxLib::CJuxRuntime()), target);
    case Predefined::kTransaction:
      return PlaceInterface(CJuxInterface::FromTransaction(transaction_), target);
    case Predefined::kRoot:
      return PlaceKernelValue(root_, target);
    case Predefined::kParameters:
      return PlaceKernelValue(parameters_, target);
    case Predefined::kControl:
      return ReadRequestObject(target);
    case Predefined::kUser:
      return PlaceKernelValue(JuxLib::CJuxRuntime::GetCurrentUser(), target);
    case Predefined::kVersion:
      *target = Variant::Text(ReleaseText()).Detach();
      return true;
    case Predefined::kRowValue:
      if (!row_value_) {
        target->vt = VT_NULL;
        return true;
      }
      return CopyKernelValue(*row_value_, target, "CJuxValue.CopyTo failed (occurrence 1)");
    case Predefined::kNone:
      break;
  }
  return Fail(E_UNEXPECTED);
}

bool JseParser::ReadParameter(const char* name, VARIANT* target) {
  return ReadParameter(JuxLib::CJuxEntryKey(name), target);
}

bool JseParser::ReadParameter(const JuxLib::CJuxEntryKey& key, VARIANT* target, bool keep_text,
                              std::atomic<std::uint32_t>* hint) {
  // Entries are taken only from parameters that hold a value.
  if (entries_state_ != EntriesState::kTaken && !JuxLib::HasValue(parameters_)) {
    target->vt = VT_NULL;
    return true;
  }
  CJuxValue entry;
  const CJuxValue* value = nullptr;
  HRESULT hr = S_OK;
  if (entries_state_ == EntriesState::kTaken || TakeEntries()) {
    std::uint32_t guess = hint ? hint->load(std::memory_order_relaxed) : 0;
    if (hint) value = PeekSingleEntryValue(parameter_entries_, key, guess);
    if (!value) {
      hr = BorrowScopeEntry(parameter_entries_, key, value, taken_scope_, hint ? &guess : nullptr);
    }
    if (hint) hint->store(guess, std::memory_order_relaxed);
  } else {
    hr = BorrowScopeEntry(parameters_, std::string(key.Text()).c_str(), entry, value,
                          JuxLib::HasValue(scope_) ? &scope_ : nullptr);
  }
  if (FAILED(hr)) return Fail(hr);
  // The target of a kept read is a new slot, empty as CopyTo leaves it.
  if (keep_text && (JuxLib::PlainVariantOfWord(*value, *target) || KeepText(*value, target))) {
    return true;
  }
  return CopyKernelValue(*value, target, "CJuxValue.CopyTo failed (occurrence 2)");
}

// A dictionary's entries stay the same dictionary's, so they are taken
// once (lent by the value, which outlives the parser); a value of another
// kind is converted at each read, as it may give another dictionary each
// time.
bool JseParser::TakeEntries() {
  if (entries_state_ == EntriesState::kUntaken) {
    // A step's parser mostly has a dictionary and no scope: asked on the
    // words, without a call.
    const bool no_scope = scope_.GetWord() == CJuxValue::kBlankWord || !JuxLib::HasValue(scope_);
    const bool dictionaries = parameters_.IsDictionary() && (no_scope || scope_.IsDictionary());
    entries_state_ = dictionaries ? EntriesState::kTaken : EntriesState::kByValue;
    if (dictionaries) {
      LendEntries(parameters_, parameter_entries_);
      if (!no_scope) {
        LendEntries(scope_, scope_entries_);
        taken_scope_ = &scope_entries_;
      }
    }
  }
  return entries_state_ == EntriesState::kTaken;
}

bool JseParser::CopyKernelValue(const CJuxValue& value, VARIANT* target, const char* failure) {
  if (SUCCEEDED(value.CopyTo(target))) return true;
  return Fail(ReportEngineErrorText(failure));
}

bool JseParser::ReadRequestObject(VARIANT* target) {
  CJuxValue control;
  CJuxValue* arguments[] = {&control};
  HRESULT hr = JuxLib::CJuxRuntime::GetCurrentUser().CallActionEx(
      transaction_, *JuxRef_GetRequestObject(), 1, 1, arguments);
  if (FAILED(hr)) return Fail(hr);
  return PlaceKernelValue(control, target);
}

bool JseParser::ReadObject(const char* address, VARIANT* target) {
  JuxLib::CJuxObject object = JuxLib::CJuxRuntime::GetObject(address, true);
  HRESULT hr = object.GetResult();
  if (FAILED(hr)) return Fail(hr);
  return PlaceKernelValue(object, target);
}

// The COM interface of a kernel object, dictionary or interface value.
bool JseParser::PlaceKernelValue(const CJuxValue& value, VARIANT* target) {
  // A value that has no interface fails as a holder without one.
  CJuxInterface holder;
  if (FAILED(holder.Assign(value))) return Fail(E_POINTER);
  return PlaceInterface(holder, target);
}

// VT_DISPATCH when the interface answers IDispatch, else VT_UNKNOWN; E_POINTER
// without one.
bool JseParser::PlaceInterface(const CJuxInterface& holder, VARIANT* target) {
  IUnknown* pointer = holder.GetInterface();
  if (!pointer) return Fail(E_POINTER);
  VariantClear(target);
  if (SUCCEEDED(
          pointer->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&target->pdispVal)))) {
    target->vt = VT_DISPATCH;
    return true;
  }
  pointer->AddRef();
  target->vt = VT_UNKNOWN;
  target->punkVal = pointer;
  return true;
}

HRESULT JseParser::SetParameterValue(std::string_view name, const CJuxValue& value) {
  return SetParameterValue(JuxLib::CJuxEntryKey(name), value);
}

HRESULT JseParser::SetParameterValue(const JuxLib::CJuxEntryKey& key, const CJuxValue& value,
                                     std::atomic<std::uint32_t>* hint) {
  // Taken entries are those of a dictionary, which holds a value unless it
  // is a null reference: asked inline at every store.
  if (entries_state_ == EntriesState::kTaken ? parameters_.IsNullReference()
                                             : !JuxLib::HasValue(parameters_)) {
    return S_OK;
  }
  if (entries_state_ != EntriesState::kTaken && !TakeEntries()) {
    return SetDictionaryEntry(parameters_, std::string(key.Text()).c_str(), value);
  }
  if (!hint) return SetTakenDictionaryEntry(parameter_entries_, key, value);
  // The entries hold a record (asked above), so they have no failure of
  // their own to answer.
  std::uint32_t guess = hint->load(std::memory_order_relaxed);
  const HRESULT hr = parameter_entries_.SetEntryToValue(key, value, guess);
  hint->store(guess, std::memory_order_relaxed);
  return hr;
}

HRESULT JseParser::SetParameter(std::string_view name, const VARIANT* value) {
  return SetParameter(JuxLib::CJuxEntryKey(name), value);
}

HRESULT JseParser::SetParameter(const JuxLib::CJuxEntryKey& key, const VARIANT* value) {
  if (!JuxLib::HasValue(parameters_)) return S_OK;
  CJuxValue converted;
  HRESULT hr = ToKernelValue(*value, converted);
  return SUCCEEDED(hr) ? SetParameterValue(key, converted) : hr;
}

// Arrays become value lists; the kernel takes no other form of them.
HRESULT JseParser::ToKernelValue(const VARIANT& value, CJuxValue& out) {
  return out.Init(value, (value.vt & VT_ARRAY) != 0);
}

bool JseParser::StoreParameter(std::string_view name, const VARIANT* value) {
  return StoreParameter(JuxLib::CJuxEntryKey(name), value);
}

bool JseParser::StoreParameter(const JuxLib::CJuxEntryKey& key, const VARIANT* value) {
  return Stored(SetParameter(key, value), key.Text());
}

bool JseParser::ReportStore(HRESULT hr, std::string_view name) {
  return ParseError(fmt::format("cannot set parameter \"{}\" ({})", name,
                                JuxLib::CJuxResult::GetResultString(hr).GetChars()));
}
