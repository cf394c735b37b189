/*
 * Calls the two view use cases as the kernel does, with a method of nine parameters whose first is
 * the request, and judges them by the returned HRESULT, the journal's last error and parameter 9.
 * The fixture keeps host request, control and method as members, so they outlive a call and the
 * parameters can be read afterwards. The other tests leave the use cases aside and work on the
 * thread's engine view service: bindings and page scopes put a scope and a context in place there
 * and give the previous pair back when they end.
 */
#include "entry/usecases/viewusecases.h"

#include "com/comobject.h"
#include "entry/engineservices/engineviewservice.h"
#include "entry/testing/engineviewrequest.h"
#include "h/juxrefs.h"
#include "host/hostrequest.h"
#include "juxlib/method.h"
#include "language/testing/jsetest.h"
#include "steps/testing/steptest.h"
#include "viewcache/viewpagescope.h"
#include "viewcache/viewprocesscontext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

using UseCase = HRESULT (*)(CJuxObject*, JuxLib::CJuxTransaction*, CJuxMethod*);

// An object the kernel could hand over that is no request.
class NotARequest : public ComObjectRoot, public IServiceProvider {
 public:
  using Interfaces = ComInterfaces<IServiceProvider>;
  // Each query fails and clears the out pointer, as COM asks of a failing query. The value in
  // parameter 1 is thus a valid interface that still leads to no control access.
  HRESULT QueryService(REFGUID, REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
};

class ViewUseCasesTest : public StepTest {
 protected:
  // A request whose posted form is `body`, running on a control of its own.
  CJuxValue PostedRequest(std::string body) {
    HostRequestInput input;
    input.method = "POST";
    input.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    input.body = std::move(body);
    // Host request and control are replaced on each call, so two postings in one test share no
    // state.
    host_ = HostRequest::Create(std::move(input));
    request_ = ComObject<CZIRKControl>::Create();
    request_->AttachRequest(host_.Get());
    request_->SetResponseKind(CZIRKControl::kXhrRequest);
    return JuxLib::CJuxInterface::FromPointer(request_->AsUnknown());
  }

  // Calls `use_case` with `request` as parameter 1 and the view at
  // `view_index`; parameter 9 starts at 99.
  HRESULT Call(UseCase use_case, const CJuxValue& request, std::uint32_t view_index) {
    // The kernel counts parameters from 1, the vector from 0: parameter n stands at arguments[n -
    // 1]. Parameter 2 stays null.
    std::vector<CJuxValue> arguments(9);
    arguments[0] = request;
    arguments[2] = Object(kThing);
    arguments[3] = List({JuxLib::CJuxInteger::FromInt64(3)});
    arguments[4] = NewDictionary();
    arguments[5] = NewDictionary();
    arguments[6] = NewDictionary();
    // Set after the defaults because it may replace one: index 7 overwrites the dictionary of
    // parameter 7, while index 8 leaves that dictionary as the view's scope.
    arguments[view_index - 1] = Object(kView);
    arguments[8] = JuxLib::CJuxInteger::FromInt64(99);
    method_ = JuxLib::MakeMethod(CJuxObject(), CJuxObject(), {}, std::move(arguments));
    CJuxObject object;
    return use_case(&object, &transaction_, &method_);
  }
  // Speaks for the latest Call, since each Call replaces method_ and its parameters.
  std::int64_t Answer() const { return JuxLib::GetParameterValue(method_, 9).ToInteger(); }

