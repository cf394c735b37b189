// The generic field control: binding, the value kinds in view and edit mode
// and their edge cases.
#include "values/xmlbase.h"

#include "juxlib/valueconvert.h"
#include "values/testdata/fieldsite.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxBoolean;
using JuxLib::CJuxInteger;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using knav_testing::FieldModel;

CJuxValue Float(double number) {
  CJuxValue value;
  JuxLib::StoreFloat(value, number);
  return value;
}

class XmlBaseTest : public knav_testing::FieldTest {};

TEST_F(XmlBaseTest, EachKindIsShownAsTextAndAsInput) {
  struct Case {
    JuxLib::ObjectId definition;
    CJuxValue value;
    const char* view;
    const char* edit;
  };
  const Case cases[] = {
      {FieldModel::kTitle, CJuxString::FromCStr("Final"), "<ViewString>Final</ViewString>",
       "<EditString maxlength=\"254\" size=\"70\">Final</EditString>"},
      {FieldModel::kNote, CJuxString::FromCStr("a < b"), "<ViewString>a &lt; b</ViewString>",
       "<EditString maxlength=\"300\" size=\"70\">a &lt; b</EditString>"},
      {FieldModel::kTitle, CJuxValue(), "", "<EditString maxlength=\"254\" size=\"70\"/>"},
      {FieldModel::kCount, CJuxInteger::FromInt64(1234), "<ViewNumber>1234</ViewNumber>",
       "<EditNumber maxlength=\"21\" size=\"21\">1234</EditNumber>"},
      // An unsigned field shows a negative number through its 64 bits.
      {FieldModel::kPages, CJuxInteger::FromInt64(-1),
       "<ViewNumber>18446744073709551615</ViewNumber>",
       "<EditNumber maxlength=\"5\" size=\"5\">18446744073709551615</EditNumber>"},
      {FieldModel::kScore, Float(2.5), "<ViewNumber>2.50000000000000000000</ViewNumber>",
       "<EditNumber maxlength=\"35\" size=\"35\">2.50000000000000000000</EditNumber>"},
      {FieldModel::kPrice, Float(-3.25), "<ViewNumber>-3.25</ViewNumber>",
       "<EditNumber maxlength=\"10\" size=\"10\">-3.25</EditNumber>"},
      {FieldModel::kApproved, CJuxBoolean::FromBool(true), "<ViewBool boolvalue=\"1\"/>",
       "<EditBool boolvalue=\"1\" useradio=\"0\" useselectbox=\"0\" mustbedef=\"0\"/>"},
      {FieldModel::kApproved, CJuxValue(), "<ViewBool/>",
       "<EditBool useradio=\"0\" useselectbox=\"0\" mustbedef=\"0\"/>"},
      {FieldModel::kState, JuxLib::CJuxEnum::FromInt64(3), "<ViewString>Final</ViewString>",
       "<EditEnum intvalue=\"3\" defaultstr=\"Final\"><OptionList><Option/><Option "
       "value=\"1\">Draft</Option>"
       "<Option value=\"2\">Review</Option><Option "
       "value=\"3\">Final</Option></OptionList></EditEnum>"},
      {FieldModel::kAuthor, FieldModel::Object(FieldModel::kAnna),
       "<ViewObject>Anna Berg</ViewObject>",
       "<EditObject value=\"JUX.1.610.1.30\" defaultstr=\"Anna Berg\"/>"},
      {FieldModel::kAuthor, CJuxValue(), "", "<EditObject/>"},
      // A date-time is none of the kinds: nothing at all.
      {FieldModel::kWhen, JuxLib::CJuxDateTime::FromDateTime({2024, 5, 6, 7, 8, 9}), "", ""},
      {FieldModel::kFile, CJuxValue(), "<ViewFile/>",
       "<EditFile usestub=\"1\" ismultiple=\"0\" isautomatic=\"0\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FieldModel::Object(c.definition).GetAddress().GetChars());
    auto field = Field(c.definition);
    EXPECT_EQ(S_OK, field->ViewValue(&c.value));
    EXPECT_EQ(c.view, Written());
    EXPECT_EQ(S_OK, field->EditValue(&c.value, nullptr));
    EXPECT_EQ(c.edit, Written());
  }
}

}  // namespace
