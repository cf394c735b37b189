// The dictionary selection: its field, its option list in the dictionary's
// order or ordered by text, where "Source" finds the dictionary, and the
// chosen key read back.
#include "references/xmldictsel.h"

#include "framework/testdata/goldenfile.h"
#include "juxlib/method.h"
#include "values/testdata/fieldsite.h"

#include <gtest/gtest.h>

#include <string>

namespace xmldictsel_test {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using knav_testing::FieldModel;

constexpr JuxLib::ObjectId kPaperSize = JuxLib::MakeId(616, 1);  // key and text
constexpr JuxLib::ObjectId kKey = JuxLib::MakeId(616, 2);
constexpr JuxLib::ObjectId kText = JuxLib::MakeId(616, 3);
constexpr JuxLib::ObjectId kSize = JuxLib::MakeId(616, 4);        // the field, sort mode 0
constexpr JuxLib::ObjectId kSortedType = JuxLib::MakeId(616, 5);  // sort mode 1
constexpr JuxLib::ObjectId kSortedSize = JuxLib::MakeId(616, 6);

class DictSelTest : public knav_testing::FieldTest {
 protected:
  void SetUp() override {
    knav_testing::FieldTest::SetUp();
    if (HasFatalFailure()) return;
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.SetEntry("dictsel");
    b.Attribute(kKey, "sizekey", Meta::kStringAttribute, Meta::kStringType);
    b.Attribute(kText, "sizetext", Meta::kStringAttribute, Meta::kStringType);
    b.AggregateType(kPaperSize, "PaperSize", {kKey, kText});
    b.AggregateType(kSortedType, "SortedPaperSize", {kKey, kText});
    b.Set(kSortedType, JuxId_enumsortorder, JuxLib::CJuxEnum::FromInt64(1));
    b.Attribute(kSize, "size", Meta::kAggregateAttribute, kPaperSize);
    b.Attribute(kSortedSize, "sortedsize", Meta::kAggregateAttribute, kSortedType);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    sizes_ = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(S_OK, sizes_.SetEntryValue("b", CJuxString::FromCStr("B5")));
    ASSERT_EQ(S_OK, sizes_.SetEntryValue("a", CJuxString::FromCStr("A4 <small>")));
    site->value_hint = sizes_;
    site->current_object = FieldModel::Object(FieldModel::kPaper);
  }
  ComPtr<ComObject<CXMLDictSel>> Field(JuxLib::ObjectId definition) {
    return Bound<CXMLDictSel>(definition);
  }
  std::string Choices(CXMLDictSel& control, bool answered = true) {
    JuxLib::CJuxDictionary request = knav_testing::CommandRequest("");
    EXPECT_EQ(answered, SUCCEEDED(control.HandleRequest(&request, nullptr, nullptr)));
    return Written();
  }
  CJuxDictionary sizes_;
};

TEST_F(DictSelTest, FieldAndChoicesInTheDictionarysOrder) {
  auto size = Field(kSize);
  CJuxValue value;
  ASSERT_EQ(S_OK, size->ReadValue("a", &value, nullptr, nullptr));
  EXPECT_EQ(S_OK, size->EditValue(&value, nullptr));
  EXPECT_EQ("<EditEnum intvalue=\"a\" defaultstr=\"A4 &lt;small&gt;\"/>", Written());
  EXPECT_EQ(S_OK, size->ViewValue(&value));
  EXPECT_EQ("<ViewString>A4 &lt;small&gt;</ViewString>", Written());
  EXPECT_EQ(
      "<OptionList><Option value=\"b\">B5</Option>"
      "<Option value=\"a\">A4 &lt;small&gt;</Option></OptionList>",
      Choices(*size.Get()));
}

TEST_F(DictSelTest, FieldAndOptionListAsXmlAndJson) {
  auto size = Field(kSize);
  CJuxValue value;
  ASSERT_EQ(S_OK, size->ReadValue("a", &value, nullptr, nullptr));
  const auto write = [&] {
    ASSERT_EQ(S_OK, site->output->WriteOptionList());
    EXPECT_EQ(S_OK, size->EditValue(&value, nullptr));
    JuxLib::CJuxDictionary request = knav_testing::CommandRequest("");
    EXPECT_EQ(S_OK, size->HandleRequest(&request, nullptr, nullptr));
    ASSERT_EQ(S_OK, CmGen::CloseSchemaElement(*site->output.Get()));
  };
  write();
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "dictsel.xml", site->Xml());
  write();
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "dictsel.json", site->Json());
}

