// The property path store on a fixture model: where the values land, what
// is created and written back, which objects are prepared for the change,
// and the bad paths that change nothing.
#include "objects/propertypathstore.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;
namespace Meta = JuxLib::Meta;

constexpr ObjectId kRefs = JuxLib::MakeId(500, 9101);   // objects, multiple
constexpr ObjectId kRef = JuxLib::MakeId(500, 9102);    // object, single
constexpr ObjectId kLines = JuxLib::MakeId(500, 9103);  // aggregate lines, multiple
constexpr ObjectId kLineType = JuxLib::MakeId(500, 9104);
constexpr ObjectId kItem = JuxLib::MakeId(500, 9105);  // object field of a line
constexpr ObjectId kBox = JuxLib::MakeId(500, 9106);   // aggregate, single
constexpr ObjectId kBoxType = JuxLib::MakeId(500, 9107);
constexpr ObjectId kHolder = JuxLib::MakeId(500, 9110);  // class
constexpr ObjectId kTarget = JuxLib::MakeId(500, 9120);
constexpr ObjectId kOther = JuxLib::MakeId(500, 9121);
constexpr ObjectId kA = JuxLib::MakeId(500, 9122);
constexpr ObjectId kB = JuxLib::MakeId(500, 9123);
constexpr ObjectId kC = JuxLib::MakeId(500, 9124);

CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }

CJuxValueArray Objects(std::initializer_list<ObjectId> ids) {
  CJuxValueArray list;
  for (ObjectId id : ids) EXPECT_EQ(list.Append(Object(id)), S_OK);
  return list;
}

CJuxValueArray Integers(std::initializer_list<std::int64_t> numbers) {
  CJuxValueArray list;
  for (std::int64_t n : numbers) EXPECT_EQ(list.Append(JuxLib::CJuxInteger::FromInt64(n)), S_OK);
  return list;
}

// A path of segments, each the attribute definitions of its steps; 0 is a
// step without definition.
CJuxValueArray Path(std::initializer_list<std::initializer_list<ObjectId>> segments) {
  CJuxValueArray path;
  for (const auto& steps : segments) {
    CJuxAggregate segment = CJuxAggregate::Create(*JuxRef_UIPath());
    std::uint32_t i = 0;
    for (ObjectId attribute : steps) {
      CJuxAggregate step = CJuxAggregate::Create(*JuxRef_UIPathElement());
      if (attribute != 0)
        EXPECT_EQ(step.SetAttributeValue(*JuxRef_pathattribute(), Object(attribute)), S_OK);
      EXPECT_EQ(segment.SetAttributeValue(*JuxRef_pathelements(), step, i++), S_OK);
    }
    EXPECT_EQ(path.Append(segment), S_OK);
  }
  return path;
}

// A line aggregate whose item is `item`.
CJuxAggregate Line(ObjectId item) {
  CJuxAggregate line = CJuxAggregate::Create(Object(kLines));
  EXPECT_EQ(line.SetAttributeValue(Object(kItem), Object(item)), S_OK);
  return line;
}

class PropertyPathStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::LoadEngineModel());
    JuxLib::ModelBuilder b;
    b.Attribute(kRefs, "refs", Meta::kObjectAttribute, Meta::Sys(40), true);
    b.Attribute(kRef, "ref", Meta::kObjectAttribute, Meta::Sys(38));
    b.Attribute(kItem, "item", Meta::kObjectAttribute, Meta::Sys(38));
    b.AggregateType(kLineType, "line", {kItem, kRefs});
    b.Attribute(kLines, "lines", Meta::kAggregateAttribute, kLineType, true);
    b.AggregateType(kBoxType, "box", {kRef, kLines});
    b.Attribute(kBox, "box", Meta::kAggregateAttribute, kBoxType);
    b.Class(kHolder, "Holder", {Meta::kComponentObject}, {kRefs, kRef, kLines, kBox});
    for (ObjectId id : {kTarget, kOther, kA, kB, kC}) b.Object(id, kHolder);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::ActionRegistry::Get().Script(JuxId_PrepareChange,
                                         [](JuxLib::ActionContext&) { return S_OK; });
  }
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  HRESULT Store(const CJuxValueArray& path, const CJuxValueArray& indices,
                MoskObjects::PathStoreModes modes = {}, ObjectId value = kC) {
    CJuxValue target = Object(kTarget);
    return MoskObjects::StoreInPropertyPath(transaction_, target, Objects({value}), path, indices,
                                            modes);
  }
  CJuxValue Read(ObjectId object, ObjectId attribute) const {
    return Object(object).GetAttribute(transaction_, Object(attribute));
  }
  void Write(ObjectId object, ObjectId attribute, const CJuxValue& list) {
    ASSERT_EQ(Object(object).SetAttribute(transaction_, Object(attribute), list), S_OK);
  }
  static std::vector<CJuxObject> Prepared() {
    std::vector<CJuxObject> targets;
    for (const auto& call : JuxLib::ActionRegistry::Get().GetCalls(JuxId_PrepareChange))
      targets.push_back(call.target);
    return targets;
  }
  static CJuxValueArray LineItems(const CJuxValue& lines) {
    CJuxValueArray items;
    const CJuxValueArray list =
        CJuxValueArray::FromValues(CJuxValueArray::GetData(lines), lines.GetValueCount());
    for (std::uint32_t i = 0; i < list.GetCount(); ++i)
      EXPECT_EQ(items.Append(CJuxAggregate::FromValue(list[i]).GetAttributeValue(Object(kItem), 0)),
                S_OK);
    return items;
  }

  CJuxTransaction transaction_{CJuxTransaction::kCreateNew};
};

