// Paths of the step language: element access, late-bound property reads and
// method calls through IDispatch, with by-reference arguments written back
// into the parameter dictionary.

#include "com/comptr.h"
#include "com/dispatch.h"
#include "com/errorinfo.h"
#include "language/jse/jseparser.h"
#include "language/jse/jseprogram.h"
#include "language/jse/threadtransaction.h"

#include <fmt/format.h>

#include <cstring>

namespace {

enum class Receiver {
  kDispatch,  // answers IDispatch
  kForeign,   // an interface without IDispatch, or a null one
  kValue,     // no interface at all
};

Receiver ResolveReceiver(const VARIANT& value, ComPtr<IDispatch>* object) {
  if (value.vt == VT_DISPATCH) {
    if (!value.pdispVal) return Receiver::kForeign;
    *object = ComPtr<IDispatch>(value.pdispVal);
    return Receiver::kDispatch;
  }
  if (value.vt != VT_UNKNOWN) return Receiver::kValue;
  if (!value.punkVal || FAILED(value.punkVal->QueryInterface(IID_IDispatch, object->PutVoid()))) {
    return Receiver::kForeign;
  }
  return Receiver::kDispatch;
}

HRESULT LookUp(IDispatch* object, const std::string& name, DISPID* id) {
  std::u16string member = Utf8ToUtf16(name);
  LPOLESTR names[] = {member.data()};
  return object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, id);
}

// The texts of a failed call, freed when it ends.
struct Exception : EXCEPINFO {
  Exception() : EXCEPINFO{} {}
  ~Exception() {
    SysFreeString(bstrSource);
    SysFreeString(bstrDescription);
    SysFreeString(bstrHelpFile);
  }
  Exception(const Exception&) = delete;
  Exception& operator=(const Exception&) = delete;
};

// Whether a by-reference argument still holds what it was passed with. Types
// without a comparable payload (VT_I8 and arrays among them) count as changed.
bool Unchanged(const VARIANT& now, const VARIANT& before) {
  if (now.vt != before.vt) return false;
  switch (now.vt) {
    case VT_EMPTY:
    case VT_NULL:
      return true;
    case VT_UI1:
      return now.bVal == before.bVal;
    case VT_I2:
    case VT_BOOL:
      return now.iVal == before.iVal;
    case VT_I4:
    case VT_R4:
    case VT_ERROR:
      return now.lVal == before.lVal;
    case VT_R8:
    case VT_CY:
    case VT_DATE:
      return now.llVal == before.llVal;
    case VT_DECIMAL:
      return std::memcmp(&now.llVal, &before.llVal, 16) == 0;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      return now.punkVal == before.punkVal;
    case VT_BSTR:
      return now.bstrVal == before.bstrVal || BstrView(now.bstrVal) == BstrView(before.bstrVal);
    default:
      return false;
  }
}

enum class ListMethod { kNone, kCount, kAppend, kInsert, kDelete };

// The list method that `name` called with `count` arguments stands for.
ListMethod FindListMethod(std::string_view name, int count) {
  if (name == "Count" && count == 0) return ListMethod::kCount;
  if (name == "Append" && count == 1) return ListMethod::kAppend;
  if (name == "Insert" && count == 2) return ListMethod::kInsert;
  if (name == "Delete" && count == 1) return ListMethod::kDelete;
  return ListMethod::kNone;
}

}  // namespace

// The argument slots of one call, in the reversed order that Invoke takes:
// the first argument in the last slot.
struct JseParser::CallArguments {
  CallArguments() {
    for (int k = 0; k < kMaxArguments; ++k) {
      VariantInit(&slots[k]);
      VariantInit(&holders[k]);
      VariantInit(&copies[k]);
    }
  }
  ~CallArguments() {
    for (int k = 0; k < kMaxArguments; ++k) {
      VariantClear(&slots[k]);
      VariantClear(&holders[k]);
      VariantClear(&copies[k]);
    }
  }
  CallArguments(const CallArguments&) = delete;
  CallArguments& operator=(const CallArguments&) = delete;

  VARIANT* Slot(int k) { return &slots[kMaxArguments - 1 - k]; }
  // Argument k (0 is the first) as a value, read through its reference.
  VARIANT* Value(int k) {
    VARIANT* slot = Slot(k);
    return slot->vt == (VT_BYREF | VT_VARIANT) ? slot->pvarVal : slot;
  }
  DISPPARAMS Params() {
    return {&slots[kMaxArguments - count], nullptr, static_cast<UINT>(count), 0};
  }

  VARIANT slots[kMaxArguments];
  // By argument order: the value behind a by-reference slot, the value it
  // was passed with and the name to write it back to (empty for none).
  VARIANT holders[kMaxArguments];
  VARIANT copies[kMaxArguments];
  std::string_view names[kMaxArguments];
  int count = 0;
};

