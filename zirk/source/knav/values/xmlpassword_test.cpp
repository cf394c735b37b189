// The password control: the stored text never reaches the page, the mask
// posted back keeps it.
#include "values/xmlpassword.h"

#include "values/testdata/valuesite.h"

#include <gtest/gtest.h>

#include <string>

namespace xmlpassword_test {

using JuxLib::CJuxBoolean;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using knav_testing::FieldModel;

class PasswordTest : public knav_testing::ValueControlTest {};

TEST_F(PasswordTest, TheStoredTextShowsAsTheMask) {
  struct Case {
    JuxLib::ObjectId definition;
    CJuxValue value;
    bool use_value;
    const char* view;
    const char* edit;
  };
  const CJuxValue secret = CJuxString::FromCStr("s3cret");
  const Case cases[] = {
      {FieldModel::kNote, secret, false, "<ViewString>*****</ViewString>",
       "<PasswordEdit value=\"*****\" maxlength=\"300\" inputautocomplete=\"new-password\"/>"},
      // The option would write the secret: it is ignored.
      {FieldModel::kNote, secret, true, "<ViewString>*****</ViewString>",
       "<PasswordEdit value=\"*****\" maxlength=\"300\" inputautocomplete=\"new-password\"/>"},
      {FieldModel::kNote, CJuxValue(), false, "",
       "<PasswordEdit maxlength=\"300\" inputautocomplete=\"new-password\"/>"},
      // No declared length writes 0.
      {FieldModel::kTitle, secret, false, "<ViewString>*****</ViewString>",
       "<PasswordEdit value=\"*****\" maxlength=\"0\" inputautocomplete=\"new-password\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    auto control = Bound<CXMLPassword>(c.definition);
    if (c.use_value) Option(*control.Get(), "usevalue", CJuxBoolean::FromBool(true));
    EXPECT_EQ(S_OK, control->ViewValue(&c.value));
    EXPECT_EQ(c.view, Written());
    EXPECT_EQ(S_OK, control->EditValue(&c.value, nullptr));
    EXPECT_EQ(c.edit, Written());
  }
  std::uint32_t layout = 0;
  EXPECT_EQ(S_OK, Bound<CXMLPassword>(FieldModel::kNote)->GetLayout(&layout));
  EXPECT_EQ(4u, layout);
}

TEST_F(PasswordTest, ThePostedMaskKeepsTheStoredText) {
  struct Case {
    const char* posted;
    CJuxValue current;
    CJuxValue expected;
  };
  const CJuxValue secret = CJuxString::FromCStr("s3cret");
  const Case cases[] = {
      {"*****", secret, secret},
      {"*****", CJuxValue(), CJuxValue()},
      {"", secret, CJuxValue()},
      {nullptr, secret, CJuxValue()},
      {"******", secret, CJuxString::FromCStr("******")},
      {"s3cret", CJuxValue(), secret},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.posted != nullptr ? c.posted : "(none)");
    auto control = Bound<CXMLPassword>(FieldModel::kNote);
    CJuxValue value = c.current;
    EXPECT_EQ(S_OK, control->ReadValue(c.posted, &value, nullptr, nullptr));
    EXPECT_EQ(CJuxString::ToString(c.expected), CJuxString::ToString(value));
    EXPECT_EQ(JuxLib::HasValue(c.expected), JuxLib::HasValue(value));
  }
}

}  // namespace xmlpassword_test
