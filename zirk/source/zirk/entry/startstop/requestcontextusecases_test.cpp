/*
 * Calls the exported request-context use cases as plain functions on a fake host and checks what
 * they leave behind. Call builds a method from the arguments and keeps it, so that Out can read
 * the output parameters afterwards. Whether a request runs depends on running_: Run puts an engine
 * state bound to control_ on the thread, and resetting running_ takes it away. Most checks read
 * control_, running_ or the host's record directly, so a case does not lean on one use case to
 * prove another. The table covers the use cases one by one; the last test builds two frames by
 * hand and reads them back as a list.
 */
#include "entry/startstop/requestcontextusecases.h"

#include "h/engineevents.h"
#include "h/juxrefs.h"
#include "juxlib/method.h"
#include "juxlib/valueconvert.h"
#include "request/testing/fakehost.h"
#include "state/enginestatecache.h"
#include "steps/state/engstate.h"
#include "steps/testing/steptest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxBoolean;
using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

using UseCase = HRESULT (*)(CJuxObject*, JuxLib::CJuxTransaction*, CJuxMethod*);

CJuxValue ContextText(const char* text) { return CJuxString::FromCStr(text); }
CJuxValue Flag(bool on) { return CJuxBoolean::FromBool(on); }
std::string ContextChars(const CJuxValue& value) { return CJuxString::GetChars(value); }

// The request runs on the thread while a case's engine state lives; kPlainApp
// calls kPassAction, which notes what the running frame holds.
class RequestContextTest : public StepTest {
 protected:
  void SetUp() override {
    StepTest::SetUp();
    StoreValues(kPlainApp, JuxId_bodyexpression,
                JuxLib::CJuxString::FromCStr("BOOLEAN(juxobj.JUX.1.1.1.9914())"));
    // The start and end actions are scripted to succeed, so a run of kPlainApp depends on nothing
    // but its own body expression.
    JuxLib::ActionRegistry::Get().Script(JuxId_ApplicationStart,
                                         [](JuxLib::ActionContext&) { return S_OK; });
    JuxLib::ActionRegistry::Get().Script(JuxId_ApplicationEnd,
                                         [](JuxLib::ActionContext&) { return S_OK; });
    control_->AttachRequest(host_.Get());
    // With this entry steps_ is not an empty dictionary when the script case compares it with the
    // frame's global dictionary.
    steps_.SetEntryValue("mosk_object", Object(kThing));
  }

  // A new request with its engine state on the thread.
  void Run() {
    // The order counts: Request() wraps whatever control_ points to at that moment, so the new
    // control must be in place before the engine state is built from it. The adapter is then
    // attached to the same control, so the state's call value and its data control are one object.
    control_ = ComObject<CZIRKControl>::Create();
    control_->AttachRequest(host_.Get());
    running_ = std::make_unique<EngineState>(S_OK, transaction_, Request(), CJuxObject(),
                                             JuxLib::CJuxValueArray(), state_);
    ASSERT_EQ(running_->GetAppControl().Attach(control_->AsUnknown()), S_OK);
  }

  // Made anew at each call, so it follows control_ when a case replaces the control; a value kept
  // from an earlier case would name the old one.
  CJuxValue Request() const { return JuxLib::CJuxInterface::FromPointer(control_->AsUnknown()); }

  // Each call replaces method_, so Out answers for the latest call only. Parameters count from 1:
  // the first argument is Out(1), and an output beyond the arguments passed, such as Out(2) after
  // OVTZIRKSetContext with one argument, is read the same way.
  HRESULT Call(UseCase use_case, std::vector<CJuxValue> arguments) {
    method_ = JuxLib::MakeMethod(CJuxObject(), CJuxObject(), {}, std::move(arguments));
    CJuxObject object;
    return use_case(&object, &transaction_, &method_);
  }
  // Queues "save" with the argument "1", then with "2".
  HRESULT QueueSaveTwice(bool add_always) {
    // Stops at the first failure and returns its code, so a case expecting S_OK shows that both
    // calls succeeded. Focus and refresh are true in both; just the argument and add_always vary.
    for (const char* argument : {"1", "2"}) {
      const HRESULT queued = Call(OVTZIRKQueueEvent, {ContextText("save"), ContextText(argument),
                                                      Flag(true), Flag(true), Flag(add_always)});
      if (FAILED(queued)) return queued;
    }
    return S_OK;
  }
  CJuxValue Out(std::uint32_t index) const { return JuxLib::GetParameterValue(method_, index); }

  // Runs in the middle of the use case, while the script's frame is still on the state. It finds
  // the frame through the thread's cache, not through running_, and so needs a state on the
  // thread. The dictionary is kept because the frame is gone once the call returns.
  void Pass(int) override {
    const EngineStack* frame = GetEngineStateCache()->top->GetTopFrame();
    ran_over_ = frame != nullptr ? frame->global_dictionary : CJuxValue();
  }