bool JseParser::ParsePath(VARIANT* target, JsePendingNames* pending) {
  if (pending && FragmentBegins(JseRule::kPendingPath)) return RunFragment(target, pending);
  const Operand head = NoteOperand();
  if (!ParsePrimary(target)) return false;
  for (;;) {
    if (token_ == SYM_JSELBRACK) {
      if (!ApplyPending(target, pending) || !ParseIndex(target)) return false;
    } else if (token_ == SYM_JSEDOT) {
      if (!ParseMember(target, pending, head)) return false;
    } else {
      return true;
    }
  }
}

bool JseParser::ParseIndex(VARIANT* target) {
  ScanToken();
  Variant index;
  if (!ParseArgumentList(target ? index.Get() : nullptr)) return false;
  if (token_ != SYM_JSERBRACK) return ParseError("\"]\" expected");
  ScanToken();
  return !target || ReadElement(target, index.Get());
}

bool JseParser::ParseMember(VARIANT* target, JsePendingNames* pending, const Operand& head) {
  if (ScanToken() != SYM_JSEIDENT) return ParseError("identifier expected");
  std::string name(token_text_.View());
  ScanToken();
  if (token_ == SYM_JSELPAR) {
    // «x.Append(»: a path that began with a plain name gives the list
    // methods the name to store their result under.
    const bool named = head.identifier && token_count_ - head.count <= 3;
    return ApplyPending(target, pending) && ParseCall(target, name, named ? head.name : "");
  }
  if (pending) {
    pending->push_back(std::move(name));
    return true;
  }
  return !target || GetProperty(target, name);
}

bool JseParser::ApplyPending(VARIANT* target, JsePendingNames* pending) {
  if (!pending) return true;
  for (const std::string& name : *pending) {
    if (target && !GetProperty(target, name)) return false;
  }
  pending->clear();
  return true;
}

bool JseParser::GetProperty(VARIANT* target, const std::string& name) {
  ComPtr<IDispatch> object;
  switch (ResolveReceiver(*target, &object)) {
    case Receiver::kValue:
      return ReportConversionError("IDispatch", target, E_FAIL);
    case Receiver::kForeign:
      return ReportConversionError("IDispatch from IUnknown", target, E_NOINTERFACE);
    case Receiver::kDispatch:
      break;
  }
  DISPID id = DISPID_UNKNOWN;
  HRESULT hr = LookUp(object.Get(), name, &id);
  if (FAILED(hr)) return ReportUnaryOperationError(fmt::format(".{} ?", name), target, hr);
  Variant value;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  {
    ThreadTransactionScope scope(transaction_);
    hr = object->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_PROPERTYGET, &none,
                        value.Get(), nullptr, nullptr);
  }
  if (FAILED(hr)) return ReportUnaryOperationError(fmt::format(".{}", name), target, hr);
  VariantClear(target);
  *target = value.Detach();
  return true;
}

bool JseParser::ParseCall(VARIANT* target, const std::string& name,
                          std::string_view receiver_name) {
  CallArguments arguments;
  if (!ParseCallArguments(arguments, target != nullptr)) return false;
  return !target || FinishCall(target, name, receiver_name, arguments);
}

bool JseParser::RunCall(VARIANT* target, const JseProgram& program, const JseCall& call,
                        VARIANT* values) {
  CallArguments arguments;
  for (const JseCallArgument& argument : call.arguments) {
    const int k = arguments.count++;
    VARIANT* slot = arguments.Slot(k);
    switch (argument.kind) {
      case JseCallArgument::Kind::kMissing:
        slot->vt = VT_ERROR;
        slot->scode = DISP_E_PARAMNOTFOUND;
        continue;
      case JseCallArgument::Kind::kValue:
        *slot = *values;
        VariantInit(values++);
        continue;
      case JseCallArgument::Kind::kReference:
      case JseCallArgument::Kind::kNamed:
        arguments.holders[k] = *values;
        VariantInit(values++);
        slot->vt = VT_BYREF | VT_VARIANT;
        slot->pvarVal = &arguments.holders[k];
        break;
    }
    if (argument.kind == JseCallArgument::Kind::kNamed &&
        !KeepForWriteBack(arguments, k, program.NameAt(argument.name))) {
      return false;
    }
  }
  const std::string_view receiver_name = call.receiver_name == JseProgram::kNoName
                                             ? std::string_view()
                                             : program.NameAt(call.receiver_name);
  return FinishCall(target, program.NameAt(call.name), receiver_name, arguments);
}

