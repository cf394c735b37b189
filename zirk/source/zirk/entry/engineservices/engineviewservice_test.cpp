/*
 * Exercises the per-thread engine view service through its COM-style interface. A typical test
 * fetches the calling thread's service, ties it to a request context and a recording scope with a
 * stack-allocated EngineViewBinding, makes calls, and then checks the HRESULT together with what
 * reached the context, the scope or the request's control. What the service can do depends on that
 * binding: with none in place, calls that need a context fail with E_UNEXPECTED. The fixture owns
 * the request and the scope, and bindings are locals of the test body, so they end before the
 * objects they point to.
 */
#include "entry/engineservices/engineviewservice.h"

#include "com/objectwithsite.h"
#include "entry/module/engview.h"
#include "entry/testing/engineviewrequest.h"
#include "h/cmgenschemas.h"
#include "h/elementvalue.h"
#include "h/indexpath.h"
#include "h/juxvaluearray.h"
#include "h/rpcctx.h"
#include "resources/testing/themetest.h"
#include "resources/themes/themescache.h"
#include "viewtree/tree/appview.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

// A null character pointer becomes an empty string, because constructing std::string from null is
// undefined. A value without text therefore fails a comparison instead of crashing the test.
std::string Text(const CJuxValue& value) {
  const char* chars = JuxLib::CJuxString::GetChars(value);
  return chars != nullptr ? chars : "";
}

class EngineViewServiceTest : public ThemeTest {
 protected:
  // The lookup is per calling thread. Code running on a second thread has to fetch its own service
  // there and not reuse a reference obtained here.
  CEngineViewService& Service() { return *GetThreadEngineViewService(); }

  EngineViewRequest request_;
  // Records the calls forwarded to it as slot, number and context, and returns its `answer`
  // member, which a test can set to recognise a passed-through result.
  RecordingScope scope_;
};

TEST_F(EngineViewServiceTest, AnswersEveryServiceByItsOwnIdOnly) {
  CEngineViewService& service = Service();
  IServiceProvider& provider = service;
  ComPtr<IUnknown> identity;
  // COM identity: asking for IUnknown must give one stable pointer. It is asked for and compared
  // through the same IServiceProvider base, so both sides of the comparison refer to the same base
  // subobject.
  ASSERT_EQ(provider.QueryInterface(IID_IUnknown, identity.PutVoid()), S_OK);
  EXPECT_EQ(identity.Get(), static_cast<IUnknown*>(&provider));
  EXPECT_EQ(provider.QueryInterface(IID_IUnknown, nullptr), E_POINTER);
  ComPtr<IUnknown> none;
  EXPECT_EQ(provider.QueryInterface(IObjectWithSite::kIid, none.PutVoid()), E_NOINTERFACE);
  EXPECT_EQ(none.Get(), nullptr);

  // The id is passed both as service id and as interface id, since a mismatch of the two is
  // refused, as the last check of this test shows. `answered` lives inside the loop, so one
  // service's pointer cannot hide a missing answer from the next.
  for (const IID* iid : kEngineServiceIids) {
    ComPtr<IUnknown> answered;
    EXPECT_EQ(service.QueryService(*iid, *iid, answered.PutVoid()), S_OK);
    EXPECT_NE(answered.Get(), nullptr);
  }
  ComPtr<IValueHintService> hint;
  ComPtr<IValueHintServiceEx> hint_ex;
  service.QueryService(IValueHintService::kIid, IValueHintService::kIid, hint.PutVoid());
  service.QueryService(IValueHintServiceEx::kIid, IValueHintServiceEx::kIid, hint_ex.PutVoid());
  // The extended hint interface derives from the plain one, so both ids must lead to the same
  // subobject and not to two separate implementations.
  EXPECT_EQ(hint.Get(), static_cast<IValueHintService*>(hint_ex.Get()));

  // Two known interfaces, but not the same id.
  ComPtr<IUnknown> mixed;
  EXPECT_EQ(service.QueryService(IContextService::kIid, IEditService::kIid, mixed.PutVoid()),
            E_NOINTERFACE);
  EXPECT_EQ(mixed.Get(), nullptr);
}