  // Reads the queue of the current control_, also when no state runs; there an empty result shows
  // that nothing reached the control.
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    const CJuxValue& list = control_->QueuedEventNames();
    for (std::uint32_t i = 0; i < list.GetValueCount(); ++i)
      names.push_back(ContextChars(JuxLib::GetListElement(list, i)));
    return names;
  }

  // The use cases sent since `sent_seen_`.
  std::vector<std::string> UseCasesSent() const {
    // The journal keeps growing over the cases of a test, so the first sent_seen_ entries are cut
    // off. With one "Print" from an earlier case and sent_seen_ at 1, a second "Print" comes back
    // alone. sent_seen_ must not exceed the number of entries found.
    std::vector<std::string> sent;
    for (const nlohmann::json& line : journal_.Lines()) {
      // The keys are tested first because the line is const: operator[] on a const JSON object
      // must not be given a missing key.
      if (line.contains("event") && line["event"] == kEventUseCase && line.contains("text")) {
        sent.push_back(line["text"]);
      }
    }
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(sent_seen_));
    return sent;
  }

  // Declared before running_ and therefore destroyed after it: a state still alive at the end of a
  // test goes before the host.
  ComPtr<ComObject<TestingHost::FullHost>> host_ = TestingHost::MakeHost<TestingHost::FullHost>();
  std::unique_ptr<EngineState> running_;
  CJuxMethod method_;
  CJuxValue ran_over_;
  std::size_t sent_seen_ = 0;
};

// Each case runs on a fresh request, with or without its engine state on
// the thread.
struct ContextCase {
  const char* what;
  // True makes the loop call Run before the case; false leaves the thread without an engine state.
  bool running;
  // Invoked after the request is set up, so it may prepare control_ or running_ further before it
  // calls the use case.
  std::function<HRESULT()> call;
  HRESULT expected;
  // Invoked while running_ still lives, so it may look into the state.
  std::function<void()> check;
};

