// The rating control: the score of a fraction, its text out of 5 and the
// posted fraction read back.
#include "values/xmlrating.h"

#include "values/testdata/valuesite.h"
#include "wytgui/setup.h"

#include <gtest/gtest.h>

#include <string>

namespace xmlrating_test {

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using knav_testing::FieldModel;

class RatingTest : public knav_testing::ValueControlTest {};

TEST_F(RatingTest, TheShownTextIsTheScoreOutOfFive) {
  // The cases cover both ends of the scale and the inputs that have no score. The text is the
  // fraction times five, so 0.9 gives "4.5/5", while 0, a negative number, a blank or unset value
  // and plain text give the blank value.
  struct Case {
    CJuxValue value;
    const char* shown;  // null: the blank value
  };
  const Case cases[] = {
      {FieldModel::Float(1.0), "5/5"},
      {FieldModel::Float(0.8), "4/5"},
      {FieldModel::Float(0.9), "4.5/5"},
      {FieldModel::Float(0.6), "3/5"},
      {FieldModel::Float(0.0), nullptr},
      {FieldModel::Float(-0.2), nullptr},
      {CJuxValue(), nullptr},
      {CJuxValue::Unset(), nullptr},
      {CJuxString::FromCStr("abc"), nullptr},
  };
  auto control = Bound<CXMLRating>(FieldModel::kScore);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown != nullptr ? c.shown : "(blank)");
    // The output starts with a text, so a blank case passes only if the control really clears it.
    CJuxValue shown = CJuxString::FromCStr("left over");
    EXPECT_EQ(S_OK, control->GetDisplayValue(&c.value, &shown));
    if (c.shown == nullptr) {
      EXPECT_FALSE(JuxLib::HasValue(shown));
    } else {
      EXPECT_EQ(c.shown, CJuxString::ToString(shown));
    }
  }
}

TEST_F(RatingTest, TheViewIsTheScoreOrInKindFourItsText) {
  auto control = Bound<CXMLRating>(FieldModel::kScore);
  const CJuxValue value = FieldModel::Float(0.9);
  EXPECT_EQ(S_OK, control->ViewValue(&value));
  EXPECT_EQ("<Rating score=\"0.9\" isedit=\"0\"/>", Written());
  // The same control is used again: the request kind alone changes its output from the Rating
  // element to the text.
  site->request_kind = CXMLRating::kTextRequestKind;
  EXPECT_EQ(S_OK, control->ViewValue(&value));
  EXPECT_EQ("<ViewString>4.5/5</ViewString>", Written());
  const CJuxValue none;
  // A blank value in this kind writes nothing at all, not an empty ViewString.
  EXPECT_EQ(S_OK, control->ViewValue(&none));
  EXPECT_EQ("", Written());
}

TEST_F(RatingTest, APostedFractionAboveOneIsOne) {
  struct Case {
    char comma;
    const char* posted;
    HRESULT result;
    double expected;  // the value kept: 0.25
  };
  // With ',' as the decimal character "1.5" still ends as 1, and an empty post succeeds without
  // touching the stored value.
  const Case cases[] = {
      {'.', "0.5", S_OK, 0.5},
      {'.', "1.5", S_OK, 1.0},
      {',', "1.5", S_OK, 1.0},
      {',', "1,5", S_OK, 1.0},
      {',', "0,4", S_OK, 0.4},
      {'.', "", S_OK, 0.25},
      {'.', "abc", static_cast<HRESULT>(0x80040000), 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.comma) + " " + c.posted);
    WytGuiBase::Setup::Values settings;
    settings.comma = c.comma;
    settings.thousand = c.comma == ',' ? '.' : ',';
    WytGuiBase::Setup::Set(settings);
    auto control = Bound<CXMLRating>(FieldModel::kScore);
    // 0.25 is the result of no accepted number here, so finding it afterwards means that the value
    // was left alone.
    CJuxValue value = FieldModel::Float(0.25);
    const HRESULT hr = control->ReadValue(c.posted, &value, nullptr, nullptr);
    if (c.result == S_OK) {
      EXPECT_EQ(S_OK, hr);
    } else {
      // Any failure passes; the exact code is not compared.
      EXPECT_TRUE(FAILED(hr));
    }
    EXPECT_DOUBLE_EQ(c.expected, value.ToDouble());
  }
}

}  // namespace xmlrating_test
