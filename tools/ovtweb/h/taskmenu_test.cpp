// Task objects and task menu texts over a small model: a folder with an
// object attribute of documents, a task group and a document whose class
// names a command menu; the menu use case is recorded.
#include "h/taskmenu.h"

#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsmenus.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "juxlib/valueconvert.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;

constexpr ObjectId kDocuments = MakeId(500, 7601);
constexpr ObjectId kFolderClass = MakeId(500, 7602);
constexpr ObjectId kFolder = MakeId(500, 7603);
constexpr ObjectId kDocClass = MakeId(500, 7604);
constexpr ObjectId kDoc = MakeId(500, 7605);
constexpr ObjectId kGroup = MakeId(500, 7606);
constexpr ObjectId kOtherGroup = MakeId(500, 7607);
constexpr ObjectId kCommand = MakeId(500, 7608);
constexpr ObjectId kUser = MakeId(500, 7609);

CJuxObject Object(ObjectId id) {
  return CJuxObject::FromValue(JuxLib::Store::Get().MakeObject(id));
}
std::string Address(ObjectId id) { return CJuxString::ToString(Object(id).GetAddress()); }
CJuxValue Lines(const std::string& text) {
  CJuxValueArray lines;
  EXPECT_EQ(lines.Append(CJuxString::FromCStr(text.c_str())), S_OK);
  return lines;
}

class TaskMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JuxLib::Testing::LoadEngineModel();
    if (HasFatalFailure()) return;
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.SetEntry("taskmenu");
    b.Attribute(kDocuments, "taskdocuments", Meta::kObjectAttribute, kDocClass, true);
    b.Class(kDocClass, "TaskDoc", {Meta::kObject}, {});
    b.Class(kFolderClass, "TaskFolder", {Meta::kObject}, {kDocuments});
    b.Object(kFolder, kFolderClass, "taskfolder");
    b.Object(kDoc, kDocClass, "taskdoc");
    b.Object(kGroup, JuxId_TaskGroup, "taskgroup");
    b.Object(kOtherGroup, JuxId_TaskGroup, "othertaskgroup");
    b.Object(kCommand, JuxId_TaskGroup, "taskcommand");
    b.User(kUser, "tina", {});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kUser)), S_OK);
  }
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // A definition with the given attribute values.
  static CJuxAggregate Definition(
      std::initializer_list<std::pair<const JuxLib::CJuxObjectCache*, CJuxValue>> values) {
    CJuxAggregate definition = CJuxAggregate::Create(Object(MakeId(1001, 156188)));
    for (const auto& [attribute, value] : values) {
      EXPECT_EQ(definition.SetAttribute(*attribute, value), S_OK);
    }
    return definition;
  }

  JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