TEST_F(RequestContextTest, EachUseCaseOnARunningRequestAndWithoutOne) {
  // An interface value that is not the request control: it serves as the replacing context, and as
  // the context that cannot be used as a request.
  const CJuxValue other = JuxLib::CJuxInterface::FromPointer(host_->GetUnknown());
  // The lambdas capture by reference and read control_ and running_ only when invoked. That is why
  // one table, built before any request exists, works on the fresh objects the loop makes for each
  // case.
  const ContextCase cases[] = {
      {"the context is the request object", true, [&] { return Call(OVTZIRKGetContext, {}); }, S_OK,
       [&] { EXPECT_TRUE(Out(1) == Request()); }},
      {"no context without a request", false, [&] { return Call(OVTZIRKGetContext, {}); }, S_OK,
       [&] { EXPECT_FALSE(JuxLib::HasValue(Out(1))); }},
      {"a new context gives the old one back", true,
       [&] { return Call(OVTZIRKSetContext, {other}); }, S_OK,
       [&] {
         // Request() still wraps control_, the object the state was built with, so it stands for
         // the replaced context here.
         EXPECT_TRUE(Out(2) == Request());
         EXPECT_TRUE(running_->GetCallValue() == other);
       }},
      {"no context to replace", false, [&] { return Call(OVTZIRKSetContext, {other}); }, S_OK,
       [&] { EXPECT_FALSE(JuxLib::HasValue(Out(2))); }},
      {"the error application and its arguments", true,
       [&] {
         return Call(OVTZIRKSetErrorApplication, {Object(kApp), state_});
       },
       S_OK,
       [&] {
         EXPECT_TRUE(control_->ErrorApplication() == Object(kApp));
         EXPECT_TRUE(control_->ErrorApplicationArguments() == state_);
       }},
      {"no error application without a request", false,
       [&] {
         return Call(OVTZIRKSetErrorApplication, {Object(kApp), state_});
       },
       S_OK, [&] { EXPECT_FALSE(JuxLib::HasValue(control_->ErrorApplication())); }},
      {"a sound is kept", true,
       [&] { return Call(OVTZIRKSetSound, {JuxLib::CJuxEnum::FromInt64(4)}); }, S_OK,
       [&] { EXPECT_EQ(control_->Sound().ToInteger(), 4); }},
      {"a blank sound keeps the one set before", true,
       [&] {
         // Set directly on the control, so that a blank written over it would show: 2 must still
         // be there after the call.
         control_->Sound() = JuxLib::CJuxEnum::FromInt64(2);
         return Call(OVTZIRKSetSound, {CJuxValue()});
       },
       S_OK, [&] { EXPECT_EQ(control_->Sound().ToInteger(), 2); }},
      {"no sound without a request", false,
       [&] { return Call(OVTZIRKSetSound, {JuxLib::CJuxEnum::FromInt64(4)}); }, S_OK,
       [&] { EXPECT_FALSE(JuxLib::HasValue(control_->Sound())); }},
      {"an event of the same name takes the new argument", true,
       [&] { return QueueSaveTwice(false); }, S_OK,
       [&] {
         // "save" is queued with "1" and then with "2": one name is left, and its value is the
         // later "2". Since refresh was true, the no-refresh switch stays unset.
         EXPECT_EQ(EventNames(), (std::vector<std::string>{"save"}));
         EXPECT_EQ(ContextChars(control_->QueuedEventValues()), "2");
         EXPECT_FALSE(JuxLib::HasValue(control_->ScriptWithoutRefresh()));
       }},
      {"add always queues the name twice", true, [&] { return QueueSaveTwice(true); }, S_OK,
       [&] {
         EXPECT_EQ(EventNames(), (std::vector<std::string>{"save", "save"}));
       }},
      {"no refresh sets both switches even for an empty name", true,
       [&] {
         return Call(OVTZIRKQueueEvent,
                     {ContextText(""), ContextText("1"), Flag(true), Flag(false), Flag(true)});
       },
       S_OK,
       [&] {
         // The name is empty, so nothing is queued, yet both switches are set: they do not depend
         // on an event being added.
         EXPECT_TRUE(EventNames().empty());
         EXPECT_TRUE(control_->ScriptWithoutRefresh().ToBoolean());
         EXPECT_TRUE(control_->ActionWithoutRefresh().ToBoolean());
       }},
      {"no event without a request", false,
       [&] {
         // The one use case in this table that fails for want of a request; the others answer S_OK
         // there.
         return Call(OVTZIRKQueueEvent,
                     {ContextText("save"), ContextText("1"), Flag(true), Flag(false), Flag(true)});
       },
       E_UNEXPECTED, [&] { EXPECT_TRUE(EventNames().empty()); }},
      {"a script object runs over its arguments", true,
       [&] {
         return Call(OVTZIRKAddJavaScript, {Object(kPlainApp), steps_});
       },
       S_OK,
       [&] {
         EXPECT_EQ(passes_, 1) << LastError(journal_);
         EXPECT_TRUE(ran_over_ == steps_) << "its arguments are the frame's dictionary";
         // The state itself still runs, so a null top frame means that the script's own frame was
         // taken off again.
         EXPECT_EQ(running_->GetTopFrame(), nullptr) << "the frame is gone";
       }},
      {"no script object, nothing runs", true,
       [&] {
         return Call(OVTZIRKAddJavaScript, {CJuxValue(), steps_});
       },
       S_OK, [&] { EXPECT_EQ(passes_, 0); }},
      {"a context that is no request runs nothing", true,
       [&] {
         running_->SetCallValue(other);
         // The engine error's code, whatever it is.
         return FAILED(Call(OVTZIRKAddJavaScript, {Object(kPlainApp), steps_})) ? E_FAIL : S_OK;
       },
       E_FAIL,
       [&] {
         EXPECT_EQ(passes_, 0);
         EXPECT_EQ(LastError(journal_), "cannot access control");
       }},
      {"no script without a request", false,
       [&] {
         return Call(OVTZIRKAddJavaScript, {Object(kPlainApp), steps_});
       },
       S_OK, [&] { EXPECT_EQ(passes_, 0); }},
      {"the use case goes to the history", true,
       [&] { return Call(OVTZIRKStartUseCase, {ContextText("Print")}); }, S_OK,
       [&] {
         EXPECT_EQ(ReadRequestStatus(host_->record).use_case, "Print");
         EXPECT_EQ(UseCasesSent(), (std::vector<std::string>{"Print"}));
       }},
      {"without a request the use case is only sent", false,
       [&] { return Call(OVTZIRKStartUseCase, {ContextText("Print")}); }, S_OK,
       [&] {
         // The case before stored a use case in this same host record, so 0 is found only because
         // the loop releases the record's values first.
         EXPECT_EQ(host_->record.use_case, 0u);
         EXPECT_EQ(UseCasesSent(), (std::vector<std::string>{"Print"}));
       }},
      {"no frames without a request", false, [&] { return Call(OVTZIRKGetStackFrames, {}); }, S_OK,
       [&] { EXPECT_EQ(JuxLib::GetParameter(method_, 1).GetValueCount(), 0u); }},
      {"an unknown post-commit entry blanks what was asked", true,
       [&] {
         // The entry is kept under "view" and "main" while the call asks for "view" and "side": a
         // match on the first value alone is not enough. Outputs 1 and 2 went in filled, so
         // finding them blank shows that they were overwritten.
         running_->SetPostCommitUIParameters(ContextText("view"), ContextText("main"),
                                             ContextText("refresh"));
         return Call(OVTZIRKGetPostCommitUIParameters, {ContextText("view"), ContextText("side")});
       },
       S_OK,
       [&] {
         EXPECT_FALSE(JuxLib::HasValue(Out(1)));
         EXPECT_FALSE(JuxLib::HasValue(Out(2)));
         EXPECT_FALSE(JuxLib::HasValue(Out(3)));
       }},
      {"a post-commit entry gives its parameters", true,
       [&] {
         running_->SetPostCommitUIParameters(ContextText("view"), ContextText("main"),
                                             ContextText("refresh"));
         return Call(OVTZIRKGetPostCommitUIParameters, {ContextText("view"), ContextText("main")});
       },
       S_OK,
       [&] {
         EXPECT_EQ(ContextChars(Out(1)), "view");
         EXPECT_EQ(ContextChars(Out(3)), "refresh");
       }},
      {"no post-commit entry without a request", false,
       [&] {
         return Call(OVTZIRKGetPostCommitUIParameters, {ContextText("view"), ContextText("main")});
       },
       S_OK,
       [&] {
         EXPECT_FALSE(JuxLib::HasValue(Out(1)));
         EXPECT_FALSE(JuxLib::HasValue(Out(2)));
       }},
  };
  for (const ContextCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The host and its record are shared by all cases, so what an earlier case stored there must
    // go before the next one starts.
    ReleaseStatusValues(host_->record);
    // Zero first, so that UseCasesSent cuts nothing off and its size is the full count so far;
    // that count then becomes the new starting point.
    sent_seen_ = 0;
    sent_seen_ = UseCasesSent().size();
    passes_ = 0;
    // Cases without a request get a fresh control as well, so a sound or an event of an earlier
    // case cannot be mistaken for their result. Run replaces it once more and attaches the host.
    control_ = ComObject<CZIRKControl>::Create();
    if (c.running) Run();
    EXPECT_EQ(c.call(), c.expected);
    c.check();
    // After the check, which may read the state, and before the next case, which may need a thread
    // without one.
    running_.reset();
  }
}

