/*
 * Maps member names to dispatch ids and carries out calls by id, both from the one table kMembers.
 * A call finds its table row, and the row's kind decides which invocation flags and arguments are
 * accepted. Arguments sorts the caller's DISPPARAMS into positions and converts them, the matching
 * method of the control runs, and GiveText hands back any text. Failures at each stage end the
 * call at once, so the control is not reached with arguments that did not convert.
 */
#include "request/controldispatch.h"

#include "h/contract/controlinterfaces.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace {

// The calling shape of a member; InvokeMember has one branch for each.
enum class Kind { kTextQuery, kSetLogo, kAddHeader, kTextProperty, kNumberProperty };

struct Member {
  std::string_view name;
  DISPID id;
  Kind kind;
  std::array<std::string_view, 2> arguments;  // names by position; empty past the last
};

// The order of the argument names matters: an index in that array is the id given to callers and
// the position that Arguments reads. For AddHeader, "name" is 0 and "value" is 1.
constexpr Member kMembers[] = {
    {"GetServerVariable",
     kDispGetServerVariable,
     Kind::kTextQuery,
     {"variablename", "variablevalue"}},
    {"GetFormVariable", kDispGetFormVariable, Kind::kTextQuery, {"variablename", "variablevalue"}},
    {"GetQueryStringVariable",
     kDispGetQueryStringVariable,
     Kind::kTextQuery,
     {"variablename", "variablevalue"}},
    {"SetLogo", kDispSetLogo, Kind::kSetLogo, {"logocontent"}},
    {"AddHeader", kDispAddHeader, Kind::kAddHeader, {"name", "value"}},
    {"method", kDispMethod, Kind::kTextProperty, {}},
    {"querystring", kDispQueryString, Kind::kTextProperty, {}},
    {"pathinfo", kDispPathInfo, Kind::kTextProperty, {}},
    {"pathtranslated", kDispPathTranslated, Kind::kTextProperty, {}},
    {"contenttype", kDispContentType, Kind::kTextProperty, {}},
    {"status", kDispStatus, Kind::kNumberProperty, {}},
};

char LowerAscii(char16_t c) {
  return static_cast<char>(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c);
}

// A null name compares as an empty text.
bool SameName(LPOLESTR name, std::string_view known) {
  const std::u16string_view text = name != nullptr ? std::u16string_view(name) : u"";
  if (text.size() != known.size()) return false;
  for (std::size_t i = 0; i < known.size(); ++i) {
    // The range test must come before the narrowing in LowerAscii: U+0161 would lose its high byte
    // and pass for 'a'.
    if (text[i] > 0x7f || LowerAscii(text[i]) != LowerAscii(static_cast<char16_t>(known[i]))) {
      return false;
    }
  }
  return true;
}

// Null when no row has the id.
const Member* FindMember(DISPID id) {
  const auto* found = std::find_if(std::begin(kMembers), std::end(kMembers),
                                   [id](const Member& m) { return m.id == id; });
  return found != std::end(kMembers) ? found : nullptr;
}

// The arguments of a call by position, named ones placed where their ids
// say. An omitted argument (VT_ERROR DISP_E_PARAMNOTFOUND) counts as absent.
class Arguments {
 public:
  static constexpr UINT kMax = 2;

  // Automation stores positional arguments last to first and named ones at the front. For
  // AddHeader with one positional name and a named value, cArgs is 2 and cNamedArgs 1: the name
  // comes from rgvarg[1] and the value from rgvarg[0]. `accepted` must not exceed kMax, the size
  // of the arrays. Null params leave every position absent, which Convert then reports.
  HRESULT Read(const DISPPARAMS* params, UINT accepted, bool put) {
    if (params == nullptr) return S_OK;
    // A put carries the id DISPID_PROPERTYPUT, which is negative and no position; counting no
    // named arguments makes its value position 0.
    const UINT named = put ? 0 : params->cNamedArgs;
    if (params->cArgs > accepted || named > params->cArgs) return DISP_E_BADPARAMCOUNT;
    const UINT positional = params->cArgs - named;
    for (UINT i = 0; i < positional; ++i) {
      Place(i, params->cArgs - 1 - i, &params->rgvarg[params->cArgs - 1 - i]);
    }
    for (UINT k = 0; k < named; ++k) {
      const DISPID position = params->rgdispidNamedArgs[k];
      // The range test also guards the index into at_. A position already filled is refused, but
      // one whose positional argument was omitted is still free for a named one.
      if (position < 0 || static_cast<UINT>(position) >= accepted || at_[position] != nullptr) {
        return DISP_E_PARAMNOTFOUND;
      }
      Place(static_cast<UINT>(position), k, &params->rgvarg[k]);
    }
    return S_OK;
  }

