#include "entry/requestentry.h"

#include "h/engineerror.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/strbuffer.h"
#include "h/wstracebuffer.h"
#include "input/hosttext.h"
#include "input/requestinput.h"
#include "input/trustedremoteaddress.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "request/httpstatus.h"
#include "request/requestsessionargument.h"
#include "request/zirkcontrol.h"
#include "resources/tmpdirectory.h"
#include "state/enginecacheregistry.h"
#include "state/enginestatecache.h"
#include "steps/engstate.h"
#include "wytsec/digest.h"
#include "wytsec/secencoding.h"
#include "wyttp/escapehtml.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

// The client closed the connection before the answer was written.
constexpr HRESULT kClientClosed = HRESULT_FROM_WIN32(0x2746);

constexpr const char* kHtmlContentType = "text/html; charset=utf-8";

// The stored size and SHA-256 (hex) of an uploaded file.
std::string DescribeUpload(std::string_view path) {
  std::ifstream file{std::string(path), std::ios::binary};
  if (!file) return " unreadable";
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::string digest;
  WytOssSec::DecodeText(
      WytOssSec::CreateDigest(bytes, WytOssSec::kDigestSha256, WytOssSec::kSecEncodingBase64Url),
      WytOssSec::kSecEncodingBase64Url, digest);
  std::string hex;
  for (const unsigned char byte : digest) hex += fmt::format("{:02x}", byte);
  return fmt::format(" size={} sha256={}", bytes.size(), hex);
}

// Text as HTML, valid UTF-8 whatever bytes the request sent.
void AppendText(StrBuffer& page, std::string_view text) { page.Append(WytTP::EscapeHtml(text)); }

void AppendPairs(StrBuffer& page, std::string_view source, const RequestPairs& pairs) {
  for (std::size_t i = 0; i < pairs.GetCount(); ++i) {
    page.Append("<li>").Append(source).Append(" ");
    AppendText(page, pairs.names[i].View());
    page.Append(pairs.is_file[i] ? DescribeUpload(pairs.values[i].View())
                                 : fmt::format(" length={}", pairs.values[i].GetLength()));
    page.Append("</li>\n");
  }
}

// What the request brought in, until applications read it themselves: the
// names of its arguments and posted fields (escaped; values only by their
// length), its uploads and the client address as trusted proxies vouch for
// it.
void AppendRequestInput(StrBuffer& page, CZIRKControl& control) {
  RequestInput& input = control.GetRequestInput();
  page.Append("<ul id=\"ovt-request-input\">\n");
  AppendPairs(page, "query", input.GetQueryList().GetPairs());
  AppendPairs(page, "form", input.GetFormList().GetPairs());
  std::string remote;
  GetTrustedRemoteAddress(control.GetHost(), remote);
  page.Append("<li>remote ");
  AppendText(page, remote);
  page.Append("</li>\n</ul>\n");
}

// The query, and a POST's form, read before the page is written: input
// that cannot be read fails the request.
HRESULT ReadRequestInput(CZIRKControl& control) {
  if (HRESULT query = control.GetRequestInput().GetQueryList().GetStatus(); FAILED(query))
    return query;
  IWSInOut* host = control.GetHost();
  const bool posted = host != nullptr && ServerVariableText(*host, "REQUEST_METHOD") == "POST";
  return posted ? control.LoadPostedForm(CJuxValue()) : S_OK;
}

// The page of a request until the engine runs applications: who is signed
// in, and what the request brought in.
void WriteSignedInPage(CZIRKControl& control, const CJuxTransaction& transaction,
                       const CJuxObject& user) {
  const JuxLib::CJuxString name = user.GetName(transaction);
  CZIRKControl::BufferAccess page = control.GetResponseBuffer();
  page->Append(
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>ovt</title></head>"
      "<body><p>");
  if (JuxLib::HasValue(name)) {
    page->Append("Signed in as ");
    AppendText(*page.get(), name.GetChars());
    page->Append(".");
  } else {
    page->Append("Not signed in.");
  }
  page->Append("</p>\n");
  AppendRequestInput(*page.get(), control);
  page->Append("</body></html>\n");
  control.SetContentType(AnsiStr(kHtmlContentType));
}