bool JseParser::FinishCall(VARIANT* target, const std::string& name, std::string_view receiver_name,
                           CallArguments& arguments) {
  Variant receiver = Variant::Take(target);
  const ListMethod method = FindListMethod(name, arguments.count);
  ComPtr<IDispatch> object;
  switch (ResolveReceiver(*receiver, &object)) {
    case Receiver::kForeign:
      return ParseError("unknown interface, IDispatch expected");
    case Receiver::kValue:
      if (method != ListMethod::kNone) break;
      if (receiver.Type() == VT_EMPTY || receiver.Type() == VT_NULL) {
        return ParseError("object required, got null");
      }
      return ParseError(fmt::format("object required, got vartype {}", receiver.Type()));
    case Receiver::kDispatch: {
      DISPID id = DISPID_UNKNOWN;
      HRESULT hr = LookUp(object.Get(), name, &id);
      if (SUCCEEDED(hr)) return InvokeMethod(target, object.Get(), id, arguments);
      if (method == ListMethod::kNone) return Fail(hr);
      break;
    }
  }
  switch (method) {
    case ListMethod::kCount:
      return ArrayCount(target, receiver.Get());
    case ListMethod::kAppend:
      return ArrayAppend(target, receiver.Get(), arguments.Value(0), receiver_name);
    case ListMethod::kInsert:
      return ArrayInsert(target, receiver.Get(), arguments.Value(1), arguments.Value(0),
                         receiver_name);
    default:  // kDelete: without a list method the call has ended above
      return ArrayDelete(target, receiver.Get(), arguments.Value(0), receiver_name);
  }
}

// "(" [argument {"," argument}] ")", the current token being the "(".
bool JseParser::ParseCallArguments(CallArguments& arguments, bool evaluate) {
  if (ScanToken() == SYM_JSERPAR) {
    ScanToken();
    return true;
  }
  for (;;) {
    if (!ParseCallArgument(arguments, evaluate)) return false;
    if (token_ == SYM_JSERPAR) {
      ScanToken();
      return true;
    }
    if (token_ != SYM_JSECOMMA) return ParseError("\")\" expected");
    if (arguments.count == kMaxArguments) return ParseError("too many arguments");
    ScanToken();
  }
}

// An argument that begins with a name goes by reference; when it is that
// name alone, the name and the value passed are kept for the write-back.
bool JseParser::ParseCallArgument(CallArguments& arguments, bool evaluate) {
  const int k = arguments.count++;
  VARIANT* slot = arguments.Slot(k);
  if (token_ == SYM_JSECOMMA) {
    slot->vt = VT_ERROR;
    slot->scode = DISP_E_PARAMNOTFOUND;
    return true;
  }
  if (token_ != SYM_JSEIDENT) return ParseAssignment(evaluate ? slot : nullptr);
  const Operand operand = NoteOperand();
  VARIANT* holder = &arguments.holders[k];
  if (!ParseAssignment(evaluate ? holder : nullptr)) return false;
  slot->vt = VT_BYREF | VT_VARIANT;
  slot->pvarVal = holder;
  return !evaluate || !IsSingleIdentifier(operand) || KeepForWriteBack(arguments, k, operand.name);
}

// The name of by-reference argument k and the value it is passed with.
bool JseParser::KeepForWriteBack(CallArguments& arguments, int k, std::string_view name) {
  arguments.names[k] = name;
  HRESULT hr = VariantCopy(&arguments.copies[k], &arguments.holders[k]);
  return SUCCEEDED(hr) || ReportUnaryOperationError("copy", &arguments.holders[k], hr);
}

bool JseParser::InvokeMethod(VARIANT* target, IDispatch* object, DISPID id,
                             CallArguments& arguments) {
  DISPPARAMS params = arguments.Params();
  Exception exception;
  Variant value;
  HRESULT hr;
  {
    ThreadTransactionScope scope(transaction_);
    hr = object->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, value.Get(),
                        &exception, nullptr);
  }
  if (FAILED(hr)) return ReportInvokeFailure(object, hr, exception);
  if (!WriteBack(arguments)) return false;
  *target = value.Detach();
  return true;
}

// The object's own explanation of a failed call, as its source and
// description say it; silent when it gives none.
bool JseParser::ReportInvokeFailure(IDispatch* object, HRESULT code, const EXCEPINFO& exception) {
  if (code == DISP_E_EXCEPTION) {
    if (exception.scode != 0) return Fail(exception.scode);
    return ReportCallerError(exception.bstrSource, exception.bstrDescription, code);
  }
  ComPtr<ISupportErrorInfo> support;
  if (FAILED(object->QueryInterface(IID_ISupportErrorInfo, support.PutVoid())) ||
      support->InterfaceSupportsErrorInfo(IID_IDispatch) != S_OK) {
    return Fail(code);
  }
  ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.Put()) != S_OK || !info) return Fail(code);
  Bstr source;
  Bstr description;
  info->GetSource(source.Put());
  info->GetDescription(description.Put());
  return ReportCallerError(source.Get(), description.Get(), code);
}

bool JseParser::ReportCallerError(BSTR source, BSTR description, HRESULT code) {
  if (!source && !description) return Fail(code);
  return ReportError(Utf8FromBstr(description), Utf8FromBstr(source));
}

bool JseParser::WriteBack(CallArguments& arguments) {
  if (!JuxLib::HasValue(parameters_)) return true;
  for (int k = arguments.count - 1; k >= 0; --k) {
    std::string_view name = arguments.names[k];
    if (name.empty() || IsPredefinedVariable(name) ||
        Unchanged(arguments.holders[k], arguments.copies[k])) {
      continue;
    }
    if (FAILED(SetParameter(name, &arguments.holders[k]))) {
      return ParseError(fmt::format("cannot set output parameter \"{}\"", name));
    }
  }
  return true;
}
