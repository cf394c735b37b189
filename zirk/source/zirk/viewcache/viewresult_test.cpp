#include "viewcache/viewresult.h"

#include "com/comobject.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "juxlib/valueconvert.h"
#include "request/zirkcontrol.h"
#include "viewcache/branchviewresult.h"
#include "viewcache/postcommitapplication.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

CJuxValue Text(const char* text) { return JuxLib::CJuxString::FromCStr(text); }

class ViewResultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JuxLib::Testing::LoadMetaModel();
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::AddEngineModel());
  }

  // A post-commit entry for `object` of `application` (an object or its
  // address) with `parameters`.
  static CJuxValue Entry(const CJuxValue& object, const CJuxValue& application,
                         const CJuxValue& parameters) {
    JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::Create(*JuxRef_PostCommitUIEntry());
    entry.SetAttribute(*JuxRef_postcommituifirst(), JuxLib::CJuxValueArray::FromValues(&object, 1));
    entry.SetAttribute(*JuxRef_postcommituisecond(),
                       JuxLib::CJuxValueArray::FromValues(&application, 1));
    if (JuxLib::HasValue(parameters)) {
      entry.SetAttribute(*JuxRef_postcommituithird(),
                         JuxLib::CJuxValueArray::FromValues(&parameters, 1));
    }
    return entry;
  }
};

TEST_F(ViewResultTest, AnInPlaceEditIsACommandThatBeginsSo) {
  ViewResult result;
  InitViewResult(result);
  EXPECT_EQ(result.branch_index.GetValueCount(), 0u);
  EXPECT_FALSE(IsPartialAnswer(result));
  for (const auto& [command, expected] : {std::pair{"INPLACEEDIT", true},
                                          {"INPLACEEDIT_ABORT", true},
                                          {"inplaceedit", false},
                                          {"IV_INPLACEEDIT", false},
                                          {"", false}}) {
    result.command = Text(command);
    EXPECT_EQ(IsInplaceEditCommand(result), expected) << command;
  }
  result.command = JuxLib::CJuxInteger::FromInt64(5);
  EXPECT_FALSE(IsInplaceEditCommand(result)) << "no text";
}

TEST_F(ViewResultTest, TheClientEventCommandsAreToldApartByTheirText) {
  const struct {
    const char* command;
    std::int64_t code;
    bool menu, refresh, change, help;
  } cases[] = {
      {"INPLACE_MENU", 5001, true, false, false, false},
      {"INPLACE_MEN", 5001, false, false, false, false},
      {"REFRESH", 5001, false, true, false, false},
      {"REFRESHx", 5001, false, true, false, false},
      {"REFRES", 5001, false, false, false, false},
      {"", 12, false, true, false, false},
      {"", 5001, false, false, false, false},
      {"CHANGE", 5001, false, false, true, false},
      {"CHANGEx", 5001, false, false, false, false},
      {"change", 5001, false, false, false, false},
      {"HELP", 5001, false, false, false, true},
      {"HELPx", 5001, false, false, false, true},
      {"HEL", 5001, false, false, false, false},
  };
  ViewResult result;
  InitViewResult(result);
  for (const auto& c : cases) {
    result.command = Text(c.command);
    result.code = JuxLib::CJuxInteger::FromInt64(c.code);
    EXPECT_EQ(IsInplaceMenuCommand(result), c.menu) << c.command;
    EXPECT_EQ(IsRefreshCommand(result), c.refresh) << c.command << " " << c.code;
    EXPECT_EQ(IsChangeCommand(result), c.change) << c.command;
    EXPECT_EQ(IsHelpCommand(result), c.help) << c.command;
  }
  result.command = JuxLib::CJuxInteger::FromInt64(5);
  EXPECT_EQ(CommandText(result), "") << "a command that is no text is empty";
}

TEST_F(ViewResultTest, ABranchViewResultComesFromTheBranchContext) {
  CJuxDictionary scope = CJuxDictionary::Create();
  scope.Split();
  scope.SetEntryValue("sys_branchexpr", Text("ADD"));
  scope.SetEntryValue("sys_branchfield", Text("field"));
  JuxLib::CJuxValueArray index;
  index.Append(JuxLib::CJuxInteger::FromInt64(3));
  index.Append(JuxLib::CJuxInteger::FromInt64(1));
  scope.SetEntry("sys_branchindex", index);
  ViewResult result;
  ASSERT_EQ(BuildBranchViewResult(result, 5013, scope), S_OK);
  EXPECT_EQ(result.code.ToInteger(), 5013);
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(result.command), "ADD");
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(result.branch_field), "field");
  EXPECT_EQ(result.branch_index.GetValueCount(), 2u) << "the whole list";
  EXPECT_EQ(result.selected_objects.GetValueCount(), 0u) << "a missing entry stays empty";
  EXPECT_FALSE(JuxLib::HasValue(result.object));
}