TEST_F(DictSelTest, SortModeOneHandsTheListToTheOrderAction) {
  bool ascending = false;
  int calls = 0;
  JuxLib::ActionRegistry::Get().Script(JuxId_OrderByProperty, [&](JuxLib::ActionContext& call) {
    ++calls;
    ascending = JuxLib::GetParameterValue(call.method, 2).ToBoolean();
    CJuxValue list = JuxLib::GetParameter(call.method, 1);
    JuxLib::CJuxValueArray reversed;
    for (std::uint32_t i = list.GetValueCount(); i > 0; --i) {
      EXPECT_EQ(S_OK, reversed.Append(JuxLib::GetListElement(list, i - 1)));
    }
    return JuxLib::SetParameter(call.method, 1, CJuxObject(), reversed);
  });
  auto sorted = Field(kSortedSize);
  EXPECT_EQ(
      "<OptionList><Option value=\"a\">A4 &lt;small&gt;</Option>"
      "<Option value=\"b\">B5</Option></OptionList>",
      Choices(*sorted.Get()));
  EXPECT_EQ(1, calls);
  EXPECT_TRUE(ascending);
  JuxLib::ActionRegistry::Get().Unbind(JuxId_OrderByProperty);
  // A failing order writes no option.
  EXPECT_EQ("<OptionList/>", Choices(*sorted.Get(), false));
  JuxLib::ActionRegistry::Get().Reset();
}

TEST_F(DictSelTest, ANamedSourceIsFoundInScopeThreeAfterScopeTwo) {
  site->value_hint = CJuxValue();
  site->peek_values[1] = JuxLib::CJuxRuntime::CreateDictionary();
  site->peek_values[2] = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(
      S_OK,
      JuxLib::CJuxDictionary::FromValue(site->peek_values[2]).SetEntryValue("papersizes", sizes_));
  auto size = Field(kSize);
  Option(*size.Get(), "Source", CJuxString::FromCStr("papersizes"));
  EXPECT_NE(std::string::npos, Choices(*size.Get()).find("B5"));
  Option(*size.Get(), "Source", CJuxString::FromCStr("missing"));
  EXPECT_EQ("<OptionList><Option/></OptionList>", Choices(*size.Get()));
}

TEST_F(DictSelTest, PostedKeysReadBack) {
  auto size = Field(kSize);
  CJuxValue value;
  // A key the dictionary lacks is kept with a blank text.
  ASSERT_EQ(S_OK, size->ReadValue("c", &value, nullptr, nullptr));
  CJuxValue key;
  CJuxValue text;
  size->GetEntryKeyAndText(value, &key, &text);
  EXPECT_EQ("c", knav_testing::ValueText(key));
  EXPECT_EQ("", knav_testing::ValueText(text));
  // An empty post leaves the entry.
  ASSERT_EQ(S_OK, size->ReadValue("b", &value, nullptr, nullptr));
  ASSERT_EQ(S_OK, size->ReadValue("", &value, nullptr, nullptr));
  size->GetEntryKeyAndText(value, &key, &text);
  EXPECT_EQ("B5", knav_testing::ValueText(text));
  // A key of 64 KiB is refused, the entry kept.
  const std::string huge(64 * 1024, 'k');
  EXPECT_EQ(knav_testing::RefusedCode(), size->ReadValue(huge.c_str(), &value, nullptr, nullptr));
  size->GetEntryKeyAndText(value, &key, &text);
  EXPECT_EQ("b", knav_testing::ValueText(key));
}

}  // namespace xmldictsel_test
