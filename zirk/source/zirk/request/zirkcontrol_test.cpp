/*
 * Drives one control object through its whole surface and checks both its answers and what reached
 * the host behind it. Most tests make a control, attach a fake host with AttachRequest, call the
 * control, and then read the host's recorded calls, headers, status or length hints. Tests without
 * a host pin down which calls fail with E_UNEXPECTED and which with E_NOTIMPL. Reference counts
 * taken before and after an attach or detach show who holds whom. The last tests cover child
 * controls, the parsed request arguments, buffer locking between threads, and the move of a
 * child's page into the request's page.
 */
#include "request/zirkcontrol.h"

#include "h/cmgenschemas.h"
#include "h/elementstack.h"
#include "host/hostrequest.h"
#include "request/testing/fakehost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using TestingHost::FullHost;
using TestingHost::MakeHost;
using TestingHost::PlainHost;
using WytGuiBase::AnsiStr;

// EXPECT_TRUE and not ASSERT_TRUE, because gtest's fatal assertions cannot be used in a function
// that returns a value.
ComPtr<ComObject<CZIRKControl>> MakeControl() {
  ComPtr<ComObject<CZIRKControl>> control = ComObject<CZIRKControl>::Create();
  EXPECT_TRUE(control);
  return control;
}

// The object's references, without changing them.
ULONG RefCount(IUnknown* object) {
  // Release returns the count left after its own decrement, so the pair yields the count before
  // the call: 3 goes to 4 and back, and 3 is returned. The answer only holds while no other thread
  // takes or drops a reference.
  object->AddRef();
  return object->Release();
}

// A failed query is recorded without ending the test, so the caller may get an empty pointer back.
// The reference a successful query adds belongs to the returned ComPtr.
template <class I>
ComPtr<I> Query(IUnknown* object) {
  ComPtr<I> result;
  EXPECT_EQ(object->QueryInterface(I::kIid, result.PutVoid()), S_OK);
  return result;
}