  // Argument `position` converted to `type` into `out`; DISP_E_TYPEMISMATCH
  // names its index in DISPPARAMS; DISP_E_PARAMNOTFOUND when it is absent.
  HRESULT Convert(UINT position, VARTYPE type, VARIANT* out, UINT* argument_error) const {
    const VARIANT* argument = at_[position];
    if (argument == nullptr) return DISP_E_PARAMNOTFOUND;
    if (FAILED(VariantChangeType(out, argument, 0, type))) {
      // This is the index in rgvarg, not the position: with two positional arguments, a bad first
      // one is reported as 1.
      if (argument_error != nullptr) *argument_error = index_[position];
      return DISP_E_TYPEMISMATCH;
    }
    return S_OK;
  }

  // The caller's by-reference slot at `position`, or null.
  VARIANT* ByReference(UINT position) const {
    const VARIANT* argument = at_[position];
    // Only a reference to a VARIANT qualifies. Anything else passed here is ignored without an
    // error, so the value still comes back as the result.
    if (argument == nullptr || argument->vt != (VT_BYREF | VT_VARIANT)) return nullptr;
    return argument->pvarVal;
  }

 private:
  void Place(UINT position, UINT index, const VARIANT* argument) {
    if (argument->vt == VT_ERROR && argument->scode == DISP_E_PARAMNOTFOUND) return;
    at_[position] = argument;
    index_[position] = index;
  }

  // Pointers into the caller's rgvarg, so they are good only for the length of the call.
  std::array<const VARIANT*, kMax> at_{};
  std::array<UINT, kMax> index_{};
};

// Holds a VARIANT for a scope.
class ScopedVariant {
 public:
  ScopedVariant() { VariantInit(&v_); }
  ~ScopedVariant() { VariantClear(&v_); }
  ScopedVariant(const ScopedVariant&) = delete;
  ScopedVariant& operator=(const ScopedVariant&) = delete;
  VARIANT* get() { return &v_; }
  VARIANT* operator->() { return &v_; }

 private:
  VARIANT v_;
};

