/*
 * Checks how CreateInplaceEditItem picks a form for a cell, reuses the items it made and loads
 * their rules. The fixture commits two aggregate types and two form pages, and Answer scripts the
 * GetFormPageAttributes action to return pages built from them. Create works on one container and
 * one source item per test, so a later call in a test meets the children left by an earlier one.
 * An answer must be scripted before the Create call that is to see it.
 */
#include "viewtree/inplace/inplaceedititem.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "language/expressions/parsedexpression.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itemstate.h"
#include "viewtree/testing/viewtreetest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::Testing::Documents;

constexpr JuxLib::ObjectId kPageType = JuxLib::MakeId(500, 7601);
constexpr JuxLib::ObjectId kEntryType = JuxLib::MakeId(500, 7602);
constexpr JuxLib::ObjectId kReadForm = JuxLib::MakeId(500, 7603);
constexpr JuxLib::ObjectId kEditForm = JuxLib::MakeId(500, 7604);

// A form page of the model's answer: its form and its entries, each an
// attribute and whether it is changeable there.
struct PageSpec {
  JuxLib::ObjectId form;
  std::vector<std::pair<JuxLib::ObjectId, bool>> entries;
};

class InplaceEditItemTest : public ViewTreeTest {
 protected:
  // The aggregate types must be committed before Create is called, since the scripted action makes
  // instances of them. A failed ASSERT here keeps the test body from running, so no test works on
  // half a model.
  void SetUp() override {
    ViewTreeTest::SetUp();
    LoadEngineModel();
    JuxLib::ModelBuilder b;
    b.SetEntry("form pages");
    b.AggregateType(kEntryType, "formentry", {JuxId_entryobject, JuxId_fieldchangeable});
    b.AggregateType(kPageType, "formpage", {JuxId_formentries, JuxId_pageform});
    b.Object(kReadForm, JuxId_FormPage, "readform");
    b.Object(kEditForm, JuxId_FormPage, "editform");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    context_.object = Object(Documents::kLetterObject);
    source_.attribute_path.definitions.Append(Object(Documents::kTitle));
    Answer({});
  }
  // The registry is shared through Get(), so without the reset a script and the calls counted by
  // Asked would leak into the next test.
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // The model answers these form pages.
  void Answer(std::vector<PageSpec> pages) {
    // The lambda keeps its own copy of `pages`, because it runs later, inside Create, when the
    // parameter is gone.
    JuxLib::ActionRegistry::Get().Script(
        JuxId_GetFormPageAttributes, [pages](JuxLib::ActionContext& call) {
          CJuxValueArray list;
          for (const PageSpec& spec : pages) {
            CJuxAggregate page = CJuxAggregate::Create(Object(kPageType));
            CJuxValueArray entries;
            for (const auto& [attribute, changeable] : spec.entries) {
              CJuxAggregate entry = CJuxAggregate::Create(Object(kEntryType));
              EXPECT_EQ(entry.SetAttributeValue(Object(JuxId_entryobject), Object(attribute)),
                        S_OK);
              EXPECT_EQ(entry.SetAttributeValue(Object(JuxId_fieldchangeable),
                                                JuxLib::CJuxBoolean::FromBool(changeable)),
                        S_OK);
              entries.Append(entry);
            }
            EXPECT_EQ(page.SetAttribute(Object(JuxId_formentries), entries), S_OK);
            EXPECT_EQ(page.SetAttributeValue(Object(JuxId_pageform), Object(spec.form)), S_OK);
            list.Append(page);
          }
          return JuxLib::SetParameter(call.method, 1, CJuxObject(), list);
        });
  }

  // Clears both flags first, so a true seen afterwards was set by this very call. `form` is passed
  // on as it stands and keeps what an earlier call wrote unless the callee changes it.
  Item* Create(bool& found, bool& known, CJuxObject& form) {
    found = known = false;
    return CreateInplaceEditItem(container_, context_, source_, Object(Documents::kTitle), form,
                                 found, known);
  }
  static std::size_t Asked() {
    return JuxLib::ActionRegistry::Get().GetCalls(JuxId_GetFormPageAttributes).size();
  }

  Item container_{0, 0};
  Item source_{Item::kColumnKind, 0};
};

TEST_F(InplaceEditItemTest, AChangeableEntryGivesTheEditFormAnotherTheKnownForm) {
  // Page one lists the title as unchangeable, which only makes the read form known; its changeable
  // owner entry must not count for the title. Page two has the changeable title and gives the item
  // its form. Page three would turn the item's form into the read form if the walk went on.
  Answer({{kReadForm, {{Documents::kOwner, true}, {Documents::kTitle, false}}},
          {kEditForm, {{Documents::kTitle, true}}},
          {kReadForm, {{Documents::kTitle, true}}}});
  bool found = false;
  bool known = false;
  CJuxObject form;
  Item* item = Create(found, known, form);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(found);
  EXPECT_TRUE(known);
  EXPECT_EQ(form, Object(kReadForm));
  EXPECT_EQ(item->inplace_form, Object(kEditForm)) << "the walk stops at the changeable entry";
  EXPECT_EQ(item->construction_kind, Item::kEditKind);
  EXPECT_EQ(container_.children.GetCount(), 1u);
  const auto calls = JuxLib::ActionRegistry::Get().GetCalls(JuxId_GetFormPageAttributes);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].target, context_.object);
  EXPECT_EQ(calls[0].arguments.size(), 14u);
}