// COM compares objects by their IUnknown pointer, so each interface in the table has to lead back
// to the same one. The identity reference is held until the end, which keeps the compared address
// valid.
TEST(ZirkControlTest, AnswersItsInterfaceTableWithOneIdentity) {
  auto control = MakeControl();
  IUnknown* identity = nullptr;
  ASSERT_EQ(control->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
  const IID table[] = {IDispatch::kIid,         IWSAccess::kIid, IOVTZIRKControlAccess::kIid,
                       IECBAccessService::kIid, IWSInOut::kIid,  IWSInOutInternal::kIid,
                       IServiceProvider::kIid,  IECB::kIid,      IOVTZIRKControl::kIid,
                       IWSServerText::kIid};
  for (const IID& iid : table) {
    IUnknown* answer = nullptr;
    ASSERT_EQ(control->QueryInterface(iid, reinterpret_cast<void**>(&answer)), S_OK)
        << FormatGuid(iid);
    IUnknown* again = nullptr;
    answer->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&again));
    EXPECT_EQ(again, identity) << "IUnknown from " << FormatGuid(iid);
    again->Release();
    answer->Release();
  }
  // IECB derives from IWSInOut, so a pointer to the channel can be had in two ways. Both have to
  // end at the same base, or a caller would see two channels in one object.
  EXPECT_EQ(static_cast<IWSInOut*>(Query<IWSInOut>(identity).Get()),
            static_cast<IWSInOut*>(Query<IECB>(identity).Get()));

  // Starts as a non-null pointer, its own address, so the null check below proves that the failed
  // query wrote to it.
  void* none = &none;
  EXPECT_EQ(control->QueryInterface(IWSRequestStatus::kIid, &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(control->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
  identity->Release();
}

TEST(ZirkControlTest, WithoutAHostChannelOperationsFailAndExtensionsAreNotImplemented) {
  auto control = MakeControl();
  // The three-argument GetServerVariable with a length hint is called through the interface; the
  // control's own form, used further down, takes two arguments.
  IWSInOut& channel = *control.Get();
  Bstr text;
  LONG number = 0;
  EXPECT_EQ(channel.Reserved1(), E_UNEXPECTED);
  EXPECT_EQ(
      channel.GetServerVariable(Bstr(std::string_view("QUERY_STRING")).Get(), text.Put(), 200),
      E_UNEXPECTED);
  EXPECT_EQ(channel.GetStatus(&number), E_UNEXPECTED);
  EXPECT_EQ(channel.SetStatus(302), E_UNEXPECTED);
  EXPECT_EQ(channel.IsClientConnected(&number), E_UNEXPECTED);
  EXPECT_EQ(channel.AddHeader(Bstr(std::string_view("A")).Get(), Bstr(std::string_view("b")).Get()),
            E_UNEXPECTED);
  EXPECT_EQ(control->Reserved24(), E_NOTIMPL);
  EXPECT_EQ(control->Reserved25(), E_NOTIMPL);
  EXPECT_EQ(control->Reserved23(nullptr), E_NOTIMPL);
  EXPECT_EQ(control->ReservedInternal1(), E_NOTIMPL);
  WSTextList list;
  EXPECT_EQ(control->GetRequestRefusals(&list), E_NOTIMPL);
  // Preset to a non-null address, so that the null afterwards must come from QueryService even
  // though it fails.
  void* service = &service;
  EXPECT_EQ(control->QueryService(IID_IUnknown, IID_IUnknown, &service), E_NOTIMPL);
  EXPECT_EQ(service, nullptr);
  EXPECT_EQ(control->GetHostLock(), nullptr);
}

// A header reads as UTF-8 through the control whether the host hands out
// UTF-8 itself or only its wide text; an unknown one fails as the host's.
TEST(ZirkControlTest, ReadsServerVariablesAsUtf8FromEitherKindOfHost) {
  auto wide = MakeHost<FullHost>();
  auto narrow = MakeHost<TestingHost::Utf8Host>();
  for (FullHost* host :
       {static_cast<FullHost*>(wide.Get()), static_cast<FullHost*>(narrow.Get())}) {
    // Nine bytes in UTF-8 but six wide characters: the accented letter takes two bytes and the
    // euro sign three. A mix-up of the two lengths would cut or pad the text.
    host->variables["HTTP_USER_AGENT"] = "caf\xC3\xA9 \xE2\x82\xAC";
    auto control = MakeControl();
    control->AttachRequest(host);
    Bstr text;
    ASSERT_EQ(control->GetServerVariableUtf8("HTTP_USER_AGENT", text.Put()), S_OK);
    // The BSTR carries bytes here, not wide characters, so its length has to be read in bytes.
    // SysStringLen would halve the nine bytes to four.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.Get()), SysStringByteLen(text.Get())),
              "caf\xC3\xA9 \xE2\x82\xAC");
    // The same text variable still held the header just read; after the failure it must be empty,
    // not left with the old value.
    EXPECT_EQ(control->GetServerVariableUtf8("HTTP_NONE", text.Put()),
              HRESULT_FROM_WIN32(ERROR_INVALID_INDEX));
    EXPECT_EQ(text.Get(), nullptr);
  }
  // Two zeros for the wide host: one for the header found and one for the unknown name. The UTF-8
  // host records none, which shows that its wide read was not used for either.
  EXPECT_EQ(wide->length_hints, (std::vector<ULONG>{0, 0}));
  EXPECT_TRUE(narrow->length_hints.empty());
  Bstr none;
  EXPECT_EQ(MakeControl()->GetServerVariableUtf8("HTTP_USER_AGENT", none.Put()), E_UNEXPECTED);
}

TEST(ZirkControlTest, ForwardsEveryOperationToTheHostUnchanged) {
  auto host = MakeHost<FullHost>();
  host->variables["HTTP_COOKIE"] = std::string(500, 'c');
  auto control = MakeControl();
  control->AttachRequest(host.Get());
  IWSInOut& channel = *control.Get();

  // The fake answers each slot with a number of its own, so a call forwarded to the wrong slot
  // shows up as a wrong number. Positive values are success codes in an HRESULT and have to come
  // through as they are, not flattened to S_OK.
  EXPECT_EQ(channel.Reserved1(), 1);
  EXPECT_EQ(channel.Reserved4(), 4);
  EXPECT_EQ(channel.Reserved5(), 5);
  EXPECT_EQ(channel.Reserved10(), 10);
  EXPECT_EQ(channel.Reserved12(), 12);
  EXPECT_EQ(channel.Reserved19(), 19);
  EXPECT_EQ(channel.Reserved21(), 21);
  EXPECT_EQ(channel.Reserved22(), 22);
  EXPECT_EQ(control->Reserved23(Query<IUnknown>(host->GetUnknown()).Get()), 23);
  EXPECT_EQ(control->Reserved24(), 24);
  EXPECT_EQ(control->Reserved25(), 25);
  EXPECT_EQ(control->ReservedInternal1(), 101);
  EXPECT_EQ(control->ReservedInternal2(), 102);
  EXPECT_EQ(control->ReservedInternal4(), 104);
  // Index 8 is the ninth recorded call: eight reserved calls came before Reserved23. The entry
  // also shows that the object argument arrived.
  EXPECT_EQ(host->calls.at(8), "23(object)");

  // The channel's length hint passes as given; the control's own reads ask
  // for the whole value.
  Bstr cookie;
  EXPECT_EQ(
      channel.GetServerVariable(Bstr(std::string_view("HTTP_COOKIE")).Get(), cookie.Put(), 200),
      S_OK);
  EXPECT_EQ(cookie.Length(), 500u);
  EXPECT_EQ(control->GetServerVariable(Bstr(std::string_view("HTTP_COOKIE")).Get(), cookie.Put()),
            S_OK);
  EXPECT_EQ(cookie.Length(), 500u);
  JuxLib::CJuxValue value;
  EXPECT_EQ(control->GetServerVariableValue("HTTP_COOKIE", &value), S_OK);
  EXPECT_EQ(std::string(JuxLib::CJuxString::GetChars(value)).size(), 500u);
  // One entry for each of the three reads, in order: 200 from the channel, then 0 from the two
  // reads of the control itself. The 500 characters came back whole even with the hint of 200.
  EXPECT_EQ(host->length_hints, (std::vector<ULONG>{200, 0, 0}));

  // An empty or unknown variable is the blank value.
  EXPECT_NE(control->GetServerVariableValue("HTTP_NONE", &value), S_OK);
  EXPECT_EQ(value.GetResult(), OLE_E_BLANK);

  host->refusals = {"maintenance"};
  WSTextList refusals;
  EXPECT_EQ(control->GetRequestRefusals(&refusals), S_OK);
  EXPECT_EQ(refusals.count, 1u);
  // The filled list belongs to the caller, who has to clear it.
  ClearTextList(&refusals);
}

// The basic channel still forwards, as Reserved4 shows, while each extension answers just as it
// does with no host at all.
TEST(ZirkControlTest, AHostWithoutExtensionsLeavesThemNotImplemented) {
  auto host = MakeHost<PlainHost>();
  auto control = MakeControl();
  control->AttachRequest(host.Get());
  EXPECT_EQ(control->Reserved4(), 4);
  EXPECT_EQ(control->Reserved24(), E_NOTIMPL);
  EXPECT_EQ(control->CallHostECB(nullptr), E_NOTIMPL);
  EXPECT_EQ(control->ReservedInternal4(), E_NOTIMPL);
  void* service = nullptr;
  EXPECT_EQ(control->QueryService(IID_IUnknown, IID_IUnknown, &service), E_NOTIMPL);
  EXPECT_EQ(control->GetHostLock(), nullptr);
}

TEST(ZirkControlTest, AttachAndDetachHoldAndLetGoOfTheHost) {
  auto host = MakeHost<FullHost>();
  auto other = MakeHost<FullHost>();
  auto control = MakeControl();
  // The baseline for both hosts: they are made the same way, so the count of the second can be
  // compared with it too.
  const ULONG alone = RefCount(host->GetUnknown());
  EXPECT_TRUE(control->GetModuleName().IsEmpty());

  control->AttachRequest(host.Get());
  // Attaching the host already attached must not add a second reference: the count is one above
  // the baseline, not two. One detach could otherwise not let go of it.
  control->AttachRequest(host.Get());
  EXPECT_EQ(RefCount(host->GetUnknown()), alone + 1);
  EXPECT_EQ(control->GetModuleName().View(), "ovtplom.dll");

  // A new host replaces the old one without a detach in between, and the old one's reference has
  // to be given back.
  control->AttachRequest(other.Get());
  EXPECT_EQ(RefCount(host->GetUnknown()), alone);
  EXPECT_EQ(control->GetHost(), static_cast<IWSInOut*>(other.Get()));

  // The status record is asked for once and kept.
  RequestStatusRecord* record = control->GetHostLock();
  EXPECT_EQ(record, &other->record);
  EXPECT_EQ(control->GetHostLock(), record);
  EXPECT_EQ(other->record_requests, 1);

  control->DetachRequest(nullptr);
  EXPECT_EQ(RefCount(other->GetUnknown()), alone);
  EXPECT_EQ(control->GetHost(), nullptr);
  EXPECT_TRUE(control->GetModuleName().IsEmpty());
  LONG code = 0;
  EXPECT_EQ(control->GetStatus(&code), E_UNEXPECTED);
}

TEST(ZirkControlTest, PropertiesReadTheHostAndCheckTheirOutPointer) {
  auto host = MakeHost<FullHost>();
  host->method = "POST";
  host->query = "a=1&b=%20";
  host->path = "/ovt";
  host->content_type = "text/plain";
  auto control = MakeControl();
  Bstr text;
  EXPECT_EQ(control->get_method(text.Put()), E_UNEXPECTED);
  control->AttachRequest(host.Get());

  // Getters paired with the text expected from the host. The query string stays percent-encoded,
  // and the translated path, never set on the host, is a success with empty text.
  const std::pair<HRESULT (CZIRKControl::*)(BSTR*), std::string> properties[] = {
      {&CZIRKControl::get_method, "POST"},
      {&CZIRKControl::get_querystring, "a=1&b=%20"},
      {&CZIRKControl::get_pathinfo, "/ovt"},
      {&CZIRKControl::get_pathtranslated, ""},
      {&CZIRKControl::get_contenttype, "text/plain"},
  };
  for (const auto& [get, expected] : properties) {
    // The raw pointer is needed because the member-pointer operator does not go through the smart
    // pointer.
    EXPECT_EQ((control.Get()->*get)(text.Put()), S_OK);
    EXPECT_EQ(text.Utf8(), expected);
    EXPECT_EQ((control.Get()->*get)(nullptr), E_POINTER);
  }
  EXPECT_EQ(control->put_status(404), S_OK);
  LONG status = 0;
  EXPECT_EQ(control->get_status(&status), S_OK);
  EXPECT_EQ(status, 404);
  EXPECT_EQ(control->get_status(nullptr), E_POINTER);
}

TEST(ZirkControlTest, HeadersAndRedirectsRefuseLineBreaks) {
  auto host = MakeHost<FullHost>();
  auto control = MakeControl();
  control->AttachRequest(host.Get());

  EXPECT_EQ(control->AddHeader(nullptr, Bstr(std::string_view("v")).Get()), E_POINTER);
  EXPECT_EQ(control->AddHeader(Bstr(std::string_view("X-A")).Get(), nullptr), E_POINTER);
  // A line break ends a header line in HTTP, so the first value would put a Set-Cookie header of
  // its own into the response. A lone CR or LF is refused as well.
  for (const char* value : {"a\r\nSet-Cookie: x=1", "a\nb", "a\rb"}) {
    EXPECT_EQ(control->AddResponseHeader("X-A", value), E_INVALIDARG) << value;
  }
  EXPECT_EQ(control->AddResponseHeader("X A", "v"), E_INVALIDARG);
  EXPECT_EQ(control->AddResponseHeader("", "v"), E_INVALIDARG);
  // Checked after all the refused calls: none of them may have passed anything on to the host.
  EXPECT_TRUE(host->headers.empty());

  EXPECT_EQ(control->Redirect(Bstr(std::string_view("/x\r\nA: b")).Get()), E_INVALIDARG);
  // The target is checked before the status is set; in the other order a refused redirect would
  // leave a 302 without a Location.
  EXPECT_EQ(host->status, 200);

  EXPECT_EQ(control->Redirect(Bstr(std::string_view("/a?b=1")).Get()), S_OK);
  EXPECT_EQ(host->status, 302);
  EXPECT_EQ(host->Header("Location"), "/a?b=1");

  EXPECT_EQ(control->AddHeader(Bstr(std::string_view("Cache-Control")).Get(),
                               Bstr(std::string_view("no-store")).Get()),
            S_OK);
  EXPECT_EQ(host->Header("Cache-Control"), "no-store");
}

TEST(ZirkControlTest, AnswersAStateMismatchWith428AndTheServersStateId) {
  auto host = MakeHost<FullHost>();
  auto control = MakeControl();
  control->AttachRequest(host.Get());
  EXPECT_EQ(control->AnswerStateMismatch(false, JuxLib::CJuxString::FromCStr("id 7")), S_OK);
  EXPECT_EQ(host->status, 428);
  EXPECT_EQ(host->Header("X-OVT-ACTIVESTATEID"), "id%207");
  EXPECT_EQ(host->Header("X-OVT-ERRORID"), "<none>");

  // Drops the first answer's headers so that the checks below see only those of the second.
  host->headers.clear();
  EXPECT_EQ(control->AnswerStateMismatch(true, JuxLib::CJuxString::FromCStr("7")), S_OK);
  EXPECT_EQ(host->Header("X-OVT-ERRORID"), "JUX.1.1001.1.439371");
  EXPECT_NE(host->Header("X-OVT-ERRORDETAIL"), "<none>");
  EXPECT_EQ(host->headers.back().first, "X-OVT-ACTIVESTATEID");
}

TEST(ZirkControlTest, TheResponseIsTheAlternativeBufferOnceItHoldsText) {
  auto control = MakeControl();
  control->GetResponseBuffer()->Append("page");
  control->SetContentType(AnsiStr("text/html; charset=utf-8"));
  AnsiStr body;
  AnsiStr type;
  EXPECT_EQ(control->GetResponse(&body, &type), S_OK);
  EXPECT_EQ(body.View(), "page");
  EXPECT_EQ(type.View(), "text/html; charset=utf-8");

  // The choice is made anew at each GetResponse: the same control answered "page" before, and now
  // gives "other" alone, not both texts joined.
  control->GetAlternativeBuffer()->Append("other");
  EXPECT_EQ(control->GetResponse(&body, &type), S_OK);
  EXPECT_EQ(body.View(), "other");
  EXPECT_EQ(control->GetResponse(nullptr, &type), E_POINTER);
}

TEST(ZirkControlTest, StartsWithItsLimitsAndAnElementStack) {
  auto control = MakeControl();
  EXPECT_EQ(control->GetStepLimit(), 500000u);
  EXPECT_EQ(control->StepCounter(), 0u);
  EXPECT_EQ(control->GetMaxStepDepth(), 135);
  EXPECT_EQ(control->GetRuntimeResult(), S_OK);
  EXPECT_NE(control->GetElementStack(), nullptr);
  EXPECT_EQ(control->GetResponseBuffer()->GetCapacity(), 65536u);
  IECB* ecb = nullptr;
  EXPECT_EQ(control->GetIECB(&ecb), S_OK);
  EXPECT_EQ(ecb, static_cast<IECB*>(control.Get()));
  // GetIECB hands out a reference of its own, which the caller has to release.
  ecb->Release();
  EXPECT_EQ(control->GetIECB(nullptr), E_POINTER);
}

TEST(ZirkControlTest, AChildControlWorksForItsOuterControlUntilDetached) {
  auto host = MakeHost<FullHost>();
  host->query = "ax=JUX.1.2&op=v";
  auto control = MakeControl();
  control->AttachRequest(host.Get());
  // Taken after the attach, so that the difference below counts only what the child holds on its
  // outer control.
  const ULONG alone = RefCount(control->GetUnknown());

  ComPtr<IOVTZIRKControlAccess> access;
  EXPECT_EQ(control->CreateControl(nullptr), E_POINTER);
  ASSERT_EQ(control->CreateControl(access.Put()), S_OK);
  CZIRKControl* child = nullptr;
  // The child is used as a plain pointer and never released here; the access pointer keeps it
  // alive, so it must not be used after that one is gone.
  ASSERT_EQ(access->GetControl(&child), S_OK);
  EXPECT_EQ(child->GetOuterControl(), control.Get());
  EXPECT_EQ(child->GetResponseKind(), CZIRKControl::kNoOutput);
  EXPECT_EQ(child->GetModuleName().View(), "ovtplom.dll");
  EXPECT_EQ(RefCount(control->GetUnknown()), alone + 1);

  // Request arguments come from the outer control's request.
  BSTR value = nullptr;
  EXPECT_EQ(child->GetQueryStringVariable(Bstr(std::string_view("ax")).Get(), &value), S_OK);
  EXPECT_EQ(Utf8FromBstr(value), "JUX.1.2");
  SysFreeString(value);
  // Its own channel has no host.
  LONG code = 0;
  EXPECT_EQ(child->GetStatus(&code), E_UNEXPECTED);

  // Detaching cuts the link to the outer control and returns its reference, which brings the count
  // back to the baseline.
  EXPECT_EQ(access->DetachRequest(nullptr), S_OK);
  EXPECT_EQ(child->GetOuterControl(), nullptr);
  EXPECT_EQ(RefCount(control->GetUnknown()), alone);
}

TEST(ZirkControlTest, QueryArgumentsAreLookedUpByExactName) {
  auto host = MakeHost<FullHost>();
  host->query = "op=d&empty=&Op=x";
  auto control = MakeControl();
  control->AttachRequest(host.Get());
  struct Case {
    const char* name;
    HRESULT result;
    const char* value;
  } cases[] = {{"op", S_OK, "d"}, {"Op", S_OK, "x"}, {"empty", S_OK, ""}, {"absent", S_FALSE, ""}};
  // An argument without a value and an absent one both give empty text; only S_OK against S_FALSE
  // tells them apart. Even for an absent name the BSTR is not null and has to be freed.
  for (const Case& c : cases) {
    BSTR value = nullptr;
    EXPECT_EQ(control->GetQueryStringVariable(Bstr(std::string_view(c.name)).Get(), &value),
              c.result)
        << c.name;
    ASSERT_NE(value, nullptr) << c.name;
    EXPECT_EQ(Utf8FromBstr(value), c.value);
    SysFreeString(value);
  }
  EXPECT_EQ(control->GetQueryStringVariable(nullptr, nullptr), E_POINTER);
}

TEST(ZirkControlTest, ReadsThePostedFormOfTheRealHostOnce) {
  HostRequestInput input;
  input.method = "POST";
  input.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
  input.body = "s2=state&f0=%3Cb%3E&f0=second";
  auto host = HostRequest::Create(std::move(input));
  auto control = MakeControl();
  control->AttachRequest(host.Get());

  BSTR value = nullptr;
  // The name f0 is posted twice: this lookup gives the first value, decoded from %3Cb%3E to "<b>",
  // while the dictionary below keeps both.
  EXPECT_EQ(control->GetFormVariable(Bstr(std::string_view("f0")).Get(), &value), S_OK);
  EXPECT_EQ(Utf8FromBstr(value), "<b>");
  SysFreeString(value);
  JuxLib::CJuxValue posted;
  EXPECT_EQ(control->GetFormValue("absent", &posted), S_FALSE);
  EXPECT_EQ(posted.GetResult(), OLE_E_BLANK);

  JuxLib::CJuxValue dictionary;
  ASSERT_EQ(control->GetFormDictionary(&dictionary), S_OK);
  JuxLib::CJuxDictionary form;
  form.Assign(dictionary);
  EXPECT_EQ(form.GetEntryValueCount("f0"), 2u);
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(form.GetEntryValue("s2")), "state");
}