TEST_F(EngineViewServiceTest, OneObjectPerThreadThatKeepsTheLibraryLoaded) {
  IUnknown* first = nullptr;
  IUnknown* second = nullptr;
  // The count must be read before the service is first requested here. The first request adds one
  // lock for the new object and the second adds none, which gives locks + 1 after two calls.
  const LONG locks = ModuleLockCount::Count();
  ASSERT_EQ(GetEngineViewService(&first), S_OK);
  ASSERT_EQ(GetEngineViewService(&second), S_OK);
  EXPECT_EQ(first, second);
  EXPECT_EQ(ModuleLockCount::Count(), locks + 1);
  IUnknown* other = nullptr;
  std::thread([&] {
    EXPECT_EQ(GetEngineViewService(&other), S_OK);
    EXPECT_NE(other, nullptr);
  }).join();
  // By now `other` is just an address to compare and must not be dereferenced, as its object ended
  // with the thread. The first object is still alive, so its address cannot have been reused and
  // the inequality is meaningful.
  EXPECT_NE(other, first);
  // The other thread's object went with its cache record.
  EXPECT_EQ(ModuleLockCount::Count(), locks + 1);
  EXPECT_EQ(GetEngineViewService(nullptr), E_POINTER);
}

TEST_F(EngineViewServiceTest, WithoutAViewCallOnlyTheContextFreeServicesAnswer) {
  CEngineViewService& service = Service();
  std::int32_t kind = -1;
  EXPECT_EQ(service.GetRequestKind(&kind), E_UNEXPECTED);
  // The sentinel -1 shows that a failed call leaves the output untouched.
  EXPECT_EQ(kind, -1);
  StrBuffer* buffer = nullptr;
  EXPECT_EQ(service.GetBuffer(&buffer), E_UNEXPECTED);
  // The output pointer is null as well, yet the answer is E_UNEXPECTED and not E_POINTER: the
  // missing context is reported ahead of a bad argument.
  EXPECT_EQ(service.GetProperty(1, nullptr), E_UNEXPECTED);
  CJuxValue directory;
  EXPECT_EQ(service.GetDirectory(&directory), S_OK);

  // A context without a request: the default kind; the scope forwarders
  // still need a scope.
  ViewProcessContext bare;
  EngineViewBinding binding(&service, nullptr, &bare);
  EXPECT_EQ(service.GetRequestKind(&kind), S_OK);
  EXPECT_EQ(kind, 2);
  // With a context bound but no request behind it, the error changes from E_UNEXPECTED to
  // E_POINTER, so a caller can tell the two states apart.
  EXPECT_EQ(service.GetBuffer(&buffer), E_POINTER);
  EXPECT_EQ(service.GetSelection(nullptr), E_UNEXPECTED);
}

// The walks of the view tree and the drop flags answer what they could not
// do: no context, no view in it, nowhere to put the answer.
TEST_F(EngineViewServiceTest, TheViewWalksAndTheDropFlagsAnswerTheirFailures) {
  CEngineViewService& service = Service();
  CJuxValueArray first;
  CJuxValueArray second;
  CJuxValue current;
  AnsiStr flags;
  const CJuxValue object = JuxLib::CJuxInteger::FromInt64(1);
  // The lambdas capture by reference, so all rows that use them share the same lists and text.
  // Anything a failing row appended would still be there for the checks after the loop.
  const auto open_pages = [&] { return service.GetOpenPages(&first, &second, &current); };
  const auto entries = [&] { return service.GetPageEntries(object, &first, &second); };
  const auto drop_flags = [&] { return service.GetDropFlags(CJuxValue(), CJuxValue(), &flags); };
  AppView view;
  const struct {
    const char* what;
    AppView* view;  // bound with the request's context when set or `bind`
    bool bind;
    std::function<HRESULT()> call;
    HRESULT answer;
  } cases[] = {
      {"open pages without a context", nullptr, false, open_pages, E_UNEXPECTED},
      {"page entries without a context", nullptr, false, entries, E_UNEXPECTED},
      {"drop flags without a context", nullptr, false, drop_flags, E_UNEXPECTED},
      {"open pages without a view", nullptr, true, open_pages, E_UNEXPECTED},
      {"page entries without a view", nullptr, true, entries, E_UNEXPECTED},
      {"open pages without lists", &view, true,
       [&] { return service.GetOpenPages(nullptr, &second, &current); }, E_POINTER},
      {"page entries without lists", &view, true,
       [&] { return service.GetPageEntries(object, &first, nullptr); }, E_POINTER},
      {"drop flags without a text", &view, true,
       [&] { return service.GetDropFlags(object, CJuxValue(), nullptr); }, E_POINTER},
      {"open pages of a view without pages", &view, true, open_pages, S_OK},
      {"drop flags of no object", &view, true, drop_flags, S_OK},
  };
  for (const auto& c : cases) {
    // Assigned in each round, so a row without a view does not inherit the one set by the row
    // before it.
    request_.context.app_view = c.view;
    // The optional lets a row run unbound, and it is destroyed at the end of the round, so no
    // binding carries over into the next row.
    std::optional<EngineViewBinding> binding;
    if (c.bind) binding.emplace(&service, &scope_, &request_.context);
    EXPECT_EQ(c.call(), c.answer) << c.what;
  }
  // The rows that pass null for one list still pass a real one for the other, so a zero sum also
  // rules out a half-filled answer.
  EXPECT_EQ(first.GetCount() + second.GetCount(), 0u) << "nothing appended";
  // The last row is the drop-flags call that succeeds. For an empty object it gives the text "0",
  // not an empty string.
  EXPECT_EQ(flags.View(), "0");
}