TEST_F(InplaceEditItemTest, AnItemIsReusedWhileItsFormIsCurrentAndReplacedAfter) {
  Answer({{kEditForm, {{Documents::kTitle, true}}}});
  bool found = false;
  bool known = false;
  CJuxObject form;
  Item* first = Create(found, known, form);
  // Switched off by hand so that the check below proves the second call switches the reused item
  // on again.
  first->active = false;
  EXPECT_EQ(Create(found, known, form), first);
  EXPECT_TRUE(found && known && first->active);
  EXPECT_EQ(Asked(), 1u) << "a reused item asks the model nothing";

  // Deleting the form page outdates the item that holds it. The count of one child afterwards
  // tells a replacement from a second item appended beside the old one.
  JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  ASSERT_EQ(transaction.DeleteObject(Object(kEditForm)), S_OK);
  ASSERT_EQ(transaction.Commit(), S_OK);
  Answer({{kReadForm, {{Documents::kTitle, true}}}});
  Item* second = Create(found, known, form);
  EXPECT_EQ(second->inplace_form, Object(kReadForm)) << "the outdated item is replaced";
  EXPECT_EQ(container_.children.GetCount(), 1u);
  EXPECT_EQ(container_.children.GetHead()->element, second);
}

TEST_F(InplaceEditItemTest, AnItemWithoutFormIsReusedAndOtherPathsGetTheirOwn) {
  // The only page lists the owner and not the title, so neither flag is set and the item has no
  // form. It is still kept and reused.
  Answer({{kReadForm, {{Documents::kOwner, true}}}});
  bool found = true;
  bool known = true;
  CJuxObject form;
  Item* first = Create(found, known, form);
  EXPECT_FALSE(found);
  EXPECT_FALSE(known);
  EXPECT_FALSE(JuxLib::HasValue(form));
  EXPECT_FALSE(JuxLib::HasValue(first->inplace_form));
  EXPECT_EQ(Create(found, known, form), first);

  // The path grows from title to title and pages. Since items are told apart by path, the same
  // attribute now gets a second child.
  source_.attribute_path.definitions.Append(Object(Documents::kPages));
  Item* other = Create(found, known, form);
  EXPECT_NE(other, first);
  EXPECT_EQ(container_.children.GetCount(), 2u);
  Item plain{0, 0};
  plain.attribute_path.definitions = source_.attribute_path.definitions;
  EXPECT_EQ(Create(found, known, form), other) << "only items of kind 2 are edit items";
}

// The attribute's nine rules, each the text naming its slot, land in the
// slots the edit item reads them from; a changeable rule that says no makes
// the cell unchangeable.
TEST_F(InplaceEditItemTest, TheEditItemCarriesTheRulesOfItsAttribute) {
  const struct {
    JuxLib::ObjectId attribute;
    const char* text;
  } rules[] = {
      {JuxId_cellchangeablerule, "FALSE"},
      {JuxId_changeexpression, "'branch'"},
      {JuxId_cellrule3, "'3'"},
      {JuxId_cellrule4, "'4'"},
      {JuxId_cellrule5, "'5'"},
      {JuxId_cellvisiblerule, "'visible'"},
      {JuxId_cellrule6, "'6'"},
      {JuxId_controlstyle, "'7'"},
      {JuxId_controloptions, "'value'"},
  };
  JuxLib::ModelBuilder b;
  std::vector<JuxLib::ObjectId> attributes;
  for (const auto& rule : rules) attributes.push_back(rule.attribute);
  // The title is itself an attribute definition, so that class must have the rule attributes
  // before the title can hold values for them.
  b.AddClassAttributes(JuxLib::Meta::kAttributeDefinition, attributes);
  for (const auto& rule : rules) {
    b.Set(Documents::kTitle, rule.attribute, CJuxValueArray::FromString(Text(rule.text)));
  }
  ASSERT_TRUE(b.Commit()) << b.GetError();
  Answer({{kEditForm, {{Documents::kTitle, true}}}});
  context_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
  bool found = false;
  bool known = false;
  CJuxObject form;
  Item* item = Create(found, known, form);
  ASSERT_TRUE(found);

  // An unparsed slot yields a text of its own, so a rule that was not loaded shows up as a
  // mismatch in the list. The changeable rule evaluates to a boolean, which is reported by its
  // type.
  const auto text_of = [this](const JuxLib::CJuxExpression& expression) {
    if (!IsParsed(expression)) return std::string("(unparsed)");
    const CJuxValue value = expression.Evaluate(context_.transaction, CJuxValue(), CJuxValue(), 0,
                                                context_.object, CJuxValue());
    return value.Scalar().GetTag() == JuxLib::JuxTag::kBoolean ? std::string("boolean")
                                                               : TextOf(value.Scalar());
  };
  // Listed by slot and not in the order of `rules`, with texts that differ, so a rule in the wrong
  // slot changes the list. For example '6' comes seventh among the rules and must be read from
  // slot 6.
  const std::vector<std::string> slots = {text_of(item->expressions[Item::kVisible]),
                                          text_of(item->expressions[Item::kChangeable]),
                                          text_of(item->expressions[3]),
                                          text_of(item->expressions[4]),
                                          text_of(item->expressions[5]),
                                          text_of(item->expressions[6]),
                                          text_of(item->expressions[7]),
                                          text_of(item->expressions[Item::kValueSetting]),
                                          text_of(item->branch_expression)};
  EXPECT_EQ(slots, (std::vector<std::string>{"visible", "boolean", "3", "4", "5", "6", "7", "value",
                                             "branch"}));

  BooleanItemState changeable;
  // `has_result` tells a rule that said no from a missing rule; the false result alone would not.
  ASSERT_EQ(EvaluateItemChangeable(changeable, context_, *item, false, true, CJuxValue()), S_OK);
  EXPECT_TRUE(changeable.has_result);
  EXPECT_FALSE(changeable.expression_result) << "the model's rule makes the cell unchangeable";
}

}  // namespace
