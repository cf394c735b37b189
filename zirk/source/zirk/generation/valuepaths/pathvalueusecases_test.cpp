// The path-value use cases as the kernel calls them: bound to the engine
// library itself (libovtzirk.so), not to this test's copy of the engine.
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/callaction.h"
#include "juxlib/testing/metamodel.h"
#include "juxlib/testing/texts.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using JuxLib::Testing::Texts;

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;

// Drives both use cases through the action registry against a small model: one Holder object whose
// "tags" attribute starts as a, b, c. SetUp builds the model, binds the two ids to the exported
// names and stores the tags. Each test then passes a positional argument vector through Call and
// checks the status, the out argument or the stored tags. Seeding, calls and checks share one
// transaction, so each step sees the writes before it.
constexpr ObjectId kGetPathValue = MakeId(1001, 900601);
constexpr ObjectId kSetPathValue = MakeId(1001, 900602);
constexpr ObjectId kUIPathType = MakeId(1001, 32340);
constexpr ObjectId kElementType = MakeId(1001, 32341);
constexpr ObjectId kHolderClass = MakeId(500, 7300);
constexpr ObjectId kTags = MakeId(500, 7302);
constexpr ObjectId kFirst = MakeId(500, 7310);

JuxLib::CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
CJuxValue Text(const char* text) { return JuxLib::CJuxString::FromCStr(text); }
using Strs = std::vector<std::string>;

class PathValueUseCasesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure inside a helper only leaves that helper, so this wrapper is what stops SetUp
    // when the engine model does not load.
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::LoadEngineModel());
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.Attribute(kTags, "tags", Meta::kStringAttribute, Meta::Sys(11), true);
    b.Class(kHolderClass, "Holder", {Meta::kObject}, {kTags});
    b.Object(kFirst, kHolderClass);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
    // The prepare-change action is scripted to answer S_OK and do nothing more.
    actions.Script(JuxId_PrepareChange, [](JuxLib::ActionContext&) { return S_OK; });
    actions.BindUseCase(kGetPathValue, "ovtzirk", "OVTZIRKUIGetPathValue");
    actions.BindUseCase(kSetPathValue, "ovtzirk", "OVTZIRKUISetPathValue");
    CJuxValueArray tags;
    for (const char* tag : {"a", "b", "c"}) tags.Append(Text(tag));
    ASSERT_EQ(Object(kFirst).SetAttribute(transaction_, Object(kTags), tags), S_OK);
  }
  // The registry is shared by the whole process, so the script and the bindings are dropped before
  // another test can meet them.
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // A UI path of one UI path aggregate with the elements `definitions`.
  static CJuxValue Path(std::initializer_list<ObjectId> definitions) {
    // With no definitions the element list stays empty, yet the path still holds one aggregate.
    // Path({}) is therefore an aggregate without elements, not a blank path.
    CJuxValueArray elements;
    for (ObjectId definition : definitions) {
      CJuxAggregate element = CJuxAggregate::Create(Object(kElementType));
      element.SetAttributeValue(Object(JuxId_pathattribute), Object(definition));
      elements.Append(element);
    }
    CJuxAggregate part = CJuxAggregate::Create(Object(kUIPathType));
    part.SetAttribute(Object(JuxId_pathelements), elements);
    return CJuxValueArray::FromAggregate(part);
  }
  // The row counts from zero: Indices(2) on the tags a, b, c selects "c".
  static CJuxValue Indices(std::int64_t row) {
    CJuxValueArray list;
    list.Append(JuxLib::CJuxInteger::FromInt64(0));
    list.Append(JuxLib::CJuxInteger::FromInt64(row));
    return list;
  }

  // Runs `use_case` on the first object with `arguments`, all written back.
  HRESULT Call(ObjectId use_case, std::vector<CJuxValue>& arguments) {
    // The vector serves both ways: after the call, the out parameter 4 is read from element 3.
    return JuxLib::Testing::CallWithArguments(Object(kFirst), transaction_, Object(use_case),
                                              arguments);
  }
  Strs Tags() { return Texts(Object(kFirst).GetAttribute(transaction_, Object(kTags))); }

  JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

TEST_F(PathValueUseCasesTest, GetPathValueAnswersTheValuesAtTheEnd) {
  // The empty index list asks for the whole attribute. The last, blank element is the slot that
  // the answer is written to.
  std::vector<CJuxValue> whole{Object(kFirst), Path({kTags}), CJuxValueArray(), CJuxValue()};
  EXPECT_EQ(Call(kGetPathValue, whole), S_OK);
  EXPECT_EQ(Texts(whole[3]), (Strs{"a", "b", "c"}));

  std::vector<CJuxValue> row{Object(kFirst), Path({kTags}), Indices(2), CJuxValue()};
  EXPECT_EQ(Call(kGetPathValue, row), S_OK);
  EXPECT_EQ(Texts(row[3]), Strs{"c"});
}

TEST_F(PathValueUseCasesTest, SetPathValueReplacesOrAppends) {
  // The single text "d" stands for a list of one value, and the integer 0 reads as false, so it is
  // appended behind a, b, c.
  std::vector<CJuxValue> append{Object(kFirst), Path({kTags}), CJuxValueArray(), Text("d"),
                                JuxLib::CJuxInteger::FromInt64(0)};
  EXPECT_EQ(Call(kSetPathValue, append), S_OK);
  EXPECT_EQ(Tags(), (Strs{"a", "b", "c", "d"}));

  // Any non-zero integer selects replacing. The 5 makes "e" the only tag left of a, b, c, d.
  std::vector<CJuxValue> replace{Object(kFirst), Path({kTags}), CJuxValueArray(), Text("e"),
                                 JuxLib::CJuxInteger::FromInt64(5)};
  EXPECT_EQ(Call(kSetPathValue, replace), S_OK);
  EXPECT_EQ(Tags(), Strs{"e"});
}

TEST_F(PathValueUseCasesTest, AnEmptyPathAggregateAnswersBlankAndWritesNothing) {
  std::vector<CJuxValue> get{Object(kFirst), Path({}), CJuxValueArray(), CJuxValue()};
  EXPECT_EQ(Call(kGetPathValue, get), OLE_E_BLANK);

  // Replacing is requested on purpose: the unchanged tags show that the old list is not cleared
  // when the path has no elements.
  std::vector<CJuxValue> set{Object(kFirst), Path({}), CJuxValueArray(), Text("x"),
                             JuxLib::CJuxBoolean::FromBool(true)};
  EXPECT_EQ(Call(kSetPathValue, set), OLE_E_BLANK);
  EXPECT_EQ(Tags(), (Strs{"a", "b", "c"}));
}

}  // namespace