TEST_F(EngineViewServiceTest, NestedBindingsRestoreTheOuterPair) {
  CEngineViewService& service = Service();
  RecordingScope inner_scope;
  ViewProcessContext inner;
  {
    // A binding has to put back the pair it found and not simply clear the service. The inner
    // block ends first, so the outer pair must reappear before the outer binding ends and leaves
    // both pointers null.
    EngineViewBinding outer(&service, &scope_, &request_.context);
    {
      EngineViewBinding nested(&service, &inner_scope, &inner);
      EXPECT_EQ(service.GetScope(), &inner_scope);
      EXPECT_EQ(service.GetContext(), &inner);
    }
    EXPECT_EQ(service.GetScope(), &scope_);
    EXPECT_EQ(service.GetContext(), &request_.context);
  }
  EXPECT_EQ(service.GetScope(), nullptr);
  EXPECT_EQ(service.GetContext(), nullptr);
}

// The service keeps the bound request's stack at hand: a rebinding, and the
// bound adapter's own attachments, move the elements to the new request.
TEST_F(EngineViewServiceTest, ElementsGoOnTheStackOfTheBoundRequest) {
  using Page = CmGen::OVTZIRK_1_1001_Page;
  CEngineViewService& service = Service();
  EngineViewRequest other;
  const Page page;
  auto root = [](EngineViewRequest& request) {
    return request.control->GetElementStack()->GetRoot();
  };
  // The HRESULT is dropped on purpose: the node stays null when the call yields nothing, so null
  // stands for "no open element" in the comparisons below.
  auto open = [&] {
    ElementNode* node = nullptr;
    service.GetCurrentElement(&node);
    return node;
  };
  {
    EngineViewBinding binding(&service, &scope_, &request_.context);
    // The first element pushed on an empty stack becomes its root and is also the open element,
    // which is why open() can be compared with root().
    ASSERT_EQ(service.PushElement(&page.GetSchema(), Page::Element::kPage, nullptr, true), S_OK);
    EXPECT_EQ(open(), root(request_));
    {
      EngineViewBinding nested(&service, &scope_, &other.context);
      // The other request's stack is still empty. A stack pointer kept from the outer binding
      // would return the outer page here.
      EXPECT_EQ(open(), nullptr);
      ASSERT_EQ(service.PushElement(&page.GetSchema(), Page::Element::kPage, nullptr, true), S_OK);
      EXPECT_EQ(open(), root(other));
    }
    EXPECT_EQ(open(), root(request_));
    // The binding stays the same while the adapter beneath it changes control. The service must
    // follow, otherwise elements would go on being added to the stack of the control that was
    // detached.
    ASSERT_EQ(request_.adapter.Attach(other.control->AsUnknown()), S_OK);
    EXPECT_EQ(open(), root(other));
    ASSERT_EQ(request_.adapter.Attach(nullptr), S_OK);
    // With no control attached there is no stack to pop from, so the call fails and the earlier
    // stack is left alone, as the re-attachment below confirms.
    EXPECT_EQ(service.PopElement(nullptr, true), E_UNEXPECTED);
    ASSERT_EQ(request_.adapter.Attach(request_.control->AsUnknown()), S_OK);
    EXPECT_EQ(open(), root(request_));
  }
  EXPECT_EQ(service.PopElement(nullptr, true), E_UNEXPECTED);
  // Gives the equalities above their weight: if both requests shared one root, or had none, those
  // checks could pass without any switch of stacks.
  EXPECT_NE(root(request_), root(other));
}