TEST_F(TaskMenuTest, TaskObjectsComeFromTheExpressionElseTheDefinitionsObject) {
  TaskDefinitionContext context;
  context.current = Object(kFolder);
  const struct {
    const char* name;
    CJuxAggregate definition;
    CJuxValue current;
    std::vector<ObjectId> expected;
  } cases[] = {
      {"the expression wins over the object",
       Definition({{JuxRef_taskobjectsexpression(), Lines(Address(kGroup))},
                   {JuxRef_taskobject(), Object(kOtherGroup)}}),
       Object(kFolder),
       {kGroup}},
      {"without a current object the expression gives none",
       Definition({{JuxRef_taskobjectsexpression(), Lines(Address(kGroup))},
                   {JuxRef_taskobject(), Object(kOtherGroup)}}),
       CJuxValue(),
       {}},
      {"the definition's own object",
       Definition({{JuxRef_taskobject(), Object(kOtherGroup)}}),
       Object(kFolder),
       {kOtherGroup}},
  };
  for (const auto& c : cases) {
    context.current = c.current;
    CJuxValueArray tasks;
    TaskPaneObjects pane;
    CJuxValue target;
    EXPECT_EQ(ResolveTaskObjects(transaction_, c.definition, context, tasks, pane, target), S_OK)
        << c.name;
    ASSERT_EQ(tasks.GetCount(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(CJuxObject::FromValue(tasks[static_cast<std::uint32_t>(i)]), Object(c.expected[i]))
          << c.name;
    }
  }
}

TEST_F(TaskMenuTest, TheTargetExpressionSetsTheParentOrTheTargetAndItsCommand) {
  JuxLib::ModelBuilder b;
  b.Attribute(JuxTools::kClassStandardMenus, "standardmenus", JuxLib::Meta::kObjectAttribute, 0,
              true);
  b.Attribute(JuxTools::kStandardMenuReference, "standardmenureference",
              JuxLib::Meta::kObjectAttribute);
  b.AddClassAttributes(JuxId_Menu, {JuxTools::kStandardMenuReference});
  b.AddClassAttributes(JuxLib::Meta::kObjectClass, {JuxTools::kClassStandardMenus});
  b.Set(kDocClass, JuxTools::kClassStandardMenus, JuxLib::ModelBuilder::ObjectList({kCommand}));
  b.Set(kCommand, JuxTools::kStandardMenuReference,
        JuxLib::ModelBuilder::ObjectList({MakeId(1, 8481)}));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const CJuxAggregate definition =
      Definition({{JuxRef_tasktargetexpression(), Lines(Address(kDoc))}});
  TaskDefinitionContext context;
  context.current = Object(kFolder);

  // No parent: the answer is the parent and the only selected object.
  CJuxValueArray tasks;
  TaskPaneObjects pane;
  CJuxValue target;
  EXPECT_EQ(ResolveTaskObjects(transaction_, definition, context, tasks, pane, target), S_OK);
  EXPECT_EQ(CJuxObject::FromValue(pane.parent), Object(kDoc));
  ASSERT_EQ(pane.selected.GetCount(), 1u);
  EXPECT_FALSE(JuxLib::HasValue(target));
  EXPECT_EQ(tasks.GetCount(), 0u);

  // With a parent: the answer is the target, whose command is the only task.
  pane = TaskPaneObjects{Object(kFolder), CJuxValueArray()};
  EXPECT_EQ(ResolveTaskObjects(transaction_, definition, context, tasks, pane, target), S_OK);
  EXPECT_EQ(CJuxObject::FromValue(target), Object(kDoc));
  EXPECT_EQ(CJuxObject::FromValue(pane.parent), Object(kFolder));
  ASSERT_EQ(tasks.GetCount(), 1u);
  EXPECT_EQ(CJuxObject::FromValue(tasks[0]), Object(kCommand));
}

TEST_F(TaskMenuTest, TaskTextsCarryThePrefixesAndTheFlagNumber) {
  const std::string group = Address(kGroup);
  const struct {
    const char* name;
    TaskMenuFlags flags;
    bool with_parent_and_view;
    std::string expected;
  } cases[] = {
      {"nothing set", {}, false, "[task:" + group + "][create:0];;;;;;0;0;64"},
      {"explore, create, search in that order",
       {.editable = true, .explore = true, .search = true, .create = true},
       false,
       "[task:" + group + "][explore:1][search:1];;;;;;;0;76"},
      {"creation allowed but not editable: no 8 and no [create:0]",
       {.create = true},
       false,
       "[task:" + group + "];;;;;;0;0;64"},
      {"context and object flags",
       {.editable = true, .object_flags = true, .context_flag = true},
       false,
       "[task:" + group + "][create:0];;;;;;;0;67"},
      {"the kernel's classes decide while not editable",
       {},
       true,
       "[task:" + group + "][create:0];" + Address(kFolder) + ";;" +
           CJuxString::ToString(Object(kDocuments).GetAddress()) + ";;;0;0;76"},
  };
  for (const auto& c : cases) {
    TaskPaneObjects pane;
    CJuxValue view;
    if (c.with_parent_and_view) {
      pane.parent = Object(kFolder);
      view = Object(kDocuments);
    }
    std::string selection = "unchanged";
    EXPECT_EQ(TaskMenuText(transaction_, Object(kGroup), pane, view, c.flags, "0", &selection),
              c.expected)
        << c.name;
    EXPECT_EQ(selection, "") << c.name;
  }
}

TEST_F(TaskMenuTest, TheMenuIsAskedOfTheUseCaseWithTheSelection) {
  JuxLib::ActionRegistry::Get().Script(JuxId_GetObjectMenu, [](JuxLib::ActionContext& call) {
    JuxLib::CJuxDictionary menu = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(menu.SetEntryValue("menutext", CJuxString::FromCStr("Tasks")), S_OK);
    return JuxLib::SetParameter(call.method, 2, CJuxObject(), menu);
  });
  TaskPaneObjects pane;
  EXPECT_EQ(pane.selected.Append(Object(kDoc)), S_OK);
  EXPECT_EQ(pane.selected.Append(Object(kFolder)), S_OK);
  CJuxValue menu;
  std::string selection;
  EXPECT_EQ(BuildTaskMenu(transaction_, CJuxValue(), pane, CJuxValue(), {}, "0", menu, selection),
            S_OK);
  EXPECT_TRUE(JuxLib::ActionRegistry::Get().GetCalls(JuxId_GetObjectMenu).empty())
      << "no task object, no call";
  EXPECT_EQ(
      BuildTaskMenu(transaction_, Object(kGroup), pane, CJuxValue(), {}, "7", menu, selection),
      S_OK);
  const auto calls = JuxLib::ActionRegistry::Get().GetCalls(JuxId_GetObjectMenu);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].target, Object(kUser));
  const std::string selected = Address(kDoc) + "," + Address(kFolder);
  EXPECT_EQ(CJuxString::ToString(calls[0].arguments[0]),
            "[task:" + Address(kGroup) + "][create:0]" + selected + ";;;;;;0;7;64");
  EXPECT_EQ(selection, selected);
  EXPECT_EQ(CJuxString::ToString(JuxLib::CJuxDictionary::FromValue(menu).GetEntryValue("menutext")),
            "Tasks");

  JuxLib::ActionRegistry::Get().Script(JuxId_GetObjectMenu,
                                       [](JuxLib::ActionContext&) { return E_FAIL; });
  CJuxValue kept = CJuxString::FromCStr("kept");
  EXPECT_EQ(
      BuildTaskMenu(transaction_, Object(kGroup), pane, CJuxValue(), {}, "0", kept, selection),
      E_FAIL);
  EXPECT_EQ(CJuxString::ToString(kept), "kept");
}

}  // namespace
