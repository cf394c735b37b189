/*
 * Exercises kernel action calls end to end: a test binds an implementation in the process-wide
 * ActionRegistry, calls the action on an object, then looks at the result code, the written-back
 * values, the kernel error or the thread's chain of calls. Implementations are lambdas,
 * expressions, or use cases of a test library that are looked up by name. The first fixture works
 * with bare object ids, the derived one with a loaded document model, where the target's class
 * decides the binding. Registry and store outlive a test, so the fixtures reset them.
 */
#include "juxlib/action.h"

#include "h/juxvaluearray.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/runtime.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"
#include "juxlib/usecase.h"

#include <gtest/gtest.h>

namespace JuxLib {
namespace {

constexpr const char* kLibrary = "ovtjuxlib_testusecase";
constexpr ObjectId kOuter = MakeId(1001, 900001);
constexpr ObjectId kInner = MakeId(1001, 900002);
constexpr ObjectId kTarget = MakeId(1001, 900100);

CJuxObject Object(ObjectId id) { return Store::Get().MakeObject(id); }

class ActionTest : public ::testing::Test {
 protected:
  // The registry is one per process, so a binding or recorded call left here would still be there
  // in the next test.
  void TearDown() override { ActionRegistry::Get().Reset(); }

  // Calls `action` on the target with `arguments`, the mask deciding which
  // are written back.
  HRESULT Call(ObjectId action, std::uint32_t mask, std::vector<CJuxValue*> arguments) {
    // The vector's length is the argument count, and bit k-1 of the mask stands for
    // arguments[k-1]: mask 2 (binary 10) returns only the second, mask 3 the first two.
    return Object(kTarget).CallActionEx(CJuxTransaction(), Object(action),
                                        static_cast<std::uint32_t>(arguments.size()), mask,
                                        arguments.data());
  }
};

TEST_F(ActionTest, UseCaseWritesBackOnlyMaskedArguments) {
  ActionRegistry::Get().BindUseCase(kOuter, kLibrary, "OVTJUXTESTDouble");
  CJuxValue in = CJuxInteger::FromInt64(21);
  CJuxValue out;
  ASSERT_EQ(Call(kOuter, 0, {&in, &out}), S_OK);
  EXPECT_EQ(out.GetResult(), OLE_E_BLANK);

  ASSERT_EQ(Call(kOuter, 2, {&in, &out}), S_OK);
  EXPECT_EQ(out.ToInteger(), 42);
  EXPECT_EQ(in.ToInteger(), 21);
}

TEST_F(ActionTest, AnActionReboundWhileItRunsFinishesOnItsOwnBinding) {
  const std::string word(100, 'w');  // on the heap, as a freed binding's copy would be
  std::string seen;
  // `word` is captured by copy and so lives inside the handler's own closure. Reading it after
  // Reset and a new BindBuiltIn works only because the registry keeps a replaced binding alive; if
  // replacing destroyed it, this would read freed memory.
  ActionRegistry::Get().BindBuiltIn(kOuter, [word, &seen](ActionContext&) {
    ActionRegistry::Get().Reset();
    ActionRegistry::Get().BindBuiltIn(kOuter, [](ActionContext&) { return S_FALSE; });
    seen = word;
    return S_OK;
  });
  EXPECT_EQ(Call(kOuter, 0, {}), S_OK);
  EXPECT_EQ(seen, word);
  EXPECT_EQ(Call(kOuter, 0, {}), S_FALSE);
}

TEST_F(ActionTest, FailureLeavesOutputsUnchanged) {
  ActionRegistry::Get().BindUseCase(kOuter, kLibrary, "OVTJUXTESTDouble");
  CJuxValue in = CJuxInteger::FromInt64(-4);
  CJuxValue out = CJuxString::FromCStr("before");
  // Mask 3 asks for both arguments back, so it is the failure and not the mask that keeps "before"
  // in place.
  EXPECT_EQ(Call(kOuter, 3, {&in, &out}), E_INVALIDARG);
  EXPECT_EQ(in.ToInteger(), -4);
  EXPECT_TRUE(CJuxString::EqualsCStr(out, "before"));
}

TEST_F(ActionTest, ExceptionBecomesKernelError) {
  ActionRegistry::Get().BindUseCase(kOuter, kLibrary, "OVTJUXTESTThrow");
  EXPECT_TRUE(FAILED(Call(kOuter, 0, {})));
  EXPECT_EQ(GetKernelError().error, kErrActionException);
  // The frame pushed for a call must also come off when an exception ends it; one left behind
  // would pass for a caller of later calls on this thread.
  EXPECT_EQ(CJuxRuntime::GetThreadCallCount(), 0u);
}

TEST_F(ActionTest, ShutdownReachesEveryLoadedLibraryThatExportsIt) {
  ActionRegistry::Get().BindUseCase(kOuter, kLibrary, "OVTJUXTESTShutdowns");
  CJuxValue count;
  // This call gets the library loaded before ShutdownLibraries runs and fixes the starting count
  // at 0. The second one shows that its use cases can still be called after the shutdown.
  ASSERT_EQ(Call(kOuter, 1, {&count}), S_OK);
  EXPECT_EQ(count.ToInteger(), 0);
  ShutdownLibraries();
  ASSERT_EQ(Call(kOuter, 1, {&count}), S_OK);
  EXPECT_EQ(count.ToInteger(), 1);
}

TEST_F(ActionTest, UseCaseLookupFailures) {
  struct Case {
    const char* library;
    const char* symbol;
    HRESULT expected;
  };
  // The first two names, a path and a leading dot, are refused for their form. The other two are
  // well formed and fail on lookup: no such library, then a library without that symbol.
  const Case cases[] = {
      {"../lib/ovtjuxlib_testusecase", "OVTJUXTESTDouble", E_INVALIDARG},
      {".hidden", "OVTJUXTESTDouble", E_INVALIDARG},
      {"ovtjuxlib_nosuchlibrary", "OVTJUXTESTDouble", CO_E_DLLNOTFOUND},
      {kLibrary, "OVTJUXTESTNoSuchUseCase", DISP_E_UNKNOWNNAME},
  };
  for (const Case& c : cases) {
    ActionRegistry::Get().BindUseCase(kOuter, c.library, c.symbol);
    EXPECT_EQ(Call(kOuter, 0, {}), c.expected) << c.library << " " << c.symbol;
  }
}

TEST_F(ActionTest, UnboundActionFails) {
  Testing::LoadMetaModel();  // the error's text
  EXPECT_TRUE(FAILED(Call(kOuter, 0, {})));
  EXPECT_EQ(GetKernelError().error, kErrNoImplementation);
  EXPECT_EQ(GetKernelError().text,
            "The action " + Address::FromID(kOuter).ToString() + " has no implementation")
      << "the address, made when the text is read";
}

TEST_F(ActionTest, HasImplementationAnswersAsTheCallWouldWithoutRaising) {
  Testing::LoadMetaModel();
  ActionRegistry::Get().BindBuiltIn(kInner, [](ActionContext&) { return S_OK; });
  ClearKernelError();
  EXPECT_FALSE(HasImplementation(Object(kTarget), CJuxTransaction(), kOuter));
  EXPECT_EQ(GetKernelError().error, 0) << "nothing raised";
  EXPECT_TRUE(HasImplementation(Object(kTarget), CJuxTransaction(), kInner));
  EXPECT_EQ(Call(kInner, 0, {}), S_OK);
  ActionRegistry::Get().BindBuiltIn(kOuter, [](ActionContext&) { return S_OK; });
  EXPECT_TRUE(HasImplementation(Object(kTarget), CJuxTransaction(), kOuter))
      << "a binding made after the first answer counts";
}

TEST_F(ActionTest, ScriptedActionAnswersAndIsRecorded) {
  ActionRegistry::Get().Script(kOuter, [](ActionContext& call) {
    return SetParameter(call.method, 2, CJuxObject(), CJuxString::FromCStr("answer"));
  });
  CJuxValue question = CJuxString::FromCStr("question");
  CJuxValue answer;
  ASSERT_EQ(Call(kOuter, 2, {&question, &answer, nullptr}), S_OK);
  EXPECT_TRUE(CJuxString::EqualsCStr(answer, "answer"));

  const std::vector<RecordedCall> calls = ActionRegistry::Get().GetCalls(kOuter);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].target == Object(kTarget));
  ASSERT_EQ(calls[0].arguments.size(), 3u);
  EXPECT_TRUE(CJuxString::EqualsCStr(calls[0].arguments[0], "question"));
  // The record holds the arguments as they came in: the second is still blank although the handler
  // set it to "answer" during the call. The null pointer is kept as kUnset, so an absent parameter
  // can be told from a blank one.
  EXPECT_EQ(calls[0].arguments[1].GetResult(), OLE_E_BLANK);
  EXPECT_EQ(calls[0].arguments[2].GetTag(), JuxTag::kUnset);
}