TEST_F(EngineViewServiceTest, ScopeOperationsGoToTheScopeWithTheContextFirst) {
  CEngineViewService& service = Service();
  EngineViewBinding binding(&service, &scope_, &request_.context);
  // S_FALSE differs from the usual S_OK, so seeing it come back proves that the scope's own result
  // is handed through.
  scope_.answer = S_FALSE;
  std::uint64_t flags = 0;
  EXPECT_EQ(service.GetFlags(&flags), S_FALSE);
  EXPECT_EQ(flags, 0x80u);
  EXPECT_EQ(service.GetFlags(nullptr), E_POINTER);
  EXPECT_EQ(service.SetSelection(CJuxValue()), S_FALSE);
  EXPECT_EQ(service.SetValueHintEx(CJuxValue(), 7), S_FALSE);
  EXPECT_EQ(service.ReadValuesEx(nullptr, nullptr, 3), S_FALSE);
  EXPECT_EQ(service.ReadValues(nullptr, nullptr), S_FALSE);
  EXPECT_EQ(service.CloseBranch(), S_FALSE);
  // Seven calls were made but six are recorded: GetFlags with a null pointer is refused before it
  // reaches the scope. The assertion also keeps the loop below inside the bounds of `expected`.
  ASSERT_EQ(scope_.calls.size(), 6u);
  // The slot names differ from the service's names: SetValueHintEx arrives as SetVariableWithHint
  // with its 7, ReadValuesEx as GetVariables with its 3, ReadValues as GetVariableValues with 0,
  // and CloseBranch as DetachControl.
  const std::pair<const char*, std::int32_t> expected[] = {
      {"GetFlags", 0},     {"SetSelection", 1},      {"SetVariableWithHint", 7},
      {"GetVariables", 3}, {"GetVariableValues", 0}, {"DetachControl", 0}};
  for (std::size_t i = 0; i < scope_.calls.size(); ++i) {
    EXPECT_EQ(scope_.calls[i].slot, expected[i].first);
    EXPECT_EQ(scope_.calls[i].number, expected[i].second);
    EXPECT_EQ(scope_.calls[i].context, &request_.context);
  }
}

TEST_F(EngineViewServiceTest, OutputOfAnotherThreadReachesTheRequestUnderItsLock) {
  CEngineViewService& service = Service();
  {
    EngineViewBinding binding(&service, &scope_, &request_.context);
    StrBuffer* buffer = nullptr;
    ASSERT_EQ(service.GetBuffer(&buffer), S_OK);
    // On the request's own thread the service hands out the control's response buffer itself, with
    // no copy in between.
    EXPECT_EQ(buffer, request_.control->GetResponseBuffer().get());
    EXPECT_EQ(service.Write(u"page;"), S_OK);
  }
  std::thread([&] {
    CEngineViewService& other = *GetThreadEngineViewService();
    EngineViewBinding binding(&other, &scope_, &request_.context);
    StrBuffer* buffer = nullptr;
    ASSERT_EQ(other.GetBuffer(&buffer), S_OK);
    // Not the request's own buffer: what is written there waits for the
    // binding's end.
    EXPECT_NE(buffer, request_.control->GetResponseBuffer().get());
    buffer->Append("kept;");
    EXPECT_EQ(other.Write(u"written \u00e9;"), S_OK);
    StrBuffer* description = nullptr;
    ASSERT_EQ(other.GetDscBuffer(&description), S_OK);
    description->Append("described");
  }).join();
  // "written" comes before "kept;" although it was issued later: Write goes to the response
  // directly, while text in the handed-out buffer is added when the binding ends. U+00E9 arrives
  // as the two UTF-8 bytes C3 A9. The join above makes reading the buffers here free of a race.
  EXPECT_EQ(request_.control->GetResponseBuffer()->View(), "page;written \xC3\xA9;kept;");
  EXPECT_EQ(request_.control->GetDescriptionBuffer()->View(), "described");
}

// A control that takes part in the page.
class PageElement : public ComObjectRoot, public IPageElement {
 public:
  using Interfaces = ComInterfaces<IPageElement>;
  // Does nothing but succeed, because the test looks at how elements are listed and not at their
  // work at the end of a page.
  HRESULT EndPageElement(std::uint64_t, std::uint64_t) override { return S_OK; }
};