  ComPtr<ComObject<HostRequest>> host_;
  ComPtr<ComObject<CZIRKControl>> request_;
  CJuxMethod method_;
};

TEST_F(ViewUseCasesTest, WithoutARunningRequestTheViewIsNeitherWrittenNorRead) {
  ComPtr<ComObject<NotARequest>> stranger = ComObject<NotARequest>::Create();
  const struct {
    const char* what;
    CJuxValue request;
  } cases[] = {
      {"no parameter 1", CJuxValue()},
      {"a text", JuxLib::CJuxString::FromCStr("request")},
      {"an interface of no request", JuxLib::CJuxInterface::FromPointer(stranger->GetUnknown())},
  };
  // The null value, the text and the foreign interface must all end in the same error, so the
  // caller can't tell them apart.
  for (const auto& c : cases) {
    EXPECT_TRUE(FAILED(Call(OVTZIRKGenerateView, c.request, 7))) << c.what;
    EXPECT_EQ(LastError(journal_), "cannot access control") << c.what;
    EXPECT_TRUE(FAILED(Call(OVTZIRKReadViewResults, c.request, 8))) << c.what;
    EXPECT_EQ(LastError(journal_), "cannot access control") << c.what;
    EXPECT_EQ(Answer(), 99) << c.what;
  }
}

TEST_F(ViewUseCasesTest, TheAnswerIsWrittenOnlyWhenTheReadingSucceeds) {
  // The posted number itself is the answer: p1=5001 gives 5001. A 7 fails under p1 and under p2,
  // and parameter 9 then keeps the 99 it was given.
  ASSERT_EQ(Call(OVTZIRKReadViewResults, PostedRequest("p1=5001"), 8), S_OK);
  EXPECT_EQ(Answer(), 5001);
  EXPECT_TRUE(FAILED(Call(OVTZIRKReadViewResults, PostedRequest("p1=7"), 8)))
      << "the view has no branch 7";
  EXPECT_EQ(Answer(), 99);
  EXPECT_TRUE(FAILED(Call(OVTZIRKReadViewResults, PostedRequest("p2=7"), 8)));
  EXPECT_EQ(Answer(), 99) << "a failed reading leaves parameter 9";
}

TEST_F(ViewUseCasesTest, TheContextObjectTellsTheDispatcherOptionsOfTheCurrentContext) {
  CEngineViewService& service = *GetThreadEngineViewService();
  ComPtr<IContextService> context_service;
  ASSERT_EQ(
      service.QueryService(IContextService::kIid, IContextService::kIid, context_service.PutVoid()),
      S_OK);
  CJuxValue found;
  // Asked before anything is bound on this thread. The same context object is asked again below,
  // so it must look the context up at each call.
  EXPECT_EQ(context_service->HasDispatcherOption(3, &found), E_UNEXPECTED) << "no context";

  EngineViewRequest request;
  request.context.dispatcher_options.Append(JuxLib::CJuxEnum::FromInt64(3));
  RecordingScope scope;
  // Declared after the scope and the context it takes by address, so it ends before they do.
  EngineViewBinding binding(&service, &scope, &request.context);
  const struct {
    std::int32_t number;
    bool listed;
  } cases[] = {{3, true}, {4, false}};
  for (const auto& c : cases) {
    ASSERT_EQ(context_service->HasDispatcherOption(c.number, &found), S_OK) << c.number;
    EXPECT_EQ(found.ToBoolean(), c.listed) << c.number;
  }
}

TEST_F(ViewUseCasesTest, APageScopeMakesItsViewCurrentAndGivesThePreviousPairBack) {
  CEngineViewService& service = *GetThreadEngineViewService();
  EngineViewRequest outer_request;
  RecordingScope outer;
  EngineViewBinding binding(&service, &outer, &outer_request.context);
  EngineViewRequest page_request;
  // The page scope reaches the service through this member of the context; the last block leaves
  // it unset and so binds nothing.
  page_request.context.engine_service = static_cast<IServiceProvider*>(&service);
  RecordingScope view;
  {
    ViewPageScope scope(page_request.context, &view);
    EXPECT_EQ(service.GetScope(), &view);
    EXPECT_EQ(service.GetContext(), &page_request.context);
  }
  // The outer binding is still alive here, so the pair found must be the outer one and not an
  // empty one.
  EXPECT_EQ(service.GetScope(), &outer);
  EXPECT_EQ(service.GetContext(), &outer_request.context);

  EngineViewRequest without_service;
  { ViewPageScope scope(without_service.context, &view); }
  EXPECT_EQ(service.GetScope(), &outer) << "no service object, nothing bound";
}

}  // namespace
