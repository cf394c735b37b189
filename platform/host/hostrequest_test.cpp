/*
 * Exercises a HostRequest object through its COM interfaces and compares what comes back with the
 * input it was built from or with the HostResponse that Finish returns. The fixture holds a
 * request built from SampleInput, and its helpers turn UTF-8 literals into the BSTR arguments that
 * the calls take. Tests that need other input, such as a long cookie or a connection callback,
 * build a request of their own. Order matters once an answer is involved: headers and status go in
 * before the send, and after Finish the request reports its client as gone.
 */
#include "host/hostrequest.h"

#include "com/stream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace {

// Cookie and Accept come twice in different case, so a lookup has to join them: cookies with "; "
// and the others with ", ". The body is 13 bytes long, which is where the expected CONTENT_LENGTH
// comes from.
HostRequestInput SampleInput() {
  HostRequestInput input;
  input.method = "POST";
  // The path holds a plain space while the query keeps its %20 and +; the request must hand both
  // back exactly as given.
  input.path = "/app/page one";
  input.query = "ax=JUX.1.1001.1.5&q=a%20b+c";
  input.headers = {{"Host", "example.test:8443"},
                   {"Content-Type", "application/x-www-form-urlencoded"},
                   {"X-OVT-UX", "JUX.1.1.1.7"},
                   {"Cookie", "a=1"},
                   {"cookie", "b=2"},
                   {"Accept", "text/html"},
                   {"accept", "*/*"},
                   {"X_OVT_GX", "smuggled"}};
  input.remote_address = "::1";
  input.remote_port = 51234;
  input.local_address = "127.0.0.1";
  input.local_port = 8443;
  input.body = "s2=abc&s3=def";
  input.server_directory = "/srv/ovt";
  return input;
}

// GoogleTest builds a new fixture object for each test, so an answer sent or a header added in one
// test cannot reach the next.
class HostRequestTest : public ::testing::Test {
 protected:
  // The variable's text, or the failure code.
  std::string Variable(std::string_view name, HRESULT* result = nullptr) {
    // A failure reads as "<failed>" so that it differs from a variable that exists with empty
    // text, as PATH_TRANSLATED does.
    Bstr value;
    const HRESULT hr = request_->GetServerVariable(Bstr(name).Get(), value.Put(), 200);
    if (result) *result = hr;
    return FAILED(hr) ? "<failed>" : value.Utf8();
  }

  HRESULT Send(std::string_view type, std::string_view status, std::string_view body) {
    // The body travels as a pointer and a byte count, so zero bytes inside it survive; type and
    // status travel as BSTRs.
    return request_->SendResponse(Bstr(type).Get(), Bstr(status).Get(), body.data(),
                                  static_cast<ULONG>(body.size()));
  }

  HRESULT AddHeader(std::string_view name, std::string_view value) {
    return request_->AddHeader(Bstr(name).Get(), Bstr(value).Get());
  }

  ComPtr<ComObject<HostRequest>> request_ = HostRequest::Create(SampleInput());
};

