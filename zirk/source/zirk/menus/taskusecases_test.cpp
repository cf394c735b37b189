// The task use cases as the kernel calls them: bound to the engine library
// itself (libovtzirk.so).
#include "menus/taskusecases.h"

#include "juxlib/testing/callaction.h"
#include "menus/testing/menufixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using JuxLib::CJuxValue;

class TaskUseCasesTest : public MenuTest {
 protected:
  static constexpr ObjectId kGetGlobalTasks = JuxLib::MakeId(600, 902);
  static constexpr ObjectId kFilterMenuEntries = JuxLib::MakeId(600, 903);
  static constexpr ObjectId kTaskGroup = JuxLib::MakeId(600, 160);
  static constexpr ObjectId kMenuEntry = JuxLib::MakeId(600, 161);
  static constexpr ObjectId kGroupApp = JuxLib::MakeId(600, 162);  // hint kinds 3 and 8
  static constexpr ObjectId kOtherApp = JuxLib::MakeId(600, 163);  // hint kind 3

  void SetUp() override {
    MenuTest::SetUp();
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Object(kTaskGroup, JuxId_TaskGroup, "taskgroup");
    b.Object(kMenuEntry, JuxId_Menu, "menuentry");
    b.Object(kGroupApp, JuxId_WebApplication, "groupapp");
    b.Set(kGroupApp, JuxId_hintkinds, List({Enum(3), Enum(8)}));
    b.Object(kOtherApp, JuxId_WebApplication, "otherapp");
    b.Set(kOtherApp, JuxId_hintkinds, List({Enum(3)}));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
    actions.BindUseCase(kGetGlobalTasks, "ovtzirk", "OVTZIRKGetGlobalTasks");
    actions.BindUseCase(kFilterMenuEntries, "ovtzirk", "OVTZIRKFilterMenuEntries");
  }

  static std::vector<JuxLib::CJuxObject> ObjectsOf(const CJuxValue& list) {
    std::vector<JuxLib::CJuxObject> objects;
    for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
      objects.push_back(JuxLib::CJuxObject::FromValue(JuxLib::CJuxValueArray::GetData(list)[i]));
    }
    return objects;
  }
};

TEST_F(TaskUseCasesTest, GlobalTasksComeFromTheOneSelectedObjectElseTheCalledOne) {
  JuxLib::ActionRegistry::Get().Script(JuxId_GetGlobalTasks, [](JuxLib::ActionContext& call) {
    return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(), Objects({kOpen}));
  });
  const struct {
    std::vector<ObjectId> selection;
    ObjectId target;
  } cases[] = {{{kMemo}, kMemo}, {{kMemo, kReport}, kView}, {{}, kView}};
  for (const auto& c : cases) {
    std::vector<CJuxValue> arguments{Objects(c.selection), CJuxValue(), Object(kFolder)};
    ASSERT_EQ(JuxLib::Testing::CallWithArguments(Object(kView), transaction_,
                                                 Object(kGetGlobalTasks), arguments),
              S_OK);
    EXPECT_EQ(ObjectsOf(arguments[1]), std::vector{Object(kOpen)});
    const auto calls = JuxLib::ActionRegistry::Get().GetCalls(JuxId_GetGlobalTasks);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().target, Object(c.target)) << c.selection.size();
    EXPECT_EQ(JuxLib::CJuxObject::FromValue(calls.back().arguments[2]), Object(kFolder));
  }
}

TEST_F(TaskUseCasesTest, AFailingGlobalTasksActionGivesNoTasks) {
  JuxLib::ActionRegistry::Get().Script(JuxId_GetGlobalTasks,
                                       [](JuxLib::ActionContext&) { return E_FAIL; });
  std::vector<CJuxValue> arguments{Objects({kMemo}), Objects({kOpen}), CJuxValue()};
  ASSERT_EQ(JuxLib::Testing::CallWithArguments(Object(kView), transaction_, Object(kGetGlobalTasks),
                                               arguments),
            S_OK);
  EXPECT_TRUE(arguments[1].IsArray());
  EXPECT_EQ(arguments[1].GetValueCount(), 0u);
}

TEST_F(TaskUseCasesTest, MenuEntriesAreFilteredByTheCalledObjectsRule) {
  const std::vector<ObjectId> entries{kGroupApp, kMenuEntry, kOtherApp, kTaskGroup, kMemo};
  const struct {
    const char* name;
    ObjectId called;
    std::vector<ObjectId> entries;
    std::vector<ObjectId> kept;
  } cases[] = {
      {"a task group keeps what is no application and applications of kind 8",
       kTaskGroup,
       entries,
       {kGroupApp, kMenuEntry, kTaskGroup, kMemo}},
      {"anything else keeps menus only", kView, entries, {kMenuEntry, kTaskGroup}},
      {"an empty list stays empty", kView, {}, {}},
  };
  for (const auto& c : cases) {
    std::vector<CJuxValue> arguments{Objects(c.entries)};
    ASSERT_EQ(JuxLib::Testing::CallWithArguments(Object(c.called), transaction_,
                                                 Object(kFilterMenuEntries), arguments),
              S_OK)
        << c.name;
    std::vector<JuxLib::CJuxObject> kept;
    for (ObjectId id : c.kept) kept.push_back(Object(id));
    EXPECT_EQ(ObjectsOf(arguments[0]), kept) << c.name;
    EXPECT_TRUE(arguments[0].IsArray()) << c.name;
  }
}

}  // namespace
