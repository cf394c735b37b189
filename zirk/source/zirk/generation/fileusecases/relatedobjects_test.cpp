// Related objects and apply-to texts as the kernel asks for them (bound to
// libovtzirk.so).
#include "generation/fileusecases/relatedobjects.h"

#include "generation/testing/cardmodel.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/kernelerror.h"
#include "juxlib/testing/callaction.h"
#include "steps/testing/tracefile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace CardModel;
using JuxLib::CJuxAggregate;
using JuxLib::CJuxValueArray;
using JuxLib::Testing::Documents;

constexpr ObjectId kRelatedGet = MakeId(1001, 900631);
constexpr ObjectId kRelatedSet = MakeId(1001, 900632);
constexpr ObjectId kApplyToDisplay = MakeId(1001, 900633);
constexpr ObjectId kNode = MakeId(500, 8300);
constexpr ObjectId kLinks = MakeId(500, 8301);
constexpr ObjectId kPart = MakeId(500, 8302);
constexpr ObjectId kParts = MakeId(500, 8303);
constexpr ObjectId kSubParts = MakeId(500, 8304);
constexpr ObjectId kNodeGrant = MakeId(500, 8305);
constexpr ObjectId kA = MakeId(500, 8310);
constexpr ObjectId kB = MakeId(500, 8311);

// Cards 9200 on: the objects the nodes refer to.
ObjectId CardId(std::uint32_t n) { return MakeId(500, 9200 + n); }

// Builds a small graph of nodes and cards and binds the three use cases, so the tests reach them
// through the kernel's call; two tests use the collector directly to choose its start object or to
// call Collect alone.
class RelatedObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadCardModel());
    // The ids run from 9200 to 9206, so CardId(0) to CardId(6) name these cards, and they appear
    // in results as "card9200" and so on.
    ASSERT_EQ(
        MakeCards({{"c0"}, {"c1"}, {"c2"}, {"c3"}, {"c4"}, {"c5"}, {"c6"}}, 9200).GetValueCount(),
        7u);
    JuxLib::ModelBuilder b;
    b.SetEntry("nodes");
    b.Attribute(kLinks, "links", JuxLib::Meta::kObjectAttribute, JuxLib::Meta::Sys(40), true);
    // Part contains itself through this attribute, so the attribute has to name the type before
    // the type is defined; both go into the same commit.
    b.Attribute(kSubParts, "subparts", JuxLib::Meta::kAggregateAttribute, kPart, true);
    b.AggregateType(kPart, "Part", {kPeer, kSubParts});
    b.Attribute(kParts, "parts", JuxLib::Meta::kAggregateAttribute, kPart, true);
    // Deriving from the component-object class is what makes Collect follow a node at all. The
    // three attributes cover its three branches: object references, aggregates and the step text.
    b.Class(kNode, "Node", {JuxLib::Meta::kComponentObject}, {kLinks, kParts, JuxId_steptext});
    b.Grant(kNodeGrant, {Documents::kEditors}, {kNode}, {JuxLib::Meta::kRightRead});
    b.Object(kA, kNode, "nodea");
    b.Object(kB, kNode, "nodeb");
    // a -> a itself, b (a node) and card 0; b -> card 1; card 0 -> card 2.
    b.Set(kA, kLinks, ObjectList({kA, kB, CardId(0)}));
    b.Set(kB, kLinks, ObjectList({CardId(1)}));
    b.Set(CardId(0), kPeer, Object(CardId(2)));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    transaction_ = JuxLib::CJuxRuntime::GetThreadTransaction();
    JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
    actions.BindUseCase(kRelatedGet, "ovtzirk", "OVTZIRKAttrRelatedGet");
    actions.BindUseCase(kRelatedSet, "ovtzirk", "OVTZIRKAttrRelatedSet");
    actions.BindUseCase(kApplyToDisplay, "ovtzirk", "OVTZIRKAttrApplyToGetDisp");
  }
  // Drops the bindings so that they do not reach the next test.
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  static CJuxValue ObjectList(const std::vector<ObjectId>& ids) {
    return JuxLib::ModelBuilder::ObjectList(ids);
  }

  HRESULT Call(ObjectId on, ObjectId use_case, std::vector<CJuxValue>& arguments) {
    return JuxLib::Testing::CallWithArguments(Object(on), transaction_, Object(use_case),
                                              arguments);
  }

  // The related objects of `start` as labels or node names, in order.
  std::vector<std::string> Related(ObjectId start, const CJuxValue& excluded = {}) {
    // Position 0 is parameter 1, the attribute being computed, and position 1 receives the list.
    std::vector<CJuxValue> arguments{excluded, Text("unwritten")};
    // An ASSERT cannot be used in a function that returns a value, so a failed call is noted and
    // the names are still gathered.
    EXPECT_EQ(Call(start, kRelatedGet, arguments), S_OK);
    std::vector<std::string> names;
    for (std::uint32_t i = 0; i < arguments[1].GetValueCount(); ++i) {
      names.push_back(TextOf(JuxLib::CJuxObject::FromValue(CJuxValueArray::GetData(arguments[1])[i])
                                 .GetName(transaction_)));
    }
    return names;
  }

  JuxLib::CJuxTransaction transaction_;
};