TEST_F(ActionTest, NestedCallsKeepTheChainOfCallingActions) {
  std::uint32_t depth = 0;
  CJuxObject running;
  CJuxObject caller;
  CJuxObject current_action;
  CJuxObject callerAction;
  ActionRegistry::Get().Script(kInner, [&](ActionContext& call) {
    depth = CJuxRuntime::GetThreadCallCount();
    running = CJuxRuntime::GetThreadAction(0);
    caller = CJuxRuntime::GetThreadAction(1);
    current_action = GetMethodAction(CJuxRuntime::GetCurrentMethod());
    callerAction = GetMethodAction(CJuxRuntime::GetCallerMethod());
    return SetParameter(call.method, 1, CJuxObject(), CJuxInteger::FromInt64(7));
  });
  // The outer action is a use case that calls the inner one on the request
  // thread.
  ActionRegistry::Get().BindUseCase(kOuter, kLibrary, "OVTJUXTESTNested");
  CJuxValue inner = Object(kInner);
  CJuxValue answer;
  ASSERT_EQ(Call(kOuter, 2, {&inner, &answer}), S_OK);

  EXPECT_EQ(answer.ToInteger(), 7);
  // One frame is the outer call's and one the inner's. Index 0 of GetThreadAction is the
  // innermost, index 1 its caller.
  EXPECT_EQ(depth, 2u);
  EXPECT_TRUE(running == Object(kInner));
  EXPECT_TRUE(caller == Object(kOuter));
  EXPECT_TRUE(current_action == Object(kInner));
  EXPECT_TRUE(callerAction == Object(kOuter));
  EXPECT_EQ(CJuxRuntime::GetThreadCallCount(), 0u);
  EXPECT_EQ(CJuxRuntime::GetThreadAction(0).GetResult(), OLE_E_BLANK);
  EXPECT_EQ(CJuxRuntime::GetCurrentMethod().GetStatus(), OLE_E_BLANK);
}

