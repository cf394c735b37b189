// The explanation and drop-target use cases as the kernel calls them.
#include "generation/explanationusecases/explanationusecases.h"

#include "juxlib/testing/callaction.h"
#include "viewtree/testing/explanationmodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;

constexpr ObjectId kGetExplanation = MakeId(1001, 900631);
constexpr ObjectId kGetDropTargets = MakeId(1001, 900632);

class ExplanationUseCasesTest : public ExplanationTest {
 protected:
  void SetUp() override {
    ExplanationTest::SetUp();
    JuxLib::ActionRegistry::Get().BindUseCase(kGetExplanation, "ovtzirk", "OVTZIRKGetExplanation");
    JuxLib::ActionRegistry::Get().BindUseCase(kGetDropTargets, "ovtzirk", "OVTZIRKGetDropTargets");
  }

  HRESULT Call(ObjectId use_case, std::vector<CJuxValue>& arguments) {
    return JuxLib::Testing::CallWithArguments(Object(kThing), context_.transaction,
                                              Object(use_case), arguments);
  }
  // The explanation of the object named by `parameter`; "(blank)" for none.
  std::string Explain(const std::string& parameter) {
    std::vector<CJuxValue> arguments = {Text(parameter.c_str()), Text("unwritten")};
    EXPECT_EQ(Call(kGetExplanation, arguments), S_OK) << parameter;
    return JuxLib::HasValue(arguments[1]) ? TextOf(arguments[1]) : "(blank)";
  }
  static std::string AddressOf(ObjectId id) {
    return std::string(Object(id).GetAddress().GetChars());
  }
};

TEST_F(ExplanationUseCasesTest, TheTextsOfTheObjectsExplanationsRunTogether) {
  Write(kThing, JuxId_branchhints,
        List({Definition({4}, kWiki, "Mind the gap."), Definition({1}, kManual, "A thing. ")}));
  const struct {
    std::string parameter;
    const char* expected;
  } cases[] = {
      {AddressOf(kThing), "A thing. Mind the gap."},
      {AddressOf(kThing) + ";JUX.1.500.1.7610;more", "A thing. Mind the gap."},
      {";" + AddressOf(kThing), "(blank)"},
      {"", "(blank)"},
      {AddressOf(kFallback), "(blank)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Explain(c.parameter), c.expected) << c.parameter;

  Write(JuxId_DefaultWebConfiguration, JuxId_helproot, JuxLib::CJuxValueArray());
  EXPECT_EQ(Explain(AddressOf(kThing)), "(blank)") << "no help configuration";
}

class DropTargetsTest : public ExplanationUseCasesTest {
 protected:
  static constexpr ObjectId kViewClass = MakeId(500, 7660);
  static constexpr ObjectId kPageType = MakeId(500, 7661);
  static constexpr ObjectId kElementType = MakeId(500, 7662);
  static constexpr ObjectId kOpenView = MakeId(500, 7663);
  static constexpr ObjectId kClosedView = MakeId(500, 7664);
  static constexpr ObjectId kEmbeddedView = MakeId(500, 7665);
  static constexpr ObjectId kEmbedding = MakeId(500, 7666);
  static constexpr ObjectId kViewGrant = MakeId(500, 7667);
  static constexpr ObjectId kExploreTree = MakeId(500, 7669);

  void SetUp() override {
    ExplanationUseCasesTest::SetUp();
    JuxLib::ModelBuilder b;
    b.SetEntry("drop targets");
    b.Class(kViewClass, "DropView", {JuxId_ViewDefinition},
            {JuxId_attrownmode, JuxId_attrmodechange, JuxId_attrmodeselect, JuxId_attrmodecreate});
    b.AggregateType(kElementType, "FormElement", {JuxId_entryobject});
    b.AggregateType(kPageType, "FormPageEntry", {JuxId_formentries});
    b.Object(kOpenView, kViewClass, "open");
    b.Object(kClosedView, kViewClass, "closed");
    b.Set(kClosedView, JuxId_attrownmode, JuxLib::CJuxBoolean::FromBool(true));
    b.Object(kEmbeddedView, kViewClass, "embedded");
    b.Object(kEmbedding, JuxId_EmbeddedFormObject, "embedding");
    b.Set(kEmbedding, JuxId_embeddedobject, List({Object(kEmbeddedView)}));
    b.Grant(kViewGrant, {Documents::kEditors}, {kViewClass, JuxId_EmbeddedFormObject},
            {JuxLib::Meta::kRightRead});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::ActionRegistry::Get().Script(
        JuxId_GetFormPageAttributes, [this](JuxLib::ActionContext& call) {
          forms_.push_back(JuxLib::GetParameterValue(call.method, 3));
          const CJuxValue pages =
              List({Page({kOpenView, kClosedView, kOwner, kOpenView}), Page({kEmbedding})});
          return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(), pages);
        });
  }

  static CJuxValue Page(std::initializer_list<ObjectId> shown) {
    JuxLib::CJuxValueArray elements;
    for (const ObjectId id : shown) {
      CJuxAggregate element = CJuxAggregate::Create(Object(kElementType));
      element.SetAttributeValue(Object(JuxId_entryobject), Object(id));
      elements.Append(element);
    }
    CJuxAggregate page = CJuxAggregate::Create(Object(kPageType));
    page.SetAttribute(Object(JuxId_formentries), elements);
    return page;
  }
  std::vector<ObjectId> DropTargets() {
    std::vector<CJuxValue> arguments = {Text("unwritten")};
    EXPECT_EQ(Call(kGetDropTargets, arguments), S_OK);
    std::vector<ObjectId> ids;
    for (std::uint32_t i = 0; i < arguments[0].GetValueCount(); ++i) {
      ids.push_back(JuxLib::CJuxObject::FromValue(JuxLib::GetListElement(arguments[0], i)).GetID());
    }
    return ids;
  }

  std::vector<CJuxValue> forms_;
};

TEST_F(DropTargetsTest, TheExploreTreesViewsThatTakeDropsAreListedOnce) {
  EXPECT_TRUE(DropTargets().empty()) << "without the explore-tree form";
  EXPECT_TRUE(forms_.empty());

  JuxLib::ModelBuilder b;
  // The form belongs to the engine model's form component.
  const JuxLib::CJuxObject forms = JuxLib::CJuxRuntime::GetSoftwareComponent("DIVEREV@1.1", true);
  ASSERT_TRUE(JuxLib::HasValue(forms));
  b.Object(kExploreTree, Documents::kFolder, "ExploreTree");
  b.Set(kExploreTree, JuxLib::Meta::kObjComponent, List({forms}));
  b.Names(JuxLib::ObjectKey{kExploreTree, 0}, {{Documents::kEnglish, "Explore tree"}});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  EXPECT_EQ(DropTargets(), (std::vector<ObjectId>{kOpenView, kEmbeddedView}));
  ASSERT_EQ(forms_.size(), 1u);
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(forms_[0]).GetID(), kExploreTree);

  JuxLib::ActionRegistry::Get().Script(JuxId_GetFormPageAttributes,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  EXPECT_TRUE(DropTargets().empty()) << "a failed page computation";
}

}  // namespace
