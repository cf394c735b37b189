// The tasks of a selection as the kernel calls them: bound to the engine
// library itself (libovtzirk.so). Each document's command tree starts at
// its class's standard task menu (JuxTools::GetCommand).
#include "menus/selectiontasks.h"

#include "juxlib/juxtoolsmenus.h"
#include "juxlib/testing/callaction.h"
#include "menus/testing/menufixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;

class SelectionTasksTest : public MenuTest {
 protected:
  static constexpr ObjectId kGetSelDependentTasks = JuxLib::MakeId(600, 904);
  static constexpr ObjectId kMemoClass = JuxLib::MakeId(600, 170);  // memo, note: other roots
  static constexpr ObjectId kNote = JuxLib::MakeId(600, 171);
  static constexpr ObjectId kMembersMethod = JuxLib::MakeId(600, 172);
  static constexpr ObjectId Node(int i) { return JuxLib::MakeId(600, 180 + i); }
  static constexpr int kNodes = 8;

  void SetUp() override {
    MenuTest::SetUp();
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Class(kMemoClass, "MemoDocument", {Docs::kDocument}, {});
    b.Object(kNote, kMemoClass, "note");
    b.Object(kMembersMethod, JuxLib::MakeId(1, 432), "members");
    for (int i = 0; i < kNodes; ++i) b.Object(Node(i), JuxId_Menu, "node" + std::to_string(i));
    b.Attribute(JuxTools::kClassStandardMenus, "standardmenus", JuxLib::Meta::kObjectAttribute, 0,
                true);
    b.Attribute(JuxTools::kStandardMenuReference, "standardmenureference",
                JuxLib::Meta::kObjectAttribute);
    b.AddClassAttributes(JuxId_Menu, {JuxTools::kStandardMenuReference});
    b.AddClassAttributes(JuxLib::Meta::kObjectClass, {JuxTools::kClassStandardMenus});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::ActionRegistry::Get().BindUseCase(kGetSelDependentTasks, "ovtzirk",
                                              "OVTZIRKGetSelDependentTasks");
  }

  // `id`'s class starts its command tree at `root`.
  static void RootOf(ObjectId class_id, ObjectId root) {
    Store(root, JuxTools::kStandardMenuReference, Objects({JuxId_TaskMenu}));
    Store(class_id, JuxTools::kClassStandardMenus, Objects({root}));
  }
  static void Group(ObjectId group, const std::vector<ObjectId>& members) {
    Store(group, JuxId_menuinline, List({Bool(true)}));
    Store(group, JuxId_menuentries, Objects(members));
  }

  // The common tasks by name.
  std::vector<std::string> Tasks(const std::vector<ObjectId>& selection) {
    std::vector<CJuxValue> arguments{Objects(selection), CJuxValue()};
    EXPECT_EQ(JuxLib::Testing::CallWithArguments(Object(kView), transaction_,
                                                 Object(kGetSelDependentTasks), arguments),
              S_OK);
    EXPECT_TRUE(arguments[1].IsArray());
    std::vector<std::string> tasks;
    for (std::uint32_t i = 0; i < arguments[1].GetValueCount(); ++i) {
      const JuxLib::CJuxObject task =
          JuxLib::CJuxObject::FromValue(JuxLib::CJuxValueArray::GetData(arguments[1])[i]);
      tasks.push_back(JuxLib::CJuxString::ToString(task.GetName(transaction_)));
    }
    return tasks;
  }
};

TEST_F(SelectionTasksTest, OneObjectGivesItsTreesCommandsDuplicatesKept) {
  // The root is a plain command and still stands for its members; a group
  // listing itself is expanded once.
  RootOf(Docs::kDocument, Node(0));
  Store(Node(0), JuxId_menuentries, Objects({Node(1), Node(2), Node(1)}));
  Group(Node(2), {Node(3), Node(2), Node(1)});
  EXPECT_EQ(Tasks({kReport}), (std::vector<std::string>{"node1", "node3", "node1", "node1"}));
}

TEST_F(SelectionTasksTest, AGroupsMethodAddsMembersBeforeItsList) {
  RootOf(Docs::kDocument, Node(0));
  Store(Node(0), JuxId_menuentries, Objects({Node(2)}));
  Group(Node(2), {Node(4)});
  Store(Node(2), JuxId_menuentriesmethod, Objects({kMembersMethod}));
  JuxLib::ActionRegistry::Get().Script(kMembersMethod, [](JuxLib::ActionContext& call) {
    EXPECT_EQ(JuxLib::CJuxObject::FromValue(JuxLib::GetParameterValue(call.method, 3)),
              Object(Node(2)));
    return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(), Objects({Node(5)}));
  });
  EXPECT_EQ(Tasks({kReport}), (std::vector<std::string>{"node5", "node4"}));
  EXPECT_EQ(JuxLib::ActionRegistry::Get().GetCalls(kMembersMethod).back().target, Object(kReport));
}

TEST_F(SelectionTasksTest, ObjectsKeepTheTasksTheyShare) {
  RootOf(Docs::kDocument, Node(0));
  RootOf(kMemoClass, Node(6));
  Store(Node(0), JuxId_menuentries, Objects({Node(1), Node(3), Node(4)}));
  Store(Node(6), JuxId_menuentries, Objects({Node(4), Node(1)}));
  EXPECT_EQ(Tasks({kReport, kNote}), (std::vector<std::string>{"node1", "node4"}));
  EXPECT_EQ(Tasks({}), (std::vector<std::string>{}));
}

TEST_F(SelectionTasksTest, NoCommonTaskLeavesTheRestUnvisited) {
  RootOf(Docs::kDocument, Node(0));
  RootOf(kMemoClass, Node(6));
  Store(Node(0), JuxId_menuentries, Objects({Node(1), Node(2)}));
  Store(Node(6), JuxId_menuentries, Objects({Node(3)}));
  Group(Node(2), {Node(4)});
  Store(Node(2), JuxId_menuentriesmethod, Objects({kMembersMethod}));
  JuxLib::ActionRegistry::Get().Script(kMembersMethod, [](JuxLib::ActionContext&) { return S_OK; });
  EXPECT_EQ(Tasks({kReport, kNote, kMemo}), (std::vector<std::string>{}));
  // The members method ran for the report only: the memo was not visited.
  EXPECT_EQ(JuxLib::ActionRegistry::Get().GetCalls(kMembersMethod).size(), 1u);
}

}  // namespace