TEST_F(RequestContextTest, TheFramesAreListedInnermostFirst) {
  Run();
  // The path 3, 1 is expected back as the text "3_1".
  JuxLib::CJuxValueArray path;
  path.Append(JuxLib::CJuxInteger::FromInt64(3));
  path.Append(JuxLib::CJuxInteger::FromInt64(1));
  // The outer frame has an empty path and is the only one given an application; the child is built
  // on top of it. Both are locals, so they are alive during the call and go before running_, which
  // the fixture owns.
  EngineStack root(*running_, S_OK, transaction_, &running_->GetAppControl(), Object(kThing),
                   JuxLib::CJuxValueArray(), state_, 0, 0, state_, CJuxValue());
  root.current_application = Object(kPlainApp);
  EngineStack child(root, path, 2, steps_, JuxLib::CJuxEnum::FromInt64(kStepExecute));
  child.current_view = Object(kView);
  ASSERT_EQ(Call(OVTZIRKGetStackFrames, {}), S_OK);
  const CJuxValue frames = JuxLib::GetParameter(method_, 1);
  ASSERT_EQ(frames.GetValueCount(), 2u);
  // The first value of an attribute of one listed frame; index 0 is the innermost frame, here the
  // child.
  const auto field = [&](std::uint32_t frame, JuxLib::ObjectId attribute) {
    return JuxLib::CJuxAggregate::FromValue(JuxLib::GetListElement(frames, frame))
        .GetAttributeValue(Object(attribute), 0);
  };
  EXPECT_TRUE(field(0, JuxId_frameview) == Object(kView));
  EXPECT_EQ(ContextChars(field(0, JuxId_frameindexpath)), "3_1");
  // The 2 handed to the child's constructor, not a position in the list.
  EXPECT_EQ(field(0, JuxId_framedepth).ToInteger(), 2);
  EXPECT_FALSE(JuxLib::HasValue(field(0, JuxId_frameapplication))) << "the child runs none";
  EXPECT_TRUE(field(1, JuxId_frameapplication) == Object(kPlainApp));
  EXPECT_TRUE(field(1, JuxId_frameobject) == Object(kThing));
  // The root's empty path must give no value at all, not an empty text.
  EXPECT_FALSE(JuxLib::HasValue(field(1, JuxId_frameindexpath))) << "an empty path is no text";
}

}  // namespace