TEST_F(ActionTest, MethodsArePreparedThenCalled) {
  EXPECT_EQ(GetMethod(Object(kTarget), CJuxTransaction(), Object(kOuter)).GetStatus(), OLE_E_BLANK);

  ActionRegistry::Get().BindUseCase(kOuter, kLibrary, "OVTJUXTESTDouble");
  CJuxMethod method = GetMethod(Object(kTarget), CJuxTransaction(), Object(kOuter));
  ASSERT_EQ(method.GetStatus(), S_OK);
  ASSERT_EQ(SetParameterValue(method, 1, CJuxObject(), CJuxInteger::FromInt64(5)), S_OK);
  ASSERT_EQ(CallMethod(Object(kTarget), CJuxTransaction(), method), S_OK);
  EXPECT_EQ(GetParameterValue(method, 2).ToInteger(), 10);

  // An embedded action works on the same parameters.
  ASSERT_EQ(CallEmbeddedAction(Object(kTarget), CJuxTransaction(), Object(kOuter), method), S_OK);
  EXPECT_EQ(GetParameterValue(method, 2).ToInteger(), 10);
  ActionRegistry::Get().Script(kInner, [](ActionContext& call) {
    return SetParameterValue(
        call.method, 1, CJuxObject(),
        CJuxInteger::FromInt64(GetParameterValue(call.method, 2).ToInteger() + 1));
  });
  // kInner runs on the parameters kOuter left: it reads 10 from parameter 2 and writes 10 + 1 over
  // the 5 in parameter 1. No mask is involved, as the handler works on the caller's method itself.
  ASSERT_EQ(CallEmbeddedAction(Object(kTarget), CJuxTransaction(), Object(kInner), method), S_OK);
  EXPECT_EQ(GetParameterValue(method, 1).ToInteger(), 11);
}