// Hands a text to the caller's result and by-reference slot.
HRESULT GiveText(Bstr text, VARIANT* result, VARIANT* by_reference) {
  // Either target may be null. Each gets a string of its own, because the caller clears the two
  // VARIANTs separately.
  for (VARIANT* target : {by_reference, result}) {
    if (target == nullptr) continue;
    VariantClear(target);
    target->vt = VT_BSTR;
    target->bstrVal = Bstr(text).Detach();
    // A null BSTR is a valid empty string in Automation, so it means lack of memory only when
    // there was text to copy.
    if (target->bstrVal == nullptr && !text.Empty()) return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT CallTextQuery(IOVTZIRKControl& control, DISPID id, BSTR name, Bstr* value) {
  switch (id) {
    case kDispGetServerVariable:
      return control.GetServerVariable(name, value->Put());
    case kDispGetFormVariable:
      return control.GetFormVariable(name, value->Put());
    // Only kTextQuery rows lead here, so the default is the query string. A new row of that kind
    // needs its own case, or it would be answered from the query string.
    default:
      return control.GetQueryStringVariable(name, value->Put());
  }
}

HRESULT ReadTextProperty(IOVTZIRKControl& control, DISPID id, Bstr* value) {
  switch (id) {
    case kDispMethod:
      return control.get_method(value->Put());
    case kDispQueryString:
      return control.get_querystring(value->Put());
    case kDispPathInfo:
      return control.get_pathinfo(value->Put());
    case kDispPathTranslated:
      return control.get_pathtranslated(value->Put());
    default:
      return control.get_contenttype(value->Put());
  }
}

// The flags are tested as bits, not for equality, since a caller may combine them:
// DISPATCH_PROPERTYGET | DISPATCH_METHOD still reads a property.
bool IsCall(WORD flags) { return (flags & DISPATCH_METHOD) != 0; }
bool IsGet(WORD flags) { return (flags & DISPATCH_PROPERTYGET) != 0; }
bool IsPut(WORD flags) { return (flags & DISPATCH_PROPERTYPUT) != 0; }

// A property put names its value with DISPID_PROPERTYPUT.
bool IsPropertyPut(const DISPPARAMS* params) {
  // cArgs is tested along with cNamedArgs so that the one argument present is the named value
  // itself.
  return params != nullptr && params->cArgs == 1 && params->cNamedArgs == 1 &&
         params->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT;
}

HRESULT InvokeMember(IOVTZIRKControl& control, const Member& member, WORD flags, DISPPARAMS* params,
                     VARIANT* result, UINT* argument_error) {
  Arguments arguments;
  switch (member.kind) {
    case Kind::kTextQuery: {
      if (!IsCall(flags)) return DISP_E_MEMBERNOTFOUND;
      ScopedVariant name;
      HRESULT hr = arguments.Read(params, 2, false);
      if (SUCCEEDED(hr)) hr = arguments.Convert(0, VT_BSTR, name.get(), argument_error);
      if (FAILED(hr)) return hr;
      Bstr value;
      // The string still belongs to `name`, which outlives the call.
      hr = CallTextQuery(control, member.id, name->bstrVal, &value);
      if (FAILED(hr)) return hr;
      const HRESULT given = GiveText(std::move(value), result, arguments.ByReference(1));
      // Returning hr instead of S_OK keeps a success code such as S_FALSE, which the caller gets
      // together with an empty text.
      return FAILED(given) ? given : hr;
    }
    case Kind::kSetLogo: {
      if (!IsCall(flags)) return DISP_E_MEMBERNOTFOUND;
      ScopedVariant logo;
      HRESULT hr = arguments.Read(params, 1, false);
      if (SUCCEEDED(hr)) hr = arguments.Convert(0, VT_BSTR, logo.get(), argument_error);
      return FAILED(hr) ? hr : control.SetLogo(logo->bstrVal);
    }
    case Kind::kAddHeader: {
      if (!IsCall(flags)) return DISP_E_MEMBERNOTFOUND;
      ScopedVariant name;
      ScopedVariant value;
      HRESULT hr = arguments.Read(params, 2, false);
      if (SUCCEEDED(hr)) hr = arguments.Convert(0, VT_BSTR, name.get(), argument_error);
      // Both arguments are required; a missing value ends in DISP_E_PARAMNOTFOUND before any
      // header is added.
      if (SUCCEEDED(hr)) hr = arguments.Convert(1, VT_BSTR, value.get(), argument_error);
      return FAILED(hr) ? hr : control.AddHeader(name->bstrVal, value->bstrVal);
    }
    case Kind::kTextProperty: {
      if (!IsGet(flags)) return DISP_E_MEMBERNOTFOUND;
      if (params != nullptr && params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
      Bstr value;
      const HRESULT hr = ReadTextProperty(control, member.id, &value);
      if (FAILED(hr)) return hr;
      const HRESULT given = GiveText(std::move(value), result, nullptr);
      return FAILED(given) ? given : hr;
    }
    case Kind::kNumberProperty:
      // The put is tried first. If the flags ask for one but the arguments do not have its shape,
      // the call goes on to the read when that flag is set too, and otherwise ends as an unknown
      // member.
      if (IsPut(flags) && IsPropertyPut(params)) {
        ScopedVariant code;
        HRESULT hr = arguments.Read(params, 1, true);
        // Conversion lets a text through when it reads as a number: "302" becomes 302, while
        // "many" gives DISP_E_TYPEMISMATCH.
        if (SUCCEEDED(hr)) hr = arguments.Convert(0, VT_I4, code.get(), argument_error);
        return FAILED(hr) ? hr : control.put_status(code->lVal);
      }
      if (IsGet(flags)) {
        if (params != nullptr && params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
        LONG code = 0;
        const HRESULT hr = control.get_status(&code);
        // A caller may pass no result; the status is then read and dropped.
        if (SUCCEEDED(hr) && result != nullptr) {
          VariantClear(result);
          result->vt = VT_I4;
          result->lVal = code;
        }
        return hr;
      }
      return DISP_E_MEMBERNOTFOUND;
  }
  return DISP_E_MEMBERNOTFOUND;
}

}  // namespace

HRESULT GetControlDispatchIds(LPOLESTR* names, UINT count, DISPID* ids) {
  if (ids == nullptr || (names == nullptr && count > 0)) return E_POINTER;
  if (count == 0) return S_OK;
  // Filled before the search, so every name that is not found keeps DISPID_UNKNOWN, the arguments
  // of an unknown member included.
  std::fill(ids, ids + count, DISPID_UNKNOWN);
  const auto* member = std::find_if(std::begin(kMembers), std::end(kMembers),
                                    [&](const Member& m) { return SameName(names[0], m.name); });
  if (member == std::end(kMembers)) return DISP_E_UNKNOWNNAME;
  ids[0] = member->id;
  HRESULT hr = S_OK;
  // One unknown argument name does not stop the loop. For AddHeader, value, NAME, other the ids
  // are 5, 1, 0 and DISPID_UNKNOWN, and the return value is DISP_E_UNKNOWNNAME.
  for (UINT i = 1; i < count; ++i) {
    const auto* argument =
        std::find_if(member->arguments.begin(), member->arguments.end(),
                     [&](std::string_view a) { return !a.empty() && SameName(names[i], a); });
    if (argument == member->arguments.end()) {
      hr = DISP_E_UNKNOWNNAME;
    } else {
      ids[i] = static_cast<DISPID>(argument - member->arguments.begin());
    }
  }
  return hr;
}

HRESULT InvokeControl(IOVTZIRKControl& control, DISPID member, WORD flags, DISPPARAMS* params,
                      VARIANT* result, UINT* argument_error) {
  const Member* found = FindMember(member);
  if (found == nullptr) return DISP_E_MEMBERNOTFOUND;
  return InvokeMember(control, *found, flags, params, result, argument_error);
}