TEST_F(ViewResultTest, APostCommitEntryIsTakenByTheLevelItWasQueuedAt) {
  struct Case {
    const char* what;
    std::int64_t queued;
    std::int64_t current;
    bool hold;
    CZIRKControl::ResponseKind kind;
    bool taken;
  };
  const Case cases[] = {
      {"deeper than the current level", 3, 2, true, CZIRKControl::kXhrRequest, true},
      {"at the level, hold flag clear", 2, 2, false, CZIRKControl::kXhrRequest, true},
      {"at the level, hold flag set", 2, 2, true, CZIRKControl::kXhrRequest, false},
      {"shallower than the current level", 1, 2, false, CZIRKControl::kXhrRequest, false},
      {"an application call without a web request", 3, 2, false, CZIRKControl::kNoOutput, false},
  };
  const JuxLib::CJuxTransaction transaction;
  const JuxLib::CJuxObject object = *JuxRef_WebApplication();
  const JuxLib::CJuxObject first = *JuxRef_WebApplication();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ComPtr<ComObject<CZIRKControl>> control = ComObject<CZIRKControl>::Create();
    control->SetResponseKind(c.kind);
    if (c.hold) control->MarkPostCommitApplication();
    JuxLib::CJuxValueArray queue;
    queue.Append(Entry(object, first, CJuxValue()));
    control->PostCommitUIList() = queue;
    control->PostCommitUIDepth() = JuxLib::CJuxInteger::FromInt64(c.queued);

    JuxLib::CJuxObject application;
    CJuxValue taken;
    EXPECT_EQ(TakePostCommitApplication(control.Get(), transaction, application, taken,
                                        JuxLib::CJuxInteger::FromInt64(c.current)),
              S_OK);
    EXPECT_EQ(application == first, c.taken);
    EXPECT_EQ(control->PostCommitUIList().GetValueCount(), c.taken ? 0u : 1u);
  }
}

TEST_F(ViewResultTest, ATakenEntryLeavesTheQueueWhatItYields) {
  ComPtr<ComObject<CZIRKControl>> control = ComObject<CZIRKControl>::Create();
  control->SetResponseKind(CZIRKControl::kPageLoad);
  const JuxLib::CJuxTransaction transaction;
  const JuxLib::CJuxObject object = *JuxRef_WebApplication();
  const JuxLib::CJuxObject second = *JuxRef_ApplicationViewStep();
  CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
  parameters.SetEntryValue("a", Text("1"));
  JuxLib::CJuxValueArray queue;
  queue.Append(Entry(CJuxValue(), second, CJuxValue()));
  queue.Append(Entry(object, Text(second.GetAddress().GetChars()), parameters));
  queue.Append(Entry(object, second, CJuxValue()));
  control->PostCommitUIList() = queue;
  control->PostCommitUIDepth() = JuxLib::CJuxInteger::FromInt64(1);

  JuxLib::CJuxObject application;
  CJuxValue taken;
  ASSERT_EQ(TakePostCommitApplication(control.Get(), transaction, application, taken), S_OK);
  EXPECT_FALSE(JuxLib::HasValue(application)) << "an entry without object yields nothing";
  EXPECT_EQ(control->PostCommitUIList().GetValueCount(), 2u) << "but leaves the queue";
  ASSERT_EQ(TakePostCommitApplication(control.Get(), transaction, application, taken), S_OK);
  EXPECT_TRUE(application == second) << "the class resolves the address";
  EXPECT_EQ(CJuxDictionary::FromValue(taken).GetEntryCount(), 0u)
      << "the entry keeps its parameters as text: a new dictionary";
  ASSERT_EQ(TakePostCommitApplication(control.Get(), transaction, application, taken), S_OK);
  EXPECT_TRUE(application == second);
  EXPECT_EQ(control->PostCommitUIList().GetValueCount(), 0u);
  EXPECT_EQ(TakePostCommitApplication(nullptr, transaction, application, taken), E_POINTER);
}

}  // namespace
