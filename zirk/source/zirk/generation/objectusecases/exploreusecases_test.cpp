// The explore-node and form-page use cases as the kernel calls them: bound
// to the engine library itself (libovtzirk.so), over a small shelf model
// whose explore view shows two attributes and a form page that lists a
// text and a list.
#include "forms/testing/shelfmodel.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/testing/callaction.h"
#include "juxlib/valueconvert.h"
#include "viewtree/testing/historymodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;
namespace Meta = JuxLib::Meta;

constexpr ObjectId kExploreNode = MakeId(1001, 900641);
constexpr ObjectId kFormPageAttributes = MakeId(1001, 900642);

class ExploreUseCasesTest : public HistoryTest, public ShelfModel {
 protected:
  static constexpr ObjectId kExplorer = MakeId(500, 7788);
  static constexpr ObjectId kForm = MakeId(500, 7789);

  void SetUp() override {
    HistoryTest::SetUp();
    JuxLib::ModelBuilder b;
    b.SetEntry("explore use cases");
    ShelfModel::Build(b);
    b.AddClassAttributes(Meta::kComponentObject, {JuxId_itemdefinitions});
    b.AddClassAttributes(JuxId_FormPage, {JuxId_formentries});
    b.Object(kExplorer, Meta::kComponentObject, "explorer");
    b.Object(kForm, JuxId_FormPage, "shelfform");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // What names the attributes once they are there.
    JuxLib::ModelBuilder views;
    views.SetEntry("explore use case views");
    views.Set(kExplorer, JuxId_itemdefinitions, ItemDefinitions({kBooks, kBoxes}));
    views.Set(kForm, JuxId_formentries, FormEntries({kLabel, kBooks}));
    ASSERT_TRUE(views.Commit()) << views.GetError();
    JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
    actions.BindUseCase(kExploreNode, "ovtzirk", "OVTZIRKExploreNode");
    actions.BindUseCase(kFormPageAttributes, "ovtzirk", "OVTZIRKGetFormPageAttributes");
  }
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // An item definition per attribute.
  static CJuxValue ItemDefinitions(std::initializer_list<ObjectId> attributes) {
    CJuxValueArray definitions;
    for (const ObjectId attribute : attributes) {
      CJuxAggregate element = CJuxAggregate::Create(Object(JuxId_pathelements));
      element.SetAttribute(*JuxRef_pathattribute(), List({Object(attribute)}));
      CJuxAggregate definition = CJuxAggregate::Create(Object(JuxId_itemdefinitions));
      definition.SetAttribute(*JuxRef_pathelements(), List({element}));
      definitions.Append(definition);
    }
    return definitions;
  }
  // A form entry per attribute.
  static CJuxValue FormEntries(std::initializer_list<ObjectId> attributes) {
    CJuxValueArray entries;
    for (const ObjectId attribute : attributes) {
      CJuxAggregate entry = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_FilterListParameter());
      entry.SetAttributeValue(*JuxRef_entryobject(), Object(attribute), 0);
      entries.Append(entry);
    }
    return entries;
  }

  static std::string NameOf(const CJuxValue& value) {
    return TextOf(CJuxObject::FromValue(value).GetName(JuxLib::CJuxTransaction()));
  }
  // Group entries as "<sx>[<ox>@<ix> ...]", object entries as "<ox>@<ix>".
  static std::string Describe(const CJuxValue& entries) {
    std::string text;
    for (std::uint32_t i = 0; i < entries.GetValueCount(); ++i) {
      const CJuxDictionary entry = CJuxDictionary::FromValue(JuxLib::GetListElement(entries, i));
      if (!text.empty()) text += " ";
      const std::string ix = std::to_string(entry.GetEntryValue("ix").ToInteger());
      if (entry.TestEntry("ox")) {
        text += NameOf(entry.GetEntryValue("ox")) + "@" + ix;
      } else {
        text += TextOf(entry.GetEntryValue("sx")) + "@" + ix + "[" +
                Describe(entry.GetEntry("cx")) + "]";
      }
    }
    return text;
  }
};

TEST_F(ExploreUseCasesTest, ExploringANodeAnswersTheExploreViewsItemsWithTheirObjects) {
  std::vector<CJuxValue> arguments(10);
  arguments[0] = JuxLib::CJuxInterface::FromPointer(control_->AsUnknown());
  arguments[2] = Object(kShelf);
  arguments[3] = Text("unwritten");
  arguments[9] = Text("unwritten");
  ASSERT_EQ(JuxLib::Testing::CallWithArguments(Object(kExplorer), context_.transaction,
                                               Object(kExploreNode), arguments),
            S_OK);
  EXPECT_EQ(Describe(arguments[3]), "books@0[alpha@0 beta@1 Gamma@2] boxes@1[Gamma@0]")
      << "compound objects only, by name";
  EXPECT_NE(TextOf(arguments[9]), "unwritten") << "no list settings: a blank tree object";

  arguments[4] = JuxLib::CJuxBoolean::FromBool(false);
  arguments[5] = JuxLib::CJuxEnum::FromInt64(2);
  ASSERT_EQ(JuxLib::Testing::CallWithArguments(Object(kExplorer), context_.transaction,
                                               Object(kExploreNode), arguments),
            S_OK);
  EXPECT_EQ(Describe(arguments[3]), "books@0[loose@0 Gamma@1 beta@2 alpha@3] boxes@1[Gamma@0 @1]");
}

TEST_F(ExploreUseCasesTest, AGivenFormAnswersItsPageRecord) {
  std::vector<CJuxValue> arguments(14);
  arguments[6] = Object(kForm);
  ASSERT_EQ(JuxLib::Testing::CallWithArguments(Object(kShelf), context_.transaction,
                                               Object(kFormPageAttributes), arguments),
            S_OK);
  ASSERT_EQ(arguments[0].GetValueCount(), 1u);
  const CJuxValue entries = CJuxAggregate::FromValue(JuxLib::GetListElement(arguments[0], 0))
                                .GetAttribute(*JuxRef_formentries());
  std::vector<std::string> shown;
  for (std::uint32_t i = 0; i < entries.GetValueCount(); ++i) {
    shown.push_back(NameOf(AggregateGetObject_entryobject(
        CJuxAggregate::FromValue(JuxLib::GetListElement(entries, i)))));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"label", "books"}));
}

}  // namespace