TEST_F(EngineViewServiceTest, AControlAskingTwiceForTheTransactionIsListedOnce) {
  CEngineViewService& service = Service();
  ComPtr<ComObject<PageElement>> control = ComObject<PageElement>::Create();
  // The current writer tells the service which control is asking, and it is from here that the
  // control gets into page_elements.
  request_.context.current_writer = control->GetUnknown();
  EngineViewBinding binding(&service, &scope_, &request_.context);
  JuxLib::CJuxTransaction transaction;
  EXPECT_EQ(service.GetTransaction(&transaction), request_.context.transaction.GetStatus());
  EXPECT_EQ(transaction.GetImp(), request_.context.transaction.GetImp());
  service.GetTransaction(&transaction);
  ASSERT_EQ(request_.context.page_elements.size(), 1u);
  EXPECT_EQ(request_.context.page_elements[0].Get(), static_cast<IPageElement*>(control.Get()));
  // The list's reference and the test's: the second call's went back.
  control->AddRef();
  // Two holders make a count of 2; AddRef raises it to 3 and Release returns 2. A reference leaked
  // by the second GetTransaction call would make this 3.
  EXPECT_EQ(control->Release(), 2u);

  // A control that only takes the response buffer is listed as well: the
  // buffer ends with the request.
  ComPtr<ComObject<PageElement>> writer = ComObject<PageElement>::Create();
  // Changed while the binding is in place: the service has to read the writer from the context at
  // the time of the call, not remember the one present when it was bound.
  request_.context.current_writer = writer->GetUnknown();
  StrBuffer* buffer = nullptr;
  service.GetBuffer(&buffer);
  service.GetBuffer(&buffer);
  ASSERT_EQ(request_.context.page_elements.size(), 2u);
  EXPECT_EQ(request_.context.page_elements[1].Get(), static_cast<IPageElement*>(writer.Get()));
  // The context belongs to the fixture and outlives the local control, so the writer is taken out
  // of it before the test returns.
  request_.context.current_writer = nullptr;
}

TEST_F(EngineViewServiceTest, FieldNamePrefixIsTheIndexPath) {
  struct Case {
    std::vector<std::uint32_t> entries;
    // Position of the first entry to print, not a number of entries: {3, 0, 12} from 1 gives
    // "0_12".
    std::uint32_t start;
    const char* text;
  };
  const Case cases[] = {
      {{}, 0, ""},         {{7}, 0, "7"},       {{3, 0, 12}, 0, "3_0_12"}, {{3, 0, 12}, 1, "0_12"},
      {{3, 0, 12}, 3, ""}, {{3, 0, 12}, 9, ""},
  };
  // Start 3 equals the entry count and 9 lies beyond it; both must give an empty text, so the
  // remaining length may not be computed as an unsigned count minus start. An empty vector may
  // also pass a null data pointer, which must not be read.
  for (const Case& c : cases) {
    EXPECT_EQ(FormatIndexPath(c.entries.data(), static_cast<std::uint32_t>(c.entries.size()),
                              c.start, '_')
                  .View(),
              c.text);
  }
  CEngineViewService& service = Service();
  // The context keeps its indices in a fixed array, and index_count says how many count. The zero
  // in the middle is a real entry and must appear in the prefix.
  request_.context.index_entries[0] = 3;
  request_.context.index_entries[1] = 0;
  request_.context.index_entries[2] = 12;
  request_.context.index_count = 3;
  EngineViewBinding binding(&service, &scope_, &request_.context);
  AnsiStr prefix;
  ASSERT_EQ(service.GetFieldNamePrefix(&prefix), S_OK);
  EXPECT_EQ(prefix.View(), "3_0_12");
}