TEST_F(PropertyPathStoreTest, TheLastAttributeTakesTheValuesByItsKindAndIndex) {
  struct Case {
    const char* what;
    ObjectId attribute;
    std::initializer_list<std::int64_t> indices;
    bool replace;
    std::initializer_list<ObjectId> expected;
  };
  const Case cases[] = {
      {"multiple, index 1: that value replaced", kRefs, {0, 1}, false, {kA, kC}},
      {"multiple, no index: appended", kRefs, {0}, false, {kA, kB, kC}},
      {"multiple, no index, replace: the whole value", kRefs, {0}, true, {kC}},
      {"multiple, index and replace: the value at the index", kRefs, {0, 0}, true, {kC, kB}},
      {"single, index 1: the value replaced all the same", kRef, {0, 1}, false, {kC}},
      {"single, no index: replaced", kRef, {0}, false, {kC}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(kTarget, kRefs, Objects({kA, kB}));
    Write(kTarget, kRef, Objects({kA}));
    ASSERT_EQ(Store(Path({{c.attribute}}), Integers(c.indices), {c.replace, false}), S_OK);
    EXPECT_EQ(CJuxValueArray::FromValues(CJuxValueArray::GetData(Read(kTarget, c.attribute)),
                                         Read(kTarget, c.attribute).GetValueCount()),
              Objects(c.expected));
  }
}

TEST_F(PropertyPathStoreTest, AMissingAggregateIsCreatedAndWrittenIntoTheTarget) {
  ASSERT_EQ(Store(Path({{kBox, kRef}}), Integers({0})), S_OK);
  const CJuxAggregate box = CJuxAggregate::FromValue(Read(kTarget, kBox));
  EXPECT_EQ(box.GetAttribute(Object(kRef)), Objects({kC}));
  EXPECT_EQ(Prepared(), std::vector<CJuxObject>{Object(kTarget)});
}

TEST_F(PropertyPathStoreTest, ASecondSegmentStoresInTheReferredObjectAndPreparesBoth) {
  Write(kTarget, kRef, Objects({kOther}));
  ASSERT_EQ(Store(Path({{kRef}, {kRefs}}), Integers({0, 0})), S_OK);
  EXPECT_EQ(Read(kOther, kRefs), Objects({kC}));
  EXPECT_EQ(Read(kTarget, kRef), Objects({kOther}));
  EXPECT_EQ(Prepared(), (std::vector<CJuxObject>{Object(kOther), Object(kTarget)}));
}

TEST_F(PropertyPathStoreTest, TwoSegmentsThroughALineChangeOnlyTheIndexedLine) {
  CJuxValueArray lines;
  ASSERT_EQ(lines.Append(Line(kA)), S_OK);
  ASSERT_EQ(lines.Append(Line(kB)), S_OK);
  Write(kTarget, kLines, lines);
  // The item of line 1, replaced; line 0 keeps its item.
  ASSERT_EQ(Store(Path({{kLines}, {kItem}}), Integers({0, 1, 0})), S_OK);
  EXPECT_EQ(LineItems(Read(kTarget, kLines)), Objects({kA, kC}));
}

TEST_F(PropertyPathStoreTest, NewLineModeInsertsAfterTheNamedLine) {
  struct Case {
    const char* what;
    bool replace;
    std::initializer_list<ObjectId> items;
    // The refs field of the new line: copied from line 1 or fresh.
    std::uint32_t new_line_refs;
  };
  const Case cases[] = {
      {"a copy of the current line", false, {kA, kB, kC, kA}, 1},
      {"a fresh line with replace", true, {kA, kB, kC, kA}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CJuxValueArray lines;
    for (ObjectId item : {kA, kB, kA}) {
      CJuxAggregate line = Line(item);
      ASSERT_EQ(line.SetAttribute(Object(kRefs), Objects({kB})), S_OK);
      ASSERT_EQ(lines.Append(line), S_OK);
    }
    Write(kTarget, kLines, lines);
    // Line 1 is current; the next-to-last entry 1 puts the new line at 2.
    ASSERT_EQ(Store(Path({{kLines}, {kItem}}), Integers({0, 1, 1, 0}), {c.replace, true}), S_OK);
    const CJuxValue stored = Read(kTarget, kLines);
    ASSERT_EQ(stored.GetValueCount(), 4u);
    EXPECT_EQ(LineItems(stored), Objects(c.items));
    const CJuxAggregate fresh = CJuxAggregate::FromValue(CJuxValueArray::GetData(stored)[2]);
    EXPECT_EQ(fresh.GetAttribute(Object(kRefs)).GetValueCount(), c.new_line_refs);
  }
}

TEST_F(PropertyPathStoreTest, NewLineModeWithTwoStepsBeforeWritesTheCurrentLine) {
  ASSERT_EQ(Store(Path({{kBox, kLines}, {kItem}}), Integers({0, 0, 0, 0}), {false, true}), S_OK);
  EXPECT_EQ(LineItems(CJuxAggregate::FromValue(Read(kTarget, kBox)).GetAttribute(Object(kLines))),
            Objects({kC}));
}

TEST_F(PropertyPathStoreTest, BadPathsAnswerTheirStatusAndChangeNothing) {
  struct Case {
    const char* what;
    CJuxValueArray path;
    CJuxValueArray indices;
    bool new_line;
    HRESULT expected;
  };
  CJuxValueArray lines;
  ASSERT_EQ(lines.Append(Line(kA)), S_OK);
  const Case cases[] = {
      {"a step without definition", Path({{kBox, 0}}), Integers({0}), false, OLE_E_BLANK},
      {"a segment without steps", Path({{kLines}, {}}), Integers({0, 0}), false, E_INVALIDARG},
      {"no segment", Path({}), Integers({0}), false, E_INVALIDARG},
      {"an index list shorter than the path", Path({{kLines}, {kItem}}), Integers({0}), false,
       E_INVALIDARG},
      {"a negative index", Path({{kLines}, {kItem}}), Integers({0, -1, 0}), false, E_INVALIDARG},
      {"new line with one index entry", Path({{kRefs}}), Integers({0}), true, E_INVALIDARG},
      {"new line after a line past the end", Path({{kLines}, {kItem}}), Integers({0, 0, 5, 0}),
       true, E_FAIL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(kTarget, kLines, lines);
    Write(kTarget, kBox, CJuxValue());
    EXPECT_EQ(Store(c.path, c.indices, {false, c.new_line}), c.expected);
    EXPECT_EQ(LineItems(Read(kTarget, kLines)), Objects({kA}));
    EXPECT_EQ(Read(kTarget, kBox).GetValueCount(), 0u);
  }
}

TEST_F(PropertyPathStoreTest, ThePathTestFindsALineStepAnywhere) {
  struct Case {
    const char* what;
    CJuxValueArray path;
    bool found;
  };
  const Case cases[] = {
      {"lines in the second segment", Path({{kRef}, {kLines, kItem}}), true},
      {"a single aggregate only", Path({{kBox, kRef}}), true},
      {"objects only", Path({{kRef}, {kRefs}}), false},
      {"no segment", Path({}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool found = !c.found;
    EXPECT_EQ(MoskObjects::PathHasAggregateStep(c.path, found), S_OK);
    EXPECT_EQ(found, c.found);
  }
}

}  // namespace