TEST(ZirkControlTest, BuffersAreLockedOnlyForOtherThreadsSoTheirWritesNeverInterleave) {
  auto control = MakeControl();
  // The thread that made the control gets its buffer without a lock. The access object is a
  // temporary and ends with this statement, before the writers start.
  EXPECT_FALSE(control->GetResponseBuffer().IsLocked());
  constexpr int kWriters = 4;
  constexpr int kPieces = 2000;
  // Starts true and is only ever set to false, so a single unlocked access by one of the writers
  // is enough to fail the test.
  std::atomic<bool> locked{true};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&] {
      for (int i = 0; i < kPieces; ++i) {
        // The access object lives to the end of the loop body, so the lock it reports covers the
        // append. Keeping only the buffer's pointer would let the lock go too early.
        CZIRKControl::BufferAccess buffer = control->GetResponseBuffer();
        if (!buffer.IsLocked()) locked = false;
        buffer->Append("0123456789");
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  EXPECT_TRUE(locked);
  // 4 writers times 2000 pieces times 10 characters make 80000. That is more than the initial
  // capacity of 65536, so the buffer also has to grow while the threads take turns.
  EXPECT_EQ(control->GetResponseBuffer()->GetLength(), std::uint32_t{kWriters * kPieces * 10});
}

}  // namespace