// The prepared response through the host: status line, "Cache-Control:
// no-store", content type and body.
HRESULT WriteResponse(CZIRKControl& control) {
  AnsiStr body;
  AnsiStr content_type;
  HRESULT hr = control.GetResponse(&body, &content_type);
  if (FAILED(hr)) {
    SendEngineError<kEventZirkRequest>("ProcessRequest: cannot read string response");
    return hr;
  }
  AnsiStr status_line;
  hr = GetHttpStatusText(&control, &status_line);
  if (FAILED(hr)) {
    SendEngineError<kEventZirkRequest>("ProcessRequest: cannot read status");
    return hr;
  }
  hr = control.AddResponseHeader("Cache-Control", "no-store");
  if (FAILED(hr)) return hr;
  return control.SendResponse(Bstr(content_type.View()).Get(), Bstr(status_line.View()).Get(),
                              body.GetChars(), body.GetLength());
}

// The host's error answer for a failed request: the kernel's text of the
// failure under "400 Bad Request".
HRESULT WriteErrorAnswer(CZIRKControl& control, const CJuxTransaction& transaction,
                         HRESULT failure) {
  const JuxLib::CJuxString text = JuxLib::CJuxResult::GetResultString(failure);
  // The title: the string attribute of the string object StrBadRequest.
  const JuxLib::CJuxString title =
      JuxRef_StrBadRequest()->GetStr(transaction, *JuxRef_stringtexts());
  return control.SendError(Bstr(std::string_view(title.GetChars())).Get(),
                           Bstr(std::string_view(text.GetChars())).Get(),
                           Bstr(std::string_view("400 Bad Request")).Get(), TRUE);
}

// Answers the request: the prepared response, or the error answer when the
// request failed or its response cannot be written. A client that went
// away ends it.
HRESULT Answer(CZIRKControl& control, const CJuxTransaction& transaction, HRESULT result) {
  if (SUCCEEDED(result)) {
    result = WriteResponse(control);
    if (SUCCEEDED(result) || result == kClientClosed) return result;
  }
  return WriteErrorAnswer(control, transaction, result);
}

// The request, with its control attached to the host channel.
HRESULT ProcessWithControl(CZIRKControl& control, const CJuxTransaction& transaction,
                           const CJuxObject& user) {
  const JuxLib::CJuxInterface control_value =
      JuxLib::CJuxInterface::FromPointer(control.AsUnknown());
  ExchangeSessionArgument(control);
  control.GetHostLock();
  HRESULT result = InitTmpDirectory(control_value);
  if (FAILED(result)) return result;

  const RunningRequestScope running_input(control.GetRequestInput());
  const EngineState state(control.GetRuntimeResult(), transaction, control_value, CJuxObject(),
                          "IIS", 0);
  result = ReadRequestInput(control);
  if (SUCCEEDED(result)) WriteSignedInPage(control, transaction, user);
  result = Answer(control, transaction, result);
  JuxLib::CJuxRuntime::ResetThreadTimeZoneBias();
  return result;
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKProcessRequest(JuxLib::CJuxObject*, JuxLib::CJuxTransaction* transaction,
                                         JuxLib::CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  ComPtr<IWSInOut> host = RequestChannelOf(JuxLib::GetParameterValue(*method, 1));
  JuxLib::CJuxRuntime::BootStatic();
  EngineCache::CheckVersion();
  const CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();
  ThreadTraceInit(static_cast<std::uint64_t>(user.GetID()));
  HRESULT result;
  if (!host) {
    result = ReportEngineErrorText("cannot access web server interface");
  } else if (ComPtr<ComObject<CZIRKControl>> control = ComObject<CZIRKControl>::Create()) {
    control->AttachRequest(host.Get());
    {
      TimedEvent request = TimeEngineOperation<kEventZirkRequest>();
      request.Begin();
      result = ProcessWithControl(*control.Get(), *transaction, user);
    }
    control->DetachRequest(nullptr);
  } else {
    result = ReportEngineErrorText("cannot create application control");
  }
  ThreadTraceExit();
  return result;
}