TEST_F(EngineViewServiceTest, TemplatesExpandWithTheCallersNamesAndValues) {
  CEngineViewService& service = Service();
  const CJuxValue names[] = {JuxLib::CJuxString::FromCStr("sys_id"),
                             JuxLib::CJuxString::FromCStr("sys_url")};
  const CJuxValue values[] = {JuxLib::CJuxString::FromCStr("f_1"),
                              JuxLib::CJuxString::FromCStr("/page")};
  // Names and values are matched by position: sys_id takes "f_1" and sys_url takes "/page".
  const CJuxValue name_list = CJuxValueArray::FromValues(names, 2);
  const CJuxValue value_list = CJuxValueArray::FromValues(values, 2);
  CJuxValue text = JuxLib::CJuxString::FromCStr("<p id=\"<%sys_id%>\"><%sys_url%></p>");
  // The failed call must leave the template as it was, since the same value is expanded
  // successfully once the binding exists.
  EXPECT_EQ(service.ExpandTemplate(&text, name_list, value_list), E_UNEXPECTED);

  EngineViewBinding binding(&service, &scope_, &request_.context);
  ASSERT_EQ(service.ExpandTemplate(&text, name_list, value_list), S_OK);
  EXPECT_EQ(Text(text), "<p id=\"f_1\">/page</p>");
  // Another column list is looked up on its own.
  const CJuxValue swapped = CJuxValueArray::FromValues(values, 2);
  CJuxValue again = JuxLib::CJuxString::FromCStr("<%sys_id%>");
  ASSERT_EQ(service.ExpandTemplate(&again, swapped, name_list), S_OK);
  // Here "f_1" and "/page" act as the names, so sys_id is unknown and its placeholder expands to
  // nothing. A position remembered from the first list would have produced "sys_id" instead.
  EXPECT_EQ(again.GetValueCount(), 0u) << Text(again);
  CJuxValue blank;
  EXPECT_EQ(service.ExpandTemplate(&blank, name_list, value_list), OLE_E_BLANK);
}

TEST_F(EngineViewServiceTest, RequestArgumentsCarryOneSpFlagWhateverTheCalls) {
  request_.host->query = "sp=1";
  ASSERT_EQ(request_.control->ReadRequestFlags(nullptr), S_OK);
  ASSERT_EQ(request_.control->SetArgumentText(AnsiStr("ax=JUX.1.2.1.3&x=1")), S_OK);
  CEngineViewService& service = Service();
  EngineViewBinding binding(&service, &scope_, &request_.context);
  // The second round catches a flag added to the stored text instead of to the result, which would
  // then read "&sp=1&sp=1".
  for (int call = 0; call < 2; ++call) {
    CJuxValue arguments;
    ASSERT_EQ(service.GetRequestArguments(&arguments), S_OK);
    EXPECT_EQ(Text(arguments), "ax=JUX.1.2.1.3&x=1&sp=1");
  }
  EXPECT_EQ(request_.control->GetArgumentText().View(), "ax=JUX.1.2.1.3&x=1");
}

TEST_F(EngineViewServiceTest, ParsedArgumentsAreLiteralsOrTheirText) {
  CEngineViewService& service = Service();
  EngineViewBinding binding(&service, &scope_, &request_.context);
  CJuxValue parsed;
  ASSERT_EQ(service.ParseArguments(JuxLib::CJuxString::FromCStr("a=1&b&c=x%20y&d=1%2B1"), &parsed),
            S_OK);
  const JuxLib::CJuxDictionary dictionary = JuxLib::CJuxDictionary::FromValue(parsed);
  // Four names are parsed but three entries exist: "b" has no value and counts as undefined. Of
  // the others, "1" becomes an integer, while "x y" is no literal and stays text after its %20 is
  // decoded.
  EXPECT_EQ(dictionary.GetEntryCount(), 3u);
  EXPECT_EQ(dictionary.GetEntryValue("a").ToInteger(), 1);
  EXPECT_EQ(dictionary.GetEntryValueCount("b"), 0u);
  EXPECT_EQ(Text(dictionary.GetEntryValue("c")), "x y");
  // Request text is never evaluated.
  EXPECT_EQ(Text(dictionary.GetEntryValue("d")), "1+1");
}

TEST_F(EngineViewServiceTest, DispatcherResourcesOfTheDefaultDispatcher) {
  request_.control->SetProfileObject(*JuxRef_DefaultDispatcher());
  CEngineViewService& service = Service();
  EngineViewBinding binding(&service, &scope_, &request_.context);
  CJuxValue url;
  // The flag selects between the path with the "../tmp/" prefix and the bare name. Both calls use
  // the same variable, so the second must replace the first result.
  ASSERT_EQ(service.GetDispatcherResourceURL(&url, true), S_OK);
  EXPECT_EQ(Text(url), "../tmp/y");
  ASSERT_EQ(service.GetDispatcherResourceURL(&url, false), S_OK);
  EXPECT_EQ(Text(url), "y");
}

