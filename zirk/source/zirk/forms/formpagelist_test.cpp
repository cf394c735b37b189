// The page records the form-page lists collect: which attributes the pages
// may place, where the object-information walk would start, and a given
// form laid out alone.
#include "forms/formpagelist.h"

#include "forms/layout/testing/formlayouttest.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/guards/stampedguards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;
using Strings = std::vector<std::string>;

// The form under test has one entry for kTitle and one for kAmount. The view owner lists only the
// title and the shown object's class only the amount, so the entry that survives tells which
// source restricted the page.
class FormPageListTest : public FormLayoutTest {
 protected:
  static constexpr ObjectId kShownClass = MakeId(2410, 80);
  static constexpr ObjectId kShown = MakeId(2410, 81);
  static constexpr ObjectId kPlainOwner = MakeId(2410, 82);
  static constexpr ObjectId kViewOwner = MakeId(2410, 83);
  static constexpr ObjectId kClassOwner = MakeId(2410, 84);

  void SetUp() override {
    // The base set-up comes first, because the steps below use its transaction and forms.
    FormLayoutTest::SetUp();
    JuxLib::ModelBuilder b;
    b.SetEntry("formpagelist");
    b.AddClassAttributes(JuxId_FormPage, {JuxId_formentries});
    b.AddClassAttributes(JuxLib::Meta::kObjectClass, {JuxId_viewattributes});
    b.Class(kShownClass, "Shown", {JuxLib::Meta::kObject});
    b.Object(kShown, kShownClass, "shown");
    b.Object(kPlainOwner, JuxLib::Meta::kObject, "plain");
    b.Object(kViewOwner, JuxId_ViewDefinition, "viewowner");
    b.Object(kClassOwner, JuxId_HeldPagesObject, "classowner");
    b.Set(kViewOwner, JuxId_viewattributes, JuxLib::ModelBuilder::ObjectList({kTitle}));
    b.Set(kShownClass, JuxId_viewattributes, JuxLib::ModelBuilder::ObjectList({kAmount}));
    // The model has to be committed before the entries are made, as they refer to its classes and
    // attributes.
    ASSERT_TRUE(b.Commit()) << b.GetError();
    CJuxValueArray entries;
    for (const ObjectId shown : {kTitle, kAmount}) {
      CJuxAggregate entry = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_FilterListParameter());
      ASSERT_EQ(entry.SetAttributeValue(*JuxRef_entryobject(), Object(shown), 0), S_OK);
      ASSERT_EQ(entries.Append(entry), S_OK);
    }
    ASSERT_EQ(Form(0).SetAttribute(setup_.transaction, *JuxRef_formentries(), entries), S_OK);
    context_.transaction = setup_.transaction;
    context_.object = Object(kShown);
    setup_.context = &context_;
    // With a list to record into, the aspect guard becomes countable; a null pointer here would
    // skip it.
    setup_.passed = &guards_;
  }

  // Per record, the names of the attributes of its entries, " "-joined.
  Strings Build(ObjectId owner, const CJuxValue& given_form) {
    setup_.owner = Object(owner);
    FormPageListOptions options;
    options.given_form = given_form;
    // This differs from the option's default of true, so the check after the call shows that the
    // caller's value reached the set-up.
    options.no_repeated_attributes = false;
    const CJuxValueArray records = BuildFormPageList(setup_, options);
    EXPECT_EQ(setup_.pages, nullptr) << "the list is the caller's";
    EXPECT_FALSE(setup_.no_repeated_attributes);
    // One string per record, even for a record without entries: that gives an empty string, while
    // no records at all give an empty vector.
    Strings described;
    for (std::uint32_t r = 0; r < records.GetCount(); ++r) {
      const CJuxValueArray list = CJuxValueArray::FromValue(
          CJuxAggregate::FromValue(records[r]).GetAttribute(*JuxRef_formentries()));
      std::string names;
      for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
        const CJuxObject shown = AggregateGetObject_entryobject(CJuxAggregate::FromValue(list[i]));
        if (!names.empty()) names += " ";
        names += JuxLib::CJuxString::ToAnsiStr(shown.GetName(setup_.transaction)).View();
      }
      described.push_back(names);
    }
    return described;
  }

  // Counts by dynamic type, so guards of other kinds that the builders may record do not disturb
  // the expected numbers.
  std::uint32_t AspectGuards() const {
    std::uint32_t count = 0;
    for (std::uint32_t n = 0; n < guards_.Count(); ++n) {
      if (dynamic_cast<const CheckAspectGuard*>(guards_.At(n)) != nullptr) ++count;
    }
    return count;
  }

  ViewProcessContext context_;
  GuardList guards_;
};

// The first row shows that a view object naming no attributes leaves the form unrestricted, so
// both entries are placed. In the last row the owner names none either, but class mode adds those
// of kShownClass, which leaves only the amount.
TEST_F(FormPageListTest, AGivenFormPlacesWhatTheViewObjectAndItsModeAllow) {
  const struct {
    const char* what;
    ObjectId owner;
    Strings records;
    std::uint32_t aspect_guards;
  } cases[] = {
      {"a view object without attributes", kPlainOwner, {"title amount"}, 1},
      {"a view object's own attributes", kViewOwner, {"title"}, 1},
      {"class mode: the object's class's attributes, no aspect", kClassOwner, {"amount"}, 0},
  };
  for (const auto& c : cases) {
    // The rows share one fixture. Without this, the last row would still find the aspect guards of
    // the rows before it and miss its expected 0.
    guards_.Clear();
    EXPECT_EQ(Build(c.owner, Form(0)), c.records) << c.what;
    EXPECT_EQ(AspectGuards(), c.aspect_guards) << c.what;
  }
}

// A blank given form takes the path through the category and object-information builders. The
// aspect guard is still expected once, since it is recorded before the two paths part.
TEST_F(FormPageListTest, WithoutAGivenFormTheObjectsFormsAreAsked) {
  EXPECT_EQ(Build(kPlainOwner, CJuxValue()), Strings{}) << "no category or object-information "
                                                           "pages yet";
  EXPECT_EQ(AspectGuards(), 1u);
}

}  // namespace