TEST_F(HostRequestTest, AnswersItsInterfacesWithOneIdentity) {
  IUnknown* identity = nullptr;
  ASSERT_EQ(request_->QueryInterface(IUnknown::kIid, reinterpret_cast<void**>(&identity)), S_OK);
  // COM identifies an object by its IUnknown pointer: whichever interface a caller holds, asking
  // it for IUnknown must give the same address.
  const IID answered[] = {IWSInOut::kIid,         IECB::kIid,          IWSInOutInternal::kIid,
                          IWSRequestStatus::kIid, IWSServerText::kIid, IServiceProvider::kIid};
  for (const IID& iid : answered) {
    ComPtr<IUnknown> view;
    ASSERT_EQ(request_->QueryInterface(iid, view.PutVoid()), S_OK) << FormatGuid(iid);
    ComPtr<IUnknown> back;
    ASSERT_EQ(view->QueryInterface(IUnknown::kIid, back.PutVoid()), S_OK);
    EXPECT_EQ(back.Get(), identity) << FormatGuid(iid);
  }
  ComPtr<IWSInOut> inout;
  ComPtr<IECB> ecb;
  ASSERT_EQ(request_.As(&inout), S_OK);
  ASSERT_EQ(request_.As(&ecb), S_OK);
  // Both views must share one address, so a caller holding either pointer works through the same
  // vtable.
  EXPECT_EQ(static_cast<void*>(inout.Get()), static_cast<void*>(ecb.Get()));
  // Gives back the reference that QueryInterface added, since identity is a raw pointer.
  identity->Release();

  // Starts as a non-null value, so the null check below proves that a refused query clears the
  // output.
  void* none = &none;
  EXPECT_EQ(request_->QueryInterface(ISequentialStream::kIid, &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(request_->QueryInterface(IWSInOut::kIid, nullptr), E_POINTER);
}

// Callers reach operations by vtable slot: op n of an interface is slot n + 2.
TEST_F(HostRequestTest, OperationsSitInTheirSlots) {
  IECB* ecb = request_.Get();
  // The first word of the object is its vtable pointer. IUnknown fills slots 0 to 2, so operation
  // 1 is slot 3 and operation 18, which sets the status, is slot 20.
  void** slots = *reinterpret_cast<void***>(ecb);
  using SetStatusSlot = HRESULT (*)(IECB*, LONG);
  using GetStatusSlot = HRESULT (*)(IECB*, LONG*);
  using ReadTextSlot = HRESULT (*)(IECB*, BSTR*);
  // The object goes in as the explicit first argument, in the place of the hidden this. A
  // reordered or inserted virtual method would make these calls land on the wrong operation.
  ASSERT_EQ(reinterpret_cast<SetStatusSlot>(slots[18 + 2])(ecb, 428), S_OK);
  LONG status = 0;
  ASSERT_EQ(reinterpret_cast<GetStatusSlot>(slots[17 + 2])(ecb, &status), S_OK);
  EXPECT_EQ(status, 428);
  Bstr query;
  ASSERT_EQ(reinterpret_cast<ReadTextSlot>(slots[13 + 2])(ecb, query.Put()), S_OK);
  EXPECT_EQ(query.Utf8(), SampleInput().query);
  // An operation without an implementation still has to occupy its slot and answer E_NOTIMPL, or
  // those behind it would move up.
  EXPECT_EQ(reinterpret_cast<HRESULT (*)(IECB*)>(slots[25 + 2])(ecb), E_NOTIMPL);

  ComPtr<IWSRequestStatus> status_access;
  ASSERT_EQ(request_.As(&status_access), S_OK);
  using RecordSlot = HRESULT (*)(IWSRequestStatus*, RequestStatusRecord**);
  RequestStatusRecord* record = nullptr;
  // The table is read through the IWSRequestStatus pointer, not through ecb, because slots count
  // from the interface in hand; here operation 1 is slot 3.
  void** record_slots = *reinterpret_cast<void***>(status_access.Get());
  ASSERT_EQ(reinterpret_cast<RecordSlot>(record_slots[3])(status_access.Get(), &record), S_OK);
  EXPECT_NE(record, nullptr);
}

// The table covers derived values as well as copied ones: SERVER_NAME is the Host header without
// ":8443", and HTTP_ names match in either case with dashes turned into underscores. ALL_HTTP
// lists joined headers once, at the place of their first occurrence, and leaves out the header
// that was sent with underscores.
TEST_F(HostRequestTest, ServerVariables) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"REQUEST_METHOD", "POST"},
      {"QUERY_STRING", "ax=JUX.1.1001.1.5&q=a%20b+c"},
      {"PATH_INFO", "/app/page one"},
      {"PATH_TRANSLATED", ""},
      {"CONTENT_TYPE", "application/x-www-form-urlencoded"},
      {"CONTENT_LENGTH", "13"},
      {"REMOTE_ADDR", "::1"},
      {"REMOTE_PORT", "51234"},
      {"LOCAL_ADDR", "127.0.0.1"},
      {"SERVER_PORT", "8443"},
      {"SERVER_NAME", "example.test"},
      {"HTTPS", "off"},
      {"REPLICATIONDIRECTORY", "/srv/ovt"},
      {"HTTP_X_OVT_UX", "JUX.1.1.1.7"},
      {"http_x_ovt_ux", "JUX.1.1.1.7"},
      {"HTTP_COOKIE", "a=1; b=2"},
      {"HTTP_ACCEPT", "text/html, */*"},
      {"ALL_HTTP",
       "HTTP_HOST:example.test:8443\nHTTP_CONTENT_TYPE:application/x-www-form-urlencoded\n"
       "HTTP_X_OVT_UX:JUX.1.1.1.7\nHTTP_COOKIE:a=1; b=2\nHTTP_ACCEPT:text/html, */*\n"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(Variable(name), expected) << name;

  Bstr text;
  // The dedicated getters must agree with the variables QUERY_STRING, REQUEST_METHOD and
  // CONTENT_TYPE checked above.
  ASSERT_EQ(request_->GetQueryString(text.Put()), S_OK);
  EXPECT_EQ(text.Utf8(), "ax=JUX.1.1001.1.5&q=a%20b+c");
  ASSERT_EQ(request_->GetMethod(text.Put()), S_OK);
  EXPECT_EQ(text.Utf8(), "POST");
  ASSERT_EQ(request_->GetContentType(text.Put()), S_OK);
  EXPECT_EQ(text.Utf8(), "application/x-www-form-urlencoded");
  EXPECT_EQ(request_->GetPathInfo(nullptr), E_POINTER);
}

// The input does carry X_OVT_GX, which would spell the same variable as X-OVT-GX, so finding
// nothing here shows that the two are kept apart. The last name differs from the present
// HTTP_X_OVT_UX only by a two-byte letter in place of the U.
TEST_F(HostRequestTest, UnknownVariablesFailWithNothingOut) {
  // The underscore header must not stand in for HTTP_X_OVT_GX.
  // Nor may a name past ASCII stand in for one that is.
  for (std::string_view name :
       {"NO_SUCH_VARIABLE", "HTTP_X_OVT_GX", "HTTP_REFERER", "", "HTTP_X_OVT_\xC3\xBCX"}) {
    Bstr value(std::string_view("stale"));
    EXPECT_EQ(request_->GetServerVariable(Bstr(name).Get(), value.Put(), 200),
              HRESULT_FROM_WIN32(ERROR_INVALID_INDEX))
        << name;
    // Null after a failure keeps a caller from taking an earlier text for the answer.
    EXPECT_EQ(value.Get(), nullptr);
  }
}

TEST(HostRequestVariableTest, LongValuesAreNeverCut) {
  HostRequestInput input;
  const std::string cookie(10000, 'c');
  input.headers = {{"Cookie", cookie}};
  ComPtr<ComObject<HostRequest>> request = HostRequest::Create(std::move(input));
  // Neither limit shortens the 10000 characters: the call succeeds with the whole value for 200 as
  // for 0, so callers must not size a fixed buffer by the limit they pass.
  for (ULONG max_length : {200u, 0u}) {
    Bstr value;
    ASSERT_EQ(request->GetServerVariable(Bstr(std::string_view("HTTP_COOKIE")).Get(), value.Put(),
                                         max_length),
              S_OK);
    EXPECT_EQ(value.Utf8(), cookie);
  }
}

// The UTF-8 form gives what the UTF-16 one gives back as UTF-8, malformed
// sequences replaced alike, and fails alike.
TEST(HostRequestVariableTest, TheUtf8FormAnswersAsTheWideOne) {
  // Besides long, empty and well-formed text, the values hold an overlong form, an encoded
  // surrogate, a three-byte sequence cut short, a byte that UTF-8 never uses, and an embedded NUL.
  const std::string values[] = {std::string(5000, 'c'),
                                "",
                                "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80z",
                                "a\xC0\x80z",
                                "\xED\xA0\x80",
                                "\xE6\x97z",
                                "x\xFF",
                                std::string("a\0b", 3)};
  for (const std::string& cookie : values) {
    HostRequestInput input;
    input.headers = {{"Cookie", cookie}};
    ComPtr<ComObject<HostRequest>> request = HostRequest::Create(std::move(input));
    // Each cookie is asked for in both cases, next to a variable that is not a header and one that
    // is missing, so success and failure are both compared.
    for (const char* name : {"HTTP_COOKIE", "http_cookie", "REMOTE_PORT", "HTTP_MISSING"}) {
      Bstr wide;
      const HRESULT wide_result =
          request->GetServerVariable(Bstr(std::string_view(name)).Get(), wide.Put(), 0);
      Bstr narrow;
      ASSERT_EQ(request->GetServerVariableUtf8(name, narrow.Put()), wide_result) << name;
      // The narrow BSTR carries UTF-8 bytes rather than UTF-16 units, so its length must be taken
      // in bytes: "a\0b" counts 3, which is no whole number of two-byte units.
      const std::string text(reinterpret_cast<const char*>(narrow.Get()),
                             SysStringByteLen(narrow.Get()));
      EXPECT_EQ(text, wide.Utf8()) << name;
      // Null stands for failure alone, so a variable that is found but empty can be told from one
      // that is missing.
      EXPECT_EQ(narrow.Get() == nullptr, FAILED(wide_result)) << name;
    }
  }
  Bstr value;
  // A null name counts as an unknown variable and does not give E_POINTER.
  EXPECT_EQ(HostRequest::Create({})->GetServerVariableUtf8(nullptr, value.Put()),
            HRESULT_FROM_WIN32(ERROR_INVALID_INDEX));
}

// Names of any length are found, in either case.
TEST(HostRequestVariableTest, LongNamesAreFound) {
  HostRequestInput input;
  const std::string header = "X-" + std::string(100, 'n');
  input.headers = {{header, "long"}};
  ComPtr<ComObject<HostRequest>> request = HostRequest::Create(std::move(input));
  // The name has 107 characters, 7 for the prefix and 100 for the rest, and is all lower case
  // although the header starts with a capital X.
  const std::string name = "http_x_" + std::string(100, 'n');
  Bstr value;
  ASSERT_EQ(request->GetServerVariable(Bstr(name).Get(), value.Put(), 0), S_OK);
  EXPECT_EQ(value.Utf8(), "long");
}

TEST_F(HostRequestTest, HeadersAreRefusedWhenTheyCouldSplitTheAnswer) {
  // CR, LF and NUL are tried in values, and a space, a colon, a line break, a NUL and no text at
  // all as names. The entries with a NUL need an explicit length, because a plain literal would
  // end at it.
  const std::pair<std::string_view, std::string_view> refused[] = {
      {"X-A", "one\r\nSet-Cookie: x=1"},
      {"X-A", "one\ntwo"},
      {"X-A", "one\rtwo"},
      {"X-A", std::string_view("a\0b", 3)},
      {"X-A\r\nX-B", "v"},
      {"X A", "v"},
      {"X-A:", "v"},
      {"", "v"},
      {std::string_view("X\0A", 3), "v"}};
  for (const auto& [name, value] : refused) {
    EXPECT_EQ(AddHeader(name, value), E_INVALIDARG) << name << ": " << value;
  }
  EXPECT_EQ(AddHeader("Set-Cookie", "id=1; HttpOnly"), S_OK);
  // Only the accepted header may be left, which shows that a refused one leaves no trace. The
  // extra parentheses keep the commas inside the braces from splitting the macro's argument.
  EXPECT_TRUE(request_->Finish().headers ==
              (std::vector<HttpHeader>{{"Set-Cookie", "id=1; HttpOnly"}}));
}

TEST_F(HostRequestTest, SendResponseCapturesStatusHeadersAndBody) {
  ASSERT_EQ(AddHeader("Content-Type", "text/xml"), S_OK);
  ASSERT_EQ(AddHeader("Cache-Control", "no-store"), S_OK);
  // The 16 bytes are 10 of JSON, with the umlaut taking two, then the inner NUL, "tail", and the
  // literal's own terminator. A body treated as a C string would stop after 10.
  const std::string body("{\"a\":\"\xC3\xBC\"}\0tail", 16);
  ASSERT_EQ(Send("application/json", "302 Found", body), S_OK);
  LONG status = 0;
  ASSERT_EQ(request_->GetStatus(&status), S_OK);
  EXPECT_EQ(status, 302);

  // The first answer is final: a second send, a late header and a new status are all refused, and
  // the checks on Finish show that they changed nothing.
  EXPECT_EQ(Send("text/plain", "200 OK", "again"), E_UNEXPECTED);
  EXPECT_EQ(AddHeader("X-Late", "1"), E_UNEXPECTED);
  EXPECT_EQ(request_->SetStatus(500), E_UNEXPECTED);

  const HostResponse response = request_->Finish();
  EXPECT_EQ(response.status, 302);
  EXPECT_EQ(response.body, body);
  // The type given to SendResponse replaces the text/xml added before and goes last, behind
  // Cache-Control.
  EXPECT_EQ(response.headers, (std::vector<HttpHeader>{{"Cache-Control", "no-store"},
                                                       {"Content-Type", "application/json"}}));
}

TEST_F(HostRequestTest, StatusLinesAndCodesAreChecked) {
  // "099 Low" and "600 High" have the right shape but lie outside 100 to 599, while "2000 OK" and
  // "200OK" lack a space after the third digit. Each refusal leaves the request open, which is why
  // SetStatus below can still succeed.
  for (std::string_view line : {"", "20", "2000 OK", "099 Low", "600 High", "abc", "200OK"}) {
    EXPECT_EQ(Send("text/plain", line, "x"), E_INVALIDARG) << line;
  }
  // SetStatus keeps to the same range, with 99 and 600 as the nearest values outside it.
  for (LONG code : {0, 99, 600, -200}) EXPECT_EQ(request_->SetStatus(code), E_INVALIDARG);
  EXPECT_EQ(request_->SetStatus(428), S_OK);
  LONG status = 0;
  request_->GetStatus(&status);
  EXPECT_EQ(status, 428);
  EXPECT_EQ(request_->GetStatus(nullptr), E_POINTER);
  // Nothing written: the answer keeps the status set and an empty body.
  EXPECT_EQ(request_->Finish().status, 428);
}

TEST_F(HostRequestTest, SendErrorAnswersPlainText) {
  ASSERT_EQ(AddHeader("X-Frame-Options", "DENY"), S_OK);
  // The escape byte must come out as the four visible characters \x1B, while the line feed stays.
  // The markup is left as it is, because the answer goes out as plain text with nosniff.
  ASSERT_EQ(request_->SendError(Bstr(std::string_view("Product")).Get(),
                                Bstr(std::string_view("bad <b>input</b>\x1b[31m\n")).Get(),
                                Bstr(std::string_view("400 Bad Request")).Get(), TRUE),
            S_OK);
  const HostResponse response = request_->Finish();
  EXPECT_EQ(response.status, 400);
  EXPECT_EQ(response.body, "bad <b>input</b>\\x1B[31m\n");
  // Headers added earlier survive an error answer and stand before the ones that SendError brings.
  EXPECT_EQ(response.headers,
            (std::vector<HttpHeader>{{"X-Frame-Options", "DENY"},
                                     {"Content-Type", "text/plain; charset=utf-8"},
                                     {"X-Content-Type-Options", "nosniff"}}));
}

TEST_F(HostRequestTest, WriteResponseTakesHeaderText) {
  ASSERT_EQ(AddHeader("Content-Type", "text/html"), S_OK);
  // "Broken line" has no colon, so the whole call is refused, including the good X-A line before
  // it. Nothing counts as sent, and the next call can still answer.
  EXPECT_EQ(request_->WriteResponse(Bstr(std::string_view("200 OK")).Get(),
                                    Bstr(std::string_view("X-A: 1\r\nBroken line\r\n")).Get(),
                                    Bstr(std::string_view("<p>x</p>")).Get()),
            E_INVALIDARG);
  // Blanks around a value are dropped, so "  1 " becomes "1". The empty line does not end the
  // block, and X-B is read although it ends in a bare LF.
  ASSERT_EQ(request_->WriteResponse(Bstr(std::string_view("404 Not Found")).Get(),
                                    Bstr(std::string_view("X-A:  1 \r\n\r\nX-B:2\n")).Get(),
                                    Bstr(std::string_view("<p>gr\xC3\xBC\xC3\x9F</p>")).Get()),
            S_OK);
  const HostResponse response = request_->Finish();
  EXPECT_EQ(response.status, 404);
  EXPECT_EQ(response.body, "<p>gr\xC3\xBC\xC3\x9F</p>");
  // WriteResponse has no type argument, so the Content-Type added beforehand stays.
  EXPECT_EQ(response.headers,
            (std::vector<HttpHeader>{{"Content-Type", "text/html"}, {"X-A", "1"}, {"X-B", "2"}}));
}

TEST_F(HostRequestTest, RequestStreamReadsTheBodyInChunks) {
  ComPtr<IUnknown> object;
  ASSERT_EQ(request_->GetRequestStream(object.Put()), S_OK);
  ComPtr<ISequentialStream> stream;
  ASSERT_EQ(object.As(&stream), S_OK);
  char buffer[8];
  ULONG read = 0;
  // The 13 bytes arrive as 8, then 5, then 0. S_FALSE already comes with the 5, so a reader must
  // use the count before it takes S_FALSE for the end.
  ASSERT_EQ(stream->Read(buffer, sizeof buffer, &read), S_OK);
  EXPECT_EQ(std::string(buffer, read), "s2=abc&s");
  ASSERT_EQ(stream->Read(buffer, sizeof buffer, &read), S_FALSE);
  EXPECT_EQ(std::string(buffer, read), "3=def");
  ASSERT_EQ(stream->Read(buffer, sizeof buffer, &read), S_FALSE);
  EXPECT_EQ(read, 0u);
  EXPECT_EQ(stream->Write("x", 1, &read), E_ACCESSDENIED);

  // Each stream starts at the beginning and outlives the request.
  ComPtr<IUnknown> again;
  ASSERT_EQ(request_->GetRequestStream(again.Put()), S_OK);
  // Drops the fixture's reference before the stream is read, so the stream cannot lean on request_
  // to keep the body alive.
  request_.Reset();
  ASSERT_EQ(again.As(&stream), S_OK);
  ASSERT_EQ(stream->Read(buffer, 2, &read), S_OK);
  EXPECT_EQ(std::string(buffer, read), "s2");
}

TEST(HostRequestConnectionTest, ClosedClientRefusesTheAnswer) {
  std::atomic<bool> connected = true;
  HostRequestInput input;
  // The callback reads the flag by reference, so changing it later changes what the existing
  // request reports.
  input.client_connected = [&] { return connected.load(); };
  ComPtr<ComObject<HostRequest>> request = HostRequest::Create(std::move(input));
  LONG state = 0;
  ASSERT_EQ(request->IsClientConnected(&state), S_OK);
  EXPECT_NE(state, 0);

  connected = false;
  ASSERT_EQ(request->IsClientConnected(&state), S_OK);
  EXPECT_EQ(state, 0);
  // A lost client has its own code, distinct from the E_UNEXPECTED that a second answer gets.
  EXPECT_EQ(request->SendResponse(nullptr, Bstr(std::string_view("200 OK")).Get(), "x", 1),
            HRESULT_CLIENT_CLOSED);
}

TEST(HostRequestConnectionTest, FinishedRequestCountsAsClosed) {
  HostRequestInput input;
  input.client_connected = [] { return true; };
  ComPtr<ComObject<HostRequest>> request = HostRequest::Create(std::move(input));
  request->Finish();
  // Starts at 1, so the 0 below must have been written by the call. The callback still says true,
  // which shows that Finish alone is enough to close the request.
  LONG state = 1;
  ASSERT_EQ(request->IsClientConnected(&state), S_OK);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(
      request->SendError(nullptr, nullptr, Bstr(std::string_view("400 Bad Request")).Get(), FALSE),
      HRESULT_CLIENT_CLOSED);
}

TEST_F(HostRequestTest, StatusRecordBelongsToTheRequest) {
  ComPtr<IWSRequestStatus> access;
  ASSERT_EQ(request_.As(&access), S_OK);
  RequestStatusRecord* first = nullptr;
  RequestStatusRecord* second = nullptr;
  ASSERT_EQ(access->GetStatusRecord(&first), S_OK);
  ASSERT_EQ(access->GetStatusRecord(&second), S_OK);
  // Repeated calls return the same record, which stays the request's property: the callers here
  // get a plain pointer and free nothing.
  EXPECT_EQ(first, second);
  ASSERT_NE(first->lock_name, nullptr);
  {
    // The record carries its own lock, to be held while its fields change; the inner block
    // releases it before the checks go on.
    CriticalSectionLock lock(&first->lock);
    first->operation = 'V';
  }
  EXPECT_EQ(first->application, 0u);
  EXPECT_EQ(access->GetStatusRecord(nullptr), E_POINTER);
}

TEST_F(HostRequestTest, InternalChannelRefusesNothingAndOffersNoServices) {
  ComPtr<IWSInOutInternal> internal;
  ASSERT_EQ(request_.As(&internal), S_OK);
  WSTextList reasons;
  ASSERT_EQ(internal->GetRequestRefusals(&reasons), S_OK);
  EXPECT_EQ(reasons.count, 0u);
  // The list belongs to the caller, who clears it even when it came back empty.
  ClearTextList(&reasons);

  ComPtr<IServiceProvider> services;
  ASSERT_EQ(request_.As(&services), S_OK);
  void* service = &service;
  // The object implements IWSInOut itself, yet QueryService must refuse it: services are not
  // answered from the object's own interfaces. The output is cleared here too.
  EXPECT_EQ(services->QueryService(IWSInOut::kIid, IWSInOut::kIid, &service), E_NOINTERFACE);
  EXPECT_EQ(service, nullptr);
}

}  // namespace
