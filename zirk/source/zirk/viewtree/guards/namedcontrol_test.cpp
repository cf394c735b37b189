/*
 * Tests the lookup of named controls and, on the same fixture, object identities and the start
 * values of records used while a view is built. The control tests change the fixture's lists in
 * place between calls, since the context only points to them. Short lists, an empty prefix and
 * missing controls cover the edges of the lookup.
 */
#include "viewtree/guards/namedcontrol.h"

#include "viewtree/guards/objectidentity.h"
#include "viewtree/guards/viewbuildrecord.h"
#include "viewtree/testing/guardtest.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

class NamedControlTest : public GuardTest {
 protected:
  void SetUp() override {
    GuardTest::SetUp();
    // Three names stand against two numbers and two records, and "title1" comes before the names
    // that match "title".
    controls_.names = {"title1", "title_main", "title"};
    controls_.numbers = {7, 8};
    controls_.texts = {AnsiStr("first"), AnsiStr("second"), AnsiStr("third")};
    controls_.records.resize(2);
    context_.named_controls = &controls_;
  }

  NamedControls controls_;
};

TEST_F(NamedControlTest, APrefixMatchesItselfOrAnUnderscoredContinuation) {
  // Starts with an old text, to show that a lookup replaces it.
  AnsiStr text("stale");
  std::uint32_t number = 0;
  // "title1" at index 0 is passed over and "title_main" at index 1 matches. Number 8, the text
  // "second" and the second record all come from that position; the exact name "title" at index 2
  // is not reached, as the first match wins.
  EXPECT_EQ(FindNamedControl(context_, text, number, "title").View(), "second")
      << "a digit after the prefix does not match";
  EXPECT_EQ(number, 8u);
  EXPECT_EQ(controls_.records[1].text.View(), "second");
  EXPECT_EQ(controls_.cursor, 1u);

  // An empty prefix matches the first name, so the cursor goes back from 1 to 0.
  EXPECT_EQ(FindNamedControl(context_, text, number, "").View(), "first");
  EXPECT_EQ(number, 7u);

  // The match is again at index 1, but there is now only one number, so 0 is answered beside the
  // text "second".
  controls_.names = {"title1", "title"};
  controls_.numbers = {7};
  EXPECT_EQ(FindNamedControl(context_, text, number, "title").View(), "second");
  EXPECT_EQ(number, 0u) << "past the numbers";

  // "tit" begins both names, but a "l" follows it instead of the end or an underscore. The text is
  // null then, not the one found before.
  EXPECT_EQ(FindNamedControl(context_, text, number, "tit").GetImp(), nullptr);
  context_.named_controls = nullptr;
  EXPECT_EQ(FindNamedControl(context_, text, number, "").GetImp(), nullptr);
}

TEST_F(NamedControlTest, TheComponentIsTheFirstControlsReference) {
  EXPECT_TRUE(JuxLib::IsNullValue(GetNamedControlComponent(context_))) << "no references";
  controls_.components = {"GUARDTEST:panel", "GUARDTEST:other"};
  // Set away from 0, so that the check below can show that the call resets the cursor; the
  // component is still the first one.
  controls_.cursor = 2;
  EXPECT_EQ(GetNamedControlComponent(context_).GetID(), kPanel);
  EXPECT_EQ(controls_.cursor, 0u);
  controls_.components = {""};
  EXPECT_TRUE(JuxLib::IsNullValue(GetNamedControlComponent(context_)));
}

TEST_F(NamedControlTest, ObjectIdentityOfAnUnsetValueIsZero) {
  EXPECT_EQ(ObjectIdentity::FromObject(CJuxValue::Unset()), ObjectIdentity{});
  EXPECT_EQ(ObjectIdentity::FromObject(CJuxValue()), ObjectIdentity{});
  // A list holding one thing gives the identity of that thing, made of its four ID parts.
  const ObjectIdentity thing = ObjectIdentity::FromObject(List({Thing(2)}));
  EXPECT_EQ(thing, (ObjectIdentity{Thing(2).GetDomainMajorID(), Thing(2).GetDomainMinorID(),
                                   Thing(2).GetJuxstID(), Thing(2).GetObjID()}));
  EXPECT_NE(thing, ObjectIdentity::FromObject(Thing(1)));
}

TEST_F(NamedControlTest, BuildingRecordsStartAsTheirBuildersExpect) {
  const FormFieldLayout page(Object(kFormPage), Thing(0));
  EXPECT_EQ(page.kind, 6);
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(page.values[0]).GetID(), JuxId_PlaceholderView);
  EXPECT_EQ(Names(page.field_value), "thing0");
  EXPECT_EQ(FormFieldLayout(Object(kViewDefinition), CJuxValue()).kind, 5);
  // The class passed as the object itself is not taken for one of its instances: the kind stays 0
  // and no placeholder is filled in.
  const FormFieldLayout other(Object(JuxId_FormPage), CJuxValue());
  EXPECT_EQ(other.kind, 0) << "the class itself is no form page";
  EXPECT_TRUE(JuxLib::IsNullValue(other.values[0]));
  const BranchRecord branch(3);
  EXPECT_EQ(branch.number, 3);
  // A new branch record has no parsed expression yet, which shows as the status E_POINTER.
  EXPECT_EQ(branch.expression.GetStatus(), E_POINTER);

  GuardList passed;
  ViewSetup record;
  context_.application = Thing(1);
  // Only a passed list is handed in, so the failed list stays null. The application is not an
  // argument of its own; it comes from the context, set just above.
  InitAppViewSetup(&record, context_, Thing(0), Thing(2), "", 9, &passed, Thing(3));
  EXPECT_EQ(record.passed, &passed);
  EXPECT_EQ(record.failed, nullptr);
  EXPECT_EQ(record.key_texts.GetValueCount(), 1u) << "an empty key text is a blank element";
  EXPECT_EQ(record.number, 9u);
  EXPECT_EQ(record.option_word, 1);
  EXPECT_EQ(Names(record.application), "thing1");
}

}  // namespace