// ---- The page of a child control
namespace {

TEST(ZirkControlTest, AChildsFinishedPageLandsInTheRequestsPage) {
  auto control = MakeControl();
  ComPtr<IOVTZIRKControlAccess> access;
  ASSERT_EQ(control->CreateControl(access.Put()), S_OK);
  CZIRKControl* child = nullptr;
  ASSERT_EQ(access->GetControl(&child), S_OK);
  const CmGen::OVTZIRK_1_1001_Page page;
  const ElementValue first = ElementValue::Text("request's own");
  const ElementValue second = ElementValue::Text("child's");

  ElementStack& stack = *control->GetElementStack();
  ASSERT_EQ(stack.Push(&page.GetSchema(), 0, nullptr, true), S_OK);
  ASSERT_EQ(stack.Push(&page.GetSchema(), 1, &first, true), S_OK);
  // Closes only the inner element. The page's root stays open and becomes the current element,
  // which is the receiver fetched next.
  ASSERT_EQ(stack.Pop(nullptr, true), S_OK);
  ElementNode* receiver = nullptr;
  ASSERT_EQ(stack.GetCurrentElement(&receiver), S_OK);

  // The child's page is built and detached on another thread. Joining at once puts its changes
  // before the reads below, and keeps the locals captured by reference alive.
  std::thread([&] {
    ElementStack& own = *child->GetElementStack();
    ASSERT_EQ(own.Push(&page.GetSchema(), 2, &second, true), S_OK);
    // The pop closes the child's root; only a finished page is moved by the detach, which then
    // leaves the child's stack without a root.
    ASSERT_EQ(own.Pop(nullptr, true), S_OK);
    EXPECT_EQ(access->DetachRequest(receiver), S_OK);
    EXPECT_EQ(own.GetRoot(), nullptr);
  }).join();

  // A reference to the live list, so the last count below would show a later insertion. The
  // child's text stands ahead of the request's own, although it was added after it.
  const NodeList& children = stack.GetRoot()->GetChildren();
  ASSERT_EQ(children.GetCount(), 2u);
  EXPECT_EQ(children.GetFirst()->GetText().View(), "child's");
  EXPECT_EQ(children.GetFirst()->GetNext()->GetText().View(), "request's own");
  // Still open on the child's side: nothing moves.
  ElementStack& own = *child->GetElementStack();
  // Pushed without a pop, so the detach still succeeds but the count stays at 2.
  ASSERT_EQ(own.Push(&page.GetSchema(), 2, &second, true), S_OK);
  EXPECT_EQ(access->DetachRequest(receiver), S_OK);
  EXPECT_EQ(children.GetCount(), 2u);
}

}  // namespace
