/*
 * Lets kernel actions read and change the web request that the calling thread is serving. Most
 * entry points take their strings from the method's parameters, find the request through the
 * thread's newest engine state and write the answer back into the method. The session argument is
 * kept per thread, apart from the request, and so outlives it. The session lookup instead asks the
 * object for its request, and the two yes-or-no questions read just the operation letter in the
 * thread's cache.
 */
#include "entry/module/headerusecases.h"

#include "com/comptr.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "host/wsinout.h"
#include "input/hosttext.h"
#include "input/trustedremoteaddress.h"
#include "juxlib/action.h"
#include "request/requestsessionargument.h"
#include "state/enginestatecache.h"
#include "steps/state/engstate.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

namespace {

constexpr const char* kSessionArgumentHeader = "X-OVT-SESSIONARGUMENT";

// The request of the thread's newest engine state.
ComPtr<IWSInOut> RunningRequest() {
  // The result is null without an engine state and also when the state's call value yields no
  // channel, so callers test the channel alone.
  const EngineState* state = GetEngineStateCache()->top;
  return state != nullptr ? RequestChannelOf(state->GetCallValue()) : ComPtr<IWSInOut>();
}

// A string parameter's text; empty for a missing or non-string value.
std::string ReadString(const CJuxMethod& method, std::uint32_t index) {
  return JuxLib::CJuxString::GetChars(JuxLib::GetParameterValue(method, index));
}

// The sizes are compared first because std::equal takes its length from a and would read past a
// shorter b. The casts keep bytes above 127 from reaching tolower as negative numbers, which is
// undefined. "remote_addr" equals "REMOTE_ADDR", but "REMOTE" does not.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The result of the write is handed back, so a use case that returns it reports a failed write as
// its own failure.
HRESULT SetString(CJuxMethod& method, std::uint32_t index, const std::string& text) {
  return JuxLib::SetParameter(method, index, *JuxRef_String(),
                              JuxLib::CJuxString::FromCStr(text.c_str()));
}

HRESULT SetBoolean(CJuxMethod& method, std::uint32_t index, bool value) {
  return JuxLib::SetParameter(method, index, *JuxRef_Boolean(),
                              JuxLib::CJuxBoolean::FromBool(value));
}

// Both Bstr temporaries live until the call returns, so the host may read them during the call.
HRESULT AddHeader(IWSInOut& channel, const char* name, const std::string& text) {
  return channel.AddHeader(Bstr(std::string_view(name)).Get(), Bstr(text).Get());
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKAddHeaderValue(JuxLib::CJuxObject*, JuxLib::CJuxTransaction*,
                                         JuxLib::CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  const std::string name = ReadString(*method, 1);
  const std::string text = ReadString(*method, 2);
  ComPtr<IWSInOut> channel = RunningRequest();
  if (!channel) return E_NOINTERFACE;
  return AddHeader(*channel.Get(), name.c_str(), text);
}

OVT_EXPORT HRESULT OVTZIRKGetHeaderValue(JuxLib::CJuxObject*, JuxLib::CJuxTransaction*,
                                         JuxLib::CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  const std::string name = ReadString(*method, 1);
  ComPtr<IWSInOut> channel = RunningRequest();
  // Without a request there is nothing to read, which counts as an empty value: parameter 2 keeps
  // what the caller put there.
  if (!channel) return S_OK;
  std::string value;
  if (EqualsIgnoringCase(name, "REMOTE_ADDR")) {
    // Clearing on failure drops any partial text, so an address that could not be established ends
    // as an empty value and is not written.
    if (FAILED(GetTrustedRemoteAddress(channel.Get(), value))) value.clear();
  } else {
    value = ServerVariableText(*channel.Get(), name.c_str());
  }
  return value.empty() ? S_OK : SetString(*method, 2, value);
}

OVT_EXPORT HRESULT OVTZIRKGetSessionArgument(JuxLib::CJuxObject*, JuxLib::CJuxTransaction*,
                                             JuxLib::CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  // One element even for an empty argument, whose text is the blank word.
  JuxLib::CJuxValueArray answer;
  if (HRESULT hr = answer.Append(JuxLib::CJuxString::FromAnsiStr(GetThreadSessionArgument()));
      FAILED(hr))
    return hr;
  JuxLib::SetParameter(*method, 1, *JuxRef_String(), answer);
  return S_OK;
}

OVT_EXPORT HRESULT OVTZIRKSetSessionArgument(JuxLib::CJuxObject*, JuxLib::CJuxTransaction*,
                                             JuxLib::CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  const CJuxValue argument = JuxLib::GetParameterValue(*method, 1);
  const bool is_text = argument.Scalar().GetTag() == JuxLib::JuxTag::kString;
  const WytGuiBase::AnsiStr text =
      is_text ? JuxLib::CJuxString::ToAnsiStr(argument) : WytGuiBase::AnsiStr();
  // Stored before the request is looked up, so the argument is kept for the thread even when the
  // echo below ends in E_NOINTERFACE. An integer 5 is no string and stores an empty text.
  SetThreadSessionArgument(text);
  ComPtr<IWSInOut> channel = RunningRequest();
  if (!channel) return E_NOINTERFACE;
  return AddHeader(*channel.Get(), kSessionArgumentHeader, std::string(text.View()));
}

OVT_EXPORT HRESULT OVTZIRKGetSessionInfo(JuxLib::CJuxObject* object,
                                         JuxLib::CJuxTransaction* transaction,
                                         JuxLib::CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  // Both parameters are read before anything is written. With 7 empty and 8 holding "given", the
  // request is asked once, 7 receives its address and 8 stays as it is.
  const bool has_address = !ReadString(*method, 7).empty();
  const bool has_session = !ReadString(*method, 8).empty();
  if (!has_address || !has_session) {
    CJuxValue request;
    CJuxValue* arguments[] = {&request};
    std::string address;
    std::string session;
    // A failed lookup is no error here: both texts stay empty, the missing parameters are set to
    // empty strings and the kernel's action still runs.
    if (SUCCEEDED(
            object->CallActionEx(*transaction, *JuxRef_GetRequestObject(), 1, 1, arguments))) {
      if (ComPtr<IWSInOut> channel = RequestChannelOf(request)) {
        address = ServerVariableText(*channel.Get(), "SESSION_IPADDRESS");
        session = ServerVariableText(*channel.Get(), "SESSION_ID");
      }
    }
    if (!has_address) {
      if (const HRESULT hr = SetString(*method, 7, address); FAILED(hr)) return hr;
    }
    if (!has_session) {
      if (const HRESULT hr = SetString(*method, 8, session); FAILED(hr)) return hr;
    }
  }
  return JuxLib::CallEmbeddedAction(*object, *transaction, *JuxRef_GetSessionInfo(), *method);
}

OVT_EXPORT HRESULT OVTZIRKIsZIRK(JuxLib::CJuxObject*, JuxLib::CJuxTransaction*,
                                 JuxLib::CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  return SetBoolean(*method, 1, GetEngineStateCache()->operation != 0);
}

OVT_EXPORT HRESULT OVTZIRKIsZIRKUI(JuxLib::CJuxObject*, JuxLib::CJuxTransaction*,
                                   JuxLib::CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  // The letter 'D' makes OVTZIRKIsZIRK answer true but this one false.
  return SetBoolean(*method, 1, GetEngineStateCache()->operation == 'V');
}