TEST_F(EngineViewServiceTest, PageOutputOnlyForARequestThatProducesOne) {
  CEngineViewService& service = Service();
  EngineViewBinding binding(&service, &scope_, &request_.context);
  ComPtr<CRpcCtx<CmGen::OVTZIRK_1_1001_Page>> target =
      CRpcCtx<CmGen::OVTZIRK_1_1001_Page>::Create();
  request_.control->SetResponseKind(CZIRKControl::kNoOutput);
  CmGen::OVTZIRK_1_1001_Page page;
  page.Bind(&service, &service);
  ASSERT_EQ(page.WriteDocQueuedEvent(ElementValue::Text("refresh")), S_OK);
  // Writing the event leaves the page element open; it has to be closed before the output is
  // generated.
  ASSERT_EQ(service.PopElement(nullptr, true), S_OK);
  // A request without output still reports success, so the empty target buffer checked below is
  // the sign that nothing was produced.
  EXPECT_EQ(service.GenerateOutput(ElementStack::kOutputJson, target.Get()), S_OK);
  EXPECT_EQ(service.Clear(), S_OK);
  StrBuffer* written = nullptr;
  target->GetBuffer(&written);
  EXPECT_EQ(written->GetLength(), 0u);
  // The element tree survives both GenerateOutput and Clear in this mode, and the second half of
  // the test depends on that: it generates from the same tree after changing only the response
  // kind.
  EXPECT_NE(request_.control->GetElementStack()->GetRoot(), nullptr);

  request_.control->SetResponseKind(CZIRKControl::kXhrRequest);
  EXPECT_EQ(service.GenerateOutput(ElementStack::kOutputJson, target.Get()), S_OK);
  EXPECT_NE(written->GetLength(), 0u);
  ElementNode* current = nullptr;
  EXPECT_EQ(service.GetCurrentElement(&current), E_UNEXPECTED);
}

TEST_F(EngineViewServiceTest, CallerValuesByKind) {
  CEngineViewService& service = Service();
  JuxLib::CJuxDictionary first = JuxLib::CJuxDictionary::Create();
  first.SetEntryValue("x", JuxLib::CJuxInteger::FromInt64(1));
  JuxLib::CJuxDictionary third = JuxLib::CJuxDictionary::Create();
  third.SetEntryValue("y", JuxLib::CJuxInteger::FromInt64(3));
  // Kinds count from 1, so kind 1 is the first dictionary and kind 3 the last. The second is left
  // empty to force the fallback tested below.
  request_.context.caller_values = {first, JuxLib::CJuxDictionary::Create(), third};
  EngineViewBinding binding(&service, &scope_, &request_.context);
  CJuxValue value;
  // 0 and 4 are the values just outside the valid range of 1 to 3.
  EXPECT_EQ(service.PeekValue(0, &value), E_INVALIDARG);
  EXPECT_EQ(service.PeekValue(4, &value), E_INVALIDARG);
  EXPECT_EQ(service.PeekValue(1, &value), S_OK);
  EXPECT_EQ(service.LookupPeekVariable(1, "x", &value), S_OK);
  EXPECT_EQ(value.ToInteger(), 1);
  // Kind 2 falls back to the third value.
  EXPECT_EQ(service.LookupPeekVariable(2, "y", &value), S_OK);
  EXPECT_EQ(value.ToInteger(), 3);
  // The name exists in the third dictionary, yet kind 5 is refused: the fallback does not extend
  // to kinds out of range.
  EXPECT_EQ(service.LookupPeekVariable(5, "y", &value), E_INVALIDARG);
}

TEST_F(EngineViewServiceTest, TheCustomDictionaryIsMadeOnceAndShared) {
  CEngineViewService& service = Service();
  EngineViewBinding binding(&service, &scope_, &request_.context);
  CJuxValue first;
  ASSERT_EQ(service.GetCustomDictionary(&first), S_OK);
  // The entry is written through a temporary wrapper, so it lasts only if the wrapper refers to
  // the shared dictionary. Reading 5 through the second value shows that neither call handed out a
  // copy.
  JuxLib::CJuxDictionary::FromValue(first).SetEntryValue("k", JuxLib::CJuxInteger::FromInt64(5));
  CJuxValue second;
  ASSERT_EQ(service.GetCustomDictionary(&second), S_OK);
  EXPECT_EQ(JuxLib::CJuxDictionary::FromValue(second).GetEntryValue("k").ToInteger(), 5);
}

