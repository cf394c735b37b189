// The value kinds in view and edit mode written on the recording site's
// element stack, checked against golden XML and JSON with long and short
// names (OVT_WRITE_GOLDEN=1 renews them); CTest also checks that the
// goldens are well-formed XML and strict JSON.
#include "framework/testdata/goldenfile.h"
#include "values/testdata/fieldsite.h"
#include "values/xmlbase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxValue;
using knav_testing::FieldModel;

class FieldGoldenTest : public knav_testing::FieldTest {
 protected:
  // Every kind's value shown and edited, in one list as a page holds its
  // fields.
  void WriteFields() {
    struct Shown {
      JuxLib::ObjectId definition;
      CJuxValue value;
    };
    const Shown fields[] = {
        {FieldModel::kTitle, JuxLib::CJuxString::FromCStr("Final \"draft\" <2> & more")},
        {FieldModel::kCount, JuxLib::CJuxInteger::FromInt64(-1234)},
        {FieldModel::kPrice, FieldModel::Float(12.5)},
        {FieldModel::kApproved, JuxLib::CJuxBoolean::FromBool(true)},
        {FieldModel::kState, JuxLib::CJuxEnum::FromInt64(2)},
        {FieldModel::kAuthor, FieldModel::Object(FieldModel::kAnna)},
        {FieldModel::kFile, CJuxValue()},
    };
    ASSERT_EQ(S_OK, site->output->WriteOptionList());
    for (const Shown& field : fields) {
      auto control = Field(field.definition);
      EXPECT_EQ(S_OK, control->ViewValue(&field.value));
      EXPECT_EQ(S_OK, control->EditValue(&field.value, nullptr));
    }
    ASSERT_EQ(S_OK, CmGen::CloseSchemaElement(*site->output.Get()));
    control_ = Field(FieldModel::kTitle);
  }

  ComPtr<ComObject<CXMLBase>> control_;
};

TEST_F(FieldGoldenTest, ValueKindsAsXmlAndJson) {
  WriteFields();
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "fields.xml", site->Xml());
  WriteFields();
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "fields.json", site->Json());
  WriteFields();
  WytGuiBase::AnsiStr text(site->Json().c_str());
  ASSERT_EQ(S_OK, control_->ShortenSchemaNames(&text));
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "fields.short.json", text.GetChars());
}

}  // namespace