TEST_F(ActionTest, ExpressionValueGoesToTheLastArgument) {
  ActionRegistry::Get().BindExpression(kOuter, "2 * 21");
  CJuxValue ignored = CJuxInteger::FromInt64(1);
  CJuxValue value;
  ASSERT_EQ(Call(kOuter, 2, {&ignored, &value}), S_OK);
  EXPECT_EQ(value.ToInteger(), 42);

  // The unclosed text can be bound; the failure shows when the action is called. `value` still
  // holds 42 from the first call, and the failed one must not clear it.
  ActionRegistry::Get().BindExpression(kOuter, "2 * (");
  EXPECT_TRUE(FAILED(Call(kOuter, 1, {&value})));
  EXPECT_EQ(value.ToInteger(), 42);
}

// Bindings for classes: a letter is a document; a folder is not.
class ClassBindingTest : public ActionTest {
 protected:
  using Model = Testing::Documents;

  // The model is loaded once and shared by the suite's tests, so a test that commits a change to
  // it has to undo that change.
  static void SetUpTestSuite() { Model::Load(); }
  static void TearDownTestSuite() { Store::Get().Reset(); }

  static ActionHandler Answer(std::int64_t answer) {
    return [answer](ActionContext& call) {
      return SetParameter(call.method, 1, CJuxObject(), CJuxInteger::FromInt64(answer));
    };
  }
  static std::int64_t CallOn(ObjectId target) {
    CJuxValue answer;
    CJuxValue* arguments[] = {&answer};
    const HRESULT result =
        Object(target).CallActionEx(CJuxTransaction(), Object(kOuter), 1, 1, arguments);
    // Failure folds into -1, which no handler here answers, so one comparison covers both status
    // and value.
    return SUCCEEDED(result) ? answer.ToInteger() : -1;
  }
};

TEST_F(ClassBindingTest, NearestClassWins) {
  ActionRegistry& registry = ActionRegistry::Get();
  registry.Bind(kOuter, ActionBinding{Answer(1), {}, false}, Model::kDocument);
  EXPECT_EQ(CallOn(Model::kLetterObject), 1);
  EXPECT_EQ(CallOn(Model::kFolderObject), -1);
  EXPECT_EQ(GetMethod(Object(Model::kFolderObject), CJuxTransaction(), Object(kOuter)).GetStatus(),
            OLE_E_BLANK);

  // Three bindings now stand side by side: 1 for documents, 2 for letters, 3 for every object. The
  // letter takes 2 from its own class; the folder, not being a document, falls back to 3.
  registry.Bind(kOuter, ActionBinding{Answer(2), {}, false}, Model::kLetter);
  registry.Bind(kOuter, ActionBinding{Answer(3), {}, false});
  EXPECT_EQ(CallOn(Model::kLetterObject), 2);
  EXPECT_EQ(CallOn(Model::kFolderObject), 3);
}

