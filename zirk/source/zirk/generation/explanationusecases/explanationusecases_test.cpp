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

// The object's class has an explore form whose two page forms list views:
// open, closed (it refuses drops), an owner that is no view, open again;
// and an embedded form object standing for the embedded view.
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
  static constexpr ObjectId kExploreForm = MakeId(500, 7669);
  static constexpr ObjectId kPageForm = MakeId(500, 7670);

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
    b.Object(kExploreForm, JuxId_ViewDefinition, "exploretree");
    b.AddClassAttributes(JuxId_FormPage, {JuxId_formentries});
    for (int n = 0; n < 2; ++n) {
      b.Object(kPageForm + n, JuxId_FormPage, "droppage" + std::to_string(n));
    }
    b.Set(kExploreForm, JuxId_pageforms, List({Object(kPageForm), Object(kPageForm + 1)}));
    b.Grant(kViewGrant, {Documents::kEditors},
            {kViewClass, JuxId_EmbeddedFormObject, JuxId_FormPage, JuxId_ViewDefinition},
            {JuxLib::Meta::kRightRead, JuxId_AccessViewEntry});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // The entries' type is made by the commit above.
    JuxLib::ModelBuilder entries;
    entries.SetEntry("drop target entries");
    entries.Set(kPageForm, JuxId_formentries,
                Elements({kOpenView, kClosedView, kOwner, kOpenView}));
    entries.Set(kPageForm + 1, JuxId_formentries, Elements({kEmbedding}));
    ASSERT_TRUE(entries.Commit()) << entries.GetError();
  }

  // The kernel's form lookup answers the explore form for the object's
  // class, when `answer`; each lookup's arguments and object are kept.
  void ScriptForms(bool answer) {
    JuxLib::ActionRegistry::Get().Script(
        JuxId_DetermineForm, [this, answer](JuxLib::ActionContext& call) {
          const CJuxValue arguments = JuxLib::GetParameter(call.method, 2);
          std::string asked;
          for (std::uint32_t i = 0; i < arguments.GetValueCount(); ++i) {
            asked += TextOf(JuxLib::GetListElement(arguments, i)) + " ";
          }
          const JuxLib::CJuxObject object =
              JuxLib::CJuxObject::FromValue(JuxLib::GetParameterValue(call.method, 4));
          lookups_.push_back(asked + JuxLib::CJuxString::ToString(object.GetReference(false)));
          if (!answer || object.GetID() != kThingClass) return S_OK;
          return JuxLib::SetParameter(call.method, 5, JuxLib::CJuxObject(), Object(kExploreForm));
        });
  }

  static CJuxValue Elements(std::initializer_list<ObjectId> shown) {
    JuxLib::CJuxValueArray elements;
    for (const ObjectId id : shown) {
      CJuxAggregate element = CJuxAggregate::Create(Object(kElementType));
      element.SetAttributeValue(Object(JuxId_entryobject), Object(id));
      elements.Append(element);
    }
    return elements;
  }
  static CJuxValue Page(std::initializer_list<ObjectId> shown) {
    CJuxAggregate page = CJuxAggregate::Create(Object(kPageType));
    page.SetAttribute(Object(JuxId_formentries), Elements(shown));
    return page;
  }
  static std::vector<ObjectId> Ids(const CJuxValue& list) {
    std::vector<ObjectId> ids;
    for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
      ids.push_back(JuxLib::CJuxObject::FromValue(JuxLib::GetListElement(list, i)).GetID());
    }
    return ids;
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

  std::vector<std::string> lookups_;
};

TEST_F(DropTargetsTest, TheViewsOfThePageRecordsThatTakeDropsAreListedOnce) {
  JuxLib::CJuxValueArray views;
  ASSERT_EQ(
      DropTargetViews(context_.transaction,
                      List({Page({kOpenView, kClosedView, kOwner, kOpenView}), Page({kEmbedding})}),
                      views),
      S_OK);
  EXPECT_EQ(Ids(views), (std::vector<ObjectId>{kOpenView, kEmbeddedView}));
}

TEST_F(DropTargetsTest, TheUseCaseReadsTheRecordsOfTheClasssExploreTreeForms) {
  ScriptForms(false);
  EXPECT_TRUE(DropTargets().empty()) << "the class has no explore-tree form";
  ASSERT_FALSE(lookups_.empty());
  EXPECT_EQ(lookups_.front(), "DIVEREV@1.1:ExploreTree DIVEREV@1.1:ExploreObject TEST:Thing")
      << "the class's forms, an explore tree's arguments";

  lookups_.clear();
  ScriptForms(true);
  EXPECT_EQ(DropTargets(), (std::vector<ObjectId>{kOpenView, kEmbeddedView}))
      << "the views the page forms list, once each, that take drops";
  EXPECT_EQ(lookups_.size(), 1u) << "the explore form ends the walk up the class chain";
}

}  // namespace