// The order is part of the expectation: a's links come first, as stored, and card 0's peer follows
// once card 0 has its own turn.
TEST_F(RelatedObjectsTest, FollowsObjectsOfOtherClassesOnly) {
  // a itself is never listed; b (a node, like a) is listed but not
  // followed, so card 1 is missing; card 0 is followed to card 2.
  EXPECT_EQ(Related(kA), (std::vector<std::string>{"nodeb", "card9200", "card9202"}));
  // The attribute being computed is not followed.
  EXPECT_EQ(Related(kA, Object(kLinks)), (std::vector<std::string>{}));
}

TEST_F(RelatedObjectsTest, FindsObjectsInNestedAggregatesAndExpressionTexts) {
  CJuxAggregate inner = JuxLib::CJuxRuntime::CreateAggregate(Object(kPart));
  inner.SetAttribute(Object(kPeer), ObjectList({CardId(4)}));
  CJuxAggregate outer = JuxLib::CJuxRuntime::CreateAggregate(Object(kPart));
  outer.SetAttribute(Object(kPeer), ObjectList({CardId(3)}));
  outer.SetAttribute(Object(kSubParts), JuxLib::CJuxValueArray::FromAggregate(inner));
  JuxLib::ModelBuilder b;
  // Removes the link to card 1 from SetUp, so that only the parts and the text can supply objects.
  b.Set(kB, kLinks, ObjectList({}));
  b.Set(kB, kParts, JuxLib::CJuxValueArray::FromAggregate(outer));
  // An identifier, an address constant and a text naming an object.
  b.Set(kB, JuxId_steptext,
        Text("TEST@1.500:card9205 = JUX.1.500.1.9206 OR x = \"JUX.1.500.1.9201\" OR y = 'text'"));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  // The order shows the path taken: the outer part's peer (card 3), its nested part's peer (card
  // 4), then the objects of the text from left to right. The literal 'text' names no object and
  // adds nothing.
  EXPECT_EQ(Related(kB),
            (std::vector<std::string>{"card9203", "card9204", "card9205", "card9206", "card9201"}));
}

TEST_F(RelatedObjectsTest, TheSetterAnswersAnEmptyList) {
  std::vector<CJuxValue> arguments{CJuxValue(), Text("unwritten")};
  EXPECT_EQ(Call(kA, kRelatedSet, arguments), S_OK);
  EXPECT_EQ(arguments[1].GetValueCount(), 0u);
  // A blank value would also have no entries; this check tells an empty list from it.
  EXPECT_TRUE(arguments[1].IsArray());
}

TEST_F(RelatedObjectsTest, ARefusedRightsFilterAppendsNothing) {
  // Offered through a secret, which anna may not read: the filter refuses
  // what a's links found, and nothing is listed.
  JuxLib::ModelBuilder b;
  b.Class(MakeId(500, 8320), "Secret", {JuxLib::Meta::kComponentObject});
  b.Object(MakeId(500, 8321), MakeId(500, 8320), "secret");
  b.Role(MakeId(500, 8322), "auditors");
  // Only the auditors may read a secret, and the test does not run as one of them.
  b.Grant(MakeId(500, 8323), {MakeId(500, 8322)}, {MakeId(500, 8320)}, {JuxLib::Meta::kRightRead});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  // The secret is the start object only so that the filter is given it. Collect is called directly
  // because Run would begin with the secret's own attributes instead of a's.
  RelatedObjectsCollector collector(transaction_, Object(MakeId(500, 8321)), {});
  EXPECT_EQ(collector.Collect(Object(kA)), JuxLib::GetErrorCode(JuxLib::Meta::kErrNoReadAccess));
  // Node b and card 0 had been found by then, so the empty result shows that nothing is appended
  // ahead of the filter.
  EXPECT_EQ(collector.GetResult().GetCount(), 0u);
}