TEST_F(ClassBindingTest, CommittedClassChainIsSeen) {
  ActionRegistry::Get().Bind(kOuter, ActionBinding{Answer(1), {}, false}, Model::kDocument);
  const auto set_bases = [](std::vector<ObjectId> bases) {
    CJuxTransaction change(CJuxTransaction::kCreateNew);
    CJuxValueArray list;
    for (ObjectId base : bases) EXPECT_EQ(S_OK, list.Append(Object(base)));
    ASSERT_EQ(Store::Get().Write(change, ObjectKey{Model::kFolder, 0}, Meta::kBaseClasses, list),
              S_OK);
    ASSERT_EQ(change.Commit(), S_OK);
  };
  // Asked before the change, so that an answer for the folder's class may already be kept; the
  // next call fails if committing new base classes does not discard it.
  EXPECT_EQ(CallOn(Model::kFolderObject), -1);
  set_bases({Meta::kComponentObject, Model::kDocument});
  EXPECT_EQ(CallOn(Model::kFolderObject), 1);
  // Taking the base out again tests the opposite change, and keeps the folder from counting as a
  // document in later tests.
  set_bases({Meta::kComponentObject});
  EXPECT_EQ(CallOn(Model::kFolderObject), -1);
}

TEST_F(ClassBindingTest, ObjectsOfTheCallsTransactionGoByTheirClassThere) {
  ActionRegistry::Get().Bind(kOuter, ActionBinding{Answer(1), {}, false}, Model::kDocument);
  // Never committed: what is deleted or created in it shows only to calls that pass it, so the
  // target's class has to be looked up in the call's transaction and not in the committed state.
  CJuxTransaction change(CJuxTransaction::kCreateNew);
  const auto call_in = [&](const CJuxObject& target) {
    CJuxValue answer;
    CJuxValue* arguments[] = {&answer};
    const HRESULT result = target.CallActionEx(change, Object(kOuter), 1, 1, arguments);
    return SUCCEEDED(result) ? answer.ToInteger() : -1;
  };
  EXPECT_EQ(call_in(Object(Model::kLetterObject)), 1);
  ASSERT_EQ(change.DeleteObject(Object(Model::kLetterObject)), S_OK);
  EXPECT_EQ(call_in(Object(Model::kLetterObject)), -1) << "deleted in the transaction";
  EXPECT_EQ(CallOn(Model::kLetterObject), 1) << "still there for others";
  const CJuxObject created = change.CreateObject(Object(Model::kLetter));
  ASSERT_TRUE(HasValue(created));
  EXPECT_EQ(call_in(created), 1);
}

TEST_F(ClassBindingTest, DeclaredParameterTypesConvertWrites) {
  constexpr ObjectId kStringType = MakeId(1, 11);
  constexpr ObjectId kIntegerType = MakeId(1, 13);
  // The list's first entry types parameter 1; parameter 2 stays undeclared. The handler never runs
  // here, as the binding only gives GetMethod something to prepare.
  ActionRegistry::Get().Bind(kOuter, ActionBinding{Answer(7), {kStringType}, false});
  CJuxMethod method = GetMethod(Object(Model::kLetterObject), CJuxTransaction(), Object(kOuter));
  ASSERT_EQ(method.GetStatus(), S_OK);
  const CJuxObject type = GetParameterTypeDefinition(method, 1);
  EXPECT_TRUE(type == Object(kStringType));
  // The type passed decides how the value is stored: integer 12 becomes the string "12", and a
  // read that names the integer type turns it back into 12.
  ASSERT_EQ(SetParameterValue(method, 1, type, CJuxInteger::FromInt64(12)), S_OK);
  EXPECT_TRUE(CJuxString::EqualsCStr(GetParameterValue(method, 1), "12"));
  EXPECT_EQ(GetParameterValue(method, 1, Object(kIntegerType)).ToInteger(), 12);
  EXPECT_EQ(SetParameter(method, 2, Object(kIntegerType), CJuxString::FromCStr("twelve")),
            DISP_E_TYPEMISMATCH);
  EXPECT_FALSE(CheckValue(method, 2));
}

}  // namespace
}  // namespace JuxLib