// Three themes and the built-in one, each granted to one user.
class EngineViewThemesTest : public EngineViewServiceTest {
 protected:
  void SetUp() override {
    EngineViewServiceTest::SetUp();
    MakeThemes({{Theme(1), 1}, {Theme(2), 2}, {Theme(3), 3}}, {Theme(1), Theme(2), Theme(3)});
  }

  // Grants Anna `anna`, Bert the others, and works as `user`.
  void GrantAndLogin(const std::vector<JuxLib::ObjectId>& anna,
                     const std::vector<JuxLib::ObjectId>& bert, JuxLib::ObjectId user) {
    Grant(JuxLib::MakeId(2400, 90), kAnna, anna, {JuxLib::Meta::kRightRead});
    // An empty list means no grant at all for the second user, which is how a test sets up a user
    // who can read no theme.
    if (!bert.empty()) Grant(JuxLib::MakeId(2400, 91), kBert, bert, {JuxLib::Meta::kRightRead});
    Login(user);
    // Opened last, once the themes, the grants and the login are in place, so that the request
    // works with that state. Tests call this helper before they bind the service.
    request_.context.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
  }
};

TEST_F(EngineViewThemesTest, TheUsersThemesTheirNamesAndTheChoice) {
  GrantAndLogin({Theme(1), Theme(2)}, {Theme(3), JuxId_BuiltInTheme}, kAnna);
  CEngineViewService& service = Service();
  EngineViewBinding binding(&service, &scope_, &request_.context);
  CJuxValueArray names;
  CJuxValueArray themes;
  ASSERT_EQ(service.GetThemes(&names, &themes), S_OK);
  // Of the four themes, the two granted to the logged-in user are listed. Both counts are asserted
  // before the arrays are indexed, and names and themes correspond by position.
  ASSERT_EQ(themes.GetValueCount(), 2u);
  ASSERT_EQ(names.GetValueCount(), 2u);
  const CJuxValue* theme_data = CJuxValueArray::GetData(themes);
  const CJuxValue* name_data = CJuxValueArray::GetData(names);
  EXPECT_EQ(Address(theme_data[0]), Address(Object(Theme(1))));
  EXPECT_EQ(Address(theme_data[1]), Address(Object(Theme(2))));
  EXPECT_EQ(Text(name_data[0]), GetThemeIdent(Object(Theme(1))));
  EXPECT_EQ(Text(name_data[1]), GetThemeIdent(Object(Theme(2))));

  // The theme exists but is not readable for this user, so it cannot be chosen.
  EXPECT_EQ(service.SetTheme(Object(Theme(3))), E_FAIL);
  // An empty value is a valid choice and means no theme, which GetTheme then reports as an empty
  // value with S_OK.
  EXPECT_EQ(service.SetTheme(CJuxValue()), S_OK);
  CJuxValue theme;
  ASSERT_EQ(service.GetTheme(&theme), S_OK);
  EXPECT_TRUE(JuxLib::IsEmptyValue(theme));
  ASSERT_EQ(service.SetTheme(Object(Theme(2))), S_OK);
  AnsiStr name;
  CJuxValue asked;
  // Returns the chosen theme along with its name, so both outputs are checked against the choice
  // made above.
  ASSERT_EQ(service.GetThemeName(&name, &asked), S_OK);
  EXPECT_EQ(Address(asked), Address(Object(Theme(2))));
  EXPECT_EQ(name.View(), GetThemeIdent(Object(Theme(2))));
  CJuxValue url;
  ASSERT_EQ(service.GetThemeResourceURL(&url), S_OK);
  EXPECT_EQ(Text(url), "../tmp/" + GetThemeIdent(Object(Theme(2))));
}

TEST_F(EngineViewThemesTest, NoReadableThemeLeavesBothListsEmpty) {
  GrantAndLogin({Theme(1), Theme(2), Theme(3), JuxId_BuiltInTheme}, {}, kBert);
  CEngineViewService& service = Service();
  EngineViewBinding binding(&service, &scope_, &request_.context);
  CJuxValueArray names;
  CJuxValueArray themes;
  // Seeded with an old entry so that the zero count below proves the lists are cleared even when
  // the call fails.
  names.Append(JuxLib::CJuxString::FromCStr("old"));
  EXPECT_EQ(service.GetThemes(&names, &themes), E_UNEXPECTED);
  EXPECT_EQ(names.GetValueCount(), 0u);
  EXPECT_EQ(themes.GetValueCount(), 0u);
}

}  // namespace