TEST_F(RelatedObjectsTest, ABaseClassChainComingBackToItsStartEndsTheWalk) {
  // Loop's first base is Back, whose first base is Loop again; each class
  // is read once, so card 5 (Loop's) and card 6 (Back's) are found once.
  constexpr ObjectId kLoop = MakeId(500, 8330);
  constexpr ObjectId kBack = MakeId(500, 8331);
  constexpr ObjectId kLooped = MakeId(500, 8332);
  constexpr ObjectId kBackLinks = MakeId(500, 8333);
  JuxLib::ModelBuilder b;
  b.Attribute(kBackLinks, "backlinks", JuxLib::Meta::kObjectAttribute, JuxLib::Meta::Sys(40), true);
  // The second base makes Loop a component class, without which Collect would return at once. The
  // walk itself goes on to Back, the first base.
  b.Class(kLoop, "Loop", {kBack, JuxLib::Meta::kComponentObject}, {kLinks});
  b.Class(kBack, "Back", {kLoop}, {kBackLinks});
  b.Grant(MakeId(500, 8334), {Documents::kEditors}, {kLoop}, {JuxLib::Meta::kRightRead});
  b.Object(kLooped, kLoop, "looped");
  b.Set(kLooped, kLinks, ObjectList({CardId(5)}));
  b.Set(kLooped, kBackLinks, ObjectList({CardId(6)}));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  // Has to exist before Collect runs in order to catch the line it traces.
  TraceFile trace("relatedobjects.log");
  RelatedObjectsCollector collector(transaction_, Object(kLooped), {});
  // Collect reads Loop, then Back, then meets Loop again and stops. The repeated class is no
  // failure, so the status is still S_OK.
  ASSERT_EQ(collector.Collect(Object(kLooped)), S_OK);
  std::vector<std::string> names;
  for (std::uint32_t i = 0; i < collector.GetResult().GetCount(); ++i) {
    names.push_back(
        TextOf(JuxLib::CJuxObject::FromValue(collector.GetResult()[i]).GetName(transaction_)));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"card9205", "card9206"}));
  const std::vector<std::string> lines = trace.Lines();
  // The walk ends at the first repetition, so there is one line, and it names Loop, the class met
  // twice, rather than Back.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], ::testing::HasSubstr("Collect: the base classes of " +
                                             TextOf(Object(kLooped).GetAddress()) + " repeat at " +
                                             TextOf(Object(kLoop).GetAddress())));
}

TEST_F(RelatedObjectsTest, ApplyToListsShowTheirFirstEntry) {
  // Builds one apply-to entry and leaves out each attribute whose argument is blank or null, so
  // the cases can cover every part on its own.
  const auto entry = [](const CJuxValue& object, const char* name, const char* branch) {
    CJuxAggregate aggregate = JuxLib::CJuxRuntime::CreateAggregate(Object(MakeId(1001, 32448)));
    if (JuxLib::HasValue(object)) {
      aggregate.SetAttribute(Object(JuxId_targetobjects),
                             JuxLib::CJuxValueArray::FromObject(object));
    }
    if (name != nullptr) aggregate.SetAttributeValue(Object(JuxId_stepname), Text(name));
    if (branch != nullptr) aggregate.SetAttributeValue(Object(JuxId_templatebranch), Text(branch));
    return CJuxValue(aggregate);
  };
  const std::string reference = TextOf(Object(CardId(0)).GetReference(false));
  // The first row has three entries, yet only the first one's reference and name appear, followed
  // by the count of all three. The second has a branch alone, the third all parts at once, and the
  // last an empty list.
  const struct {
    std::vector<CJuxValue> entries;
    std::string expected;
  } cases[] = {
      {{entry(Object(CardId(0)), "open", nullptr), entry({}, "x", "y"),
        entry({}, nullptr, nullptr)},
       reference + "!open, ... [3]"},
      {{entry({}, nullptr, "main")}, "{main}"},
      {{entry(Object(CardId(0)), "a", "b")}, reference + "!a{b}"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    CJuxValueArray entries;
    for (const CJuxValue& e : c.entries) entries.Append(e);
    // The entries are parameter 3 and the text comes back in parameter 2.
    std::vector<CJuxValue> arguments{Object(kA), Text("unwritten"), entries};
    EXPECT_EQ(Call(kA, kApplyToDisplay, arguments), S_OK);
    EXPECT_EQ(TextOf(arguments[1].Scalar()), c.expected);
    // The text comparison alone would not tell a blank value from an empty string, so blankness is
    // checked separately.
    if (c.expected.empty()) {
      EXPECT_FALSE(JuxLib::HasValue(arguments[1])) << "blank";
    }
  }
}

}  // namespace
