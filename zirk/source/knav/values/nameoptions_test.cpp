// The options a control line's name text gives ("Rows=3"): every value
// control that binds its attribute itself keeps the name for them.
#include "framework/optionreaders.h"
#include "values/testdata/valuemodel.h"
#include "values/testdata/valuesite.h"
#include "values/xmlcurr.h"
#include "values/xmlmlname.h"
#include "values/xmltext.h"
#include "values/xmltimestamp.h"

#include <gtest/gtest.h>

#include <string>

namespace nameoptions_test {

using knav_testing::ValueModel;

// Puts the value model on top of the base fixture's site and gives the tests one way to bind a
// control of a chosen class and read an option back.
class NameOptionsTest : public knav_testing::ValueControlTest {
 protected:
  void SetUp() override {
    knav_testing::ValueControlTest::SetUp();
    // A fatal failure in the base SetUp leaves that function only, so it has to be asked for here
    // before the model is loaded on a site that may not exist.
    if (HasFatalFailure()) return;
    ValueModel::Load();
  }

  // The option "Shown" of a control of class `Control` bound with the name
  // text "Shown=yes".
  template <class Control>
  std::string ShownOption(JuxLib::ObjectId definition) {
    ComPtr<ComObject<Control>> control = ComObject<Control>::Create();
    // The checks are EXPECT and not ASSERT because this function returns a string, and a fatal
    // assertion can stand only in a function returning void.
    EXPECT_EQ(S_OK, control->SetSite(site->GetUnknown()));
    const JuxLib::CJuxValue attribute = knav_testing::FieldModel::Object(definition);
    EXPECT_EQ(S_OK, control->BindAttribute(&attribute, "Shown=yes", 0));
    JuxLib::CJuxValue option;
    GetControlParameter(*control.Get(), &option, WytGuiBase::AnsiStr("Shown"));
    return JuxLib::CJuxString::ConvertToString(option);
  }
};

TEST_F(NameOptionsTest, TheBoundNameGivesTheControlsOptions) {
  EXPECT_EQ("yes", ShownOption<CXMLText>(ValueModel::kAmountText));
  EXPECT_EQ("yes", ShownOption<CXMLMLName>(ValueModel::kLabel));
  EXPECT_EQ("yes", ShownOption<CXMLCurr>(ValueModel::kPrice));
  EXPECT_EQ("yes", ShownOption<CXMLTimeStamp>(ValueModel::kWhen));
}

// The multilingual name's input mode is such an option: its rows show.
TEST_F(NameOptionsTest, AMultilingualNameOfTheOptionShowsItsRows) {
  ComPtr<ComObject<CXMLMLName>> control = ComObject<CXMLMLName>::Create();
  ASSERT_EQ(S_OK, control->SetSite(site->GetUnknown()));
  const JuxLib::CJuxValue attribute = knav_testing::FieldModel::Object(ValueModel::kLabel);
  ASSERT_EQ(S_OK, control->BindAttribute(&attribute, "multlanginp=1", 0));
  JuxLib::CJuxAggregate entry =
      JuxLib::CJuxAggregate::Create(knav_testing::FieldModel::Object(JuxId_LanguageString));
  ASSERT_EQ(S_OK, entry.SetAttributeValue(*JuxRef_language(),
                                          knav_testing::FieldModel::Object(ValueModel::kEnglish)));
  ASSERT_EQ(S_OK, entry.SetAttributeValue(*JuxRef_langstring(),
                                          JuxLib::CJuxString::FromCStr("Welcome note")));
  // The value of a multilingual name is a list of aggregates, each with a language and its text;
  // here the list has the one English entry.
  const JuxLib::CJuxValue value = JuxLib::CJuxValueArray::FromAggregates(&entry, 1);
  ASSERT_EQ(S_OK, control->ViewValue(&value));
  const std::string written = Written();
  // The element name shows that the rows were chosen, the text that the entry reached its row.
  // Either check prints the whole output when it fails.
  EXPECT_NE(std::string::npos, written.find("<ViewLanguageEntry")) << written;
  EXPECT_NE(std::string::npos, written.find("Welcome note")) << written;
}

}  // namespace nameoptions_test
