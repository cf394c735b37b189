// The string list control: strings computed by an expression or taken from
// the value hints, picked as texts or as positions, and offered as options.
#include "values/xmlstrlist.h"

#include "values/testdata/valuemodel.h"
#include "values/testdata/valuesite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace xmlstrlist_test {

using JuxLib::CJuxBoolean;
using JuxLib::CJuxInteger;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using knav_testing::FieldModel;
using knav_testing::ValueModel;

constexpr JuxLib::ObjectId kHolder = JuxLib::MakeId(614, 1);
constexpr JuxLib::ObjectId kColors = JuxLib::MakeId(614, 2);  // three colours
constexpr JuxLib::ObjectId kEcho = JuxLib::MakeId(614, 3);    // the text typed so far

// Adds two objects whose expressions supply the strings: one with a fixed list, one that repeats
// its input.
class StrListTest : public knav_testing::ValueControlTest {
 protected:
  void SetUp() override {
    knav_testing::ValueControlTest::SetUp();
    // A fatal assertion ends just the function it stands in, so after each call the failure has to
    // be checked to stop the setup here.
    if (HasFatalFailure()) return;
    ValueModel::Load();
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.SetEntry("strlist");
    b.Class(kHolder, "ListHolder", {JuxLib::Meta::kComponentObject}, {JuxId_valuesexpression});
    b.Object(kColors, kHolder, "colors");
    b.Object(kEcho, kHolder, "echo");
    // The class and its objects are committed before the second builder sets values on them.
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::ModelBuilder v;
    v.SetEntry("strlistvalues");
    v.Set(kColors, JuxId_valuesexpression, CJuxString::FromCStr("[\"red\", \"green\", \"blue\"]"));
    // Putting LOCAL.value into the list makes the filter visible in the output.
    v.Set(kEcho, JuxId_valuesexpression, CJuxString::FromCStr("[LOCAL.value, \"typed\"]"));
    ASSERT_TRUE(v.Commit()) << v.GetError();
  }

  ComPtr<ComObject<CXMLStrList>> List(JuxLib::ObjectId definition, JuxLib::ObjectId values) {
    auto control = Bound<CXMLStrList>(definition);
    // A zero id leaves the option unset, which sends the control to the value hints.
    if (values != 0) Option(*control.Get(), "Values", FieldModel::Object(values));
    return control;
  }
  // Sends the command as the branch expression and returns what was written. No sys_object is
  // given, so the strings are computed for the current object.
  std::string Request(CXMLStrList& control, const char* command) {
    JuxLib::CJuxDictionary request = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(S_OK, request.SetEntryValue("sys_branchexpr", CJuxString::FromCStr(command)));
    EXPECT_EQ(S_OK, control.HandleRequest(&request, nullptr, nullptr));
    return Written();
  }
};

TEST_F(StrListTest, FreeTextIsAnInputWithOrWithoutSuggestions) {
  const CJuxValue red = CJuxString::FromCStr("red");
  auto plain = List(ValueModel::kAmountText, kColors);
  // The placeholder is set without autocomplete on purpose: the expected output must not contain
  // it.
  Option(*plain.Get(), "Placeholder", CJuxString::FromCStr("Colour"));
  EXPECT_EQ(S_OK, plain->EditValue(&red, nullptr));
  EXPECT_EQ("<EditString useselectbox=\"1\">red</EditString>", Written());
  auto suggested = List(ValueModel::kAmountText, kColors);
  Option(*suggested.Get(), "Autocomplete", CJuxBoolean::FromBool(true));
  Option(*suggested.Get(), "Placeholder", CJuxString::FromCStr("Colour"));
  EXPECT_EQ(S_OK, suggested->EditValue(&red, nullptr));
  // The wildcard attribute appears although no option sets it, because that option defaults to
  // true and counts once autocomplete is on.
  EXPECT_EQ(
      "<EditString useselectbox=\"1\" autocomplete=\"1\" placeholder=\"Colour\" "
      "wildcardsearch=\"1\">red</EditString>",
      Written());
  EXPECT_EQ(S_OK, suggested->ViewValue(&red));
  EXPECT_EQ("<ViewString>red</ViewString>", Written());
}

TEST_F(StrListTest, APositionShowsItsString) {
  auto control = List(FieldModel::kCount, kColors);
  const CJuxValue two = CJuxInteger::FromInt64(2);
  // 3 is one past the last index of the three colours, so neither a number nor a default string is
  // written for it.
  const CJuxValue three = CJuxInteger::FromInt64(3);
  EXPECT_EQ(S_OK, control->EditValue(&two, nullptr));
  EXPECT_EQ("<EditEnum intvalue=\"2\" defaultstr=\"blue\"/>", Written());
  EXPECT_EQ(S_OK, control->EditValue(&three, nullptr));
  EXPECT_EQ("<EditEnum/>", Written());
  EXPECT_EQ(S_OK, control->ViewValue(&two));
  EXPECT_EQ("<ViewString>blue</ViewString>", Written());
  std::uint32_t layout = 0;
  // A multiple attribute takes the layout word 6 instead of 4.
  EXPECT_EQ(S_OK, List(ValueModel::kLines, 0)->GetLayout(&layout));
  EXPECT_EQ(6u, layout);
}

// A position that names no string is refused and loses nothing.
TEST_F(StrListTest, APostedPositionMustNameAString) {
  struct Case {
    const char* posted;
    HRESULT result;
    std::int64_t stored;  // -1: blank
  };
  const HRESULT refused = static_cast<HRESULT>(0x80040000);
  // The list has the indices 0 to 2, so "3" checks the first number past the end and "1x" a number
  // with something after it.
  const Case cases[] = {
      {"1", S_OK, 1},    {"0", S_OK, 0},    {"3", refused, 7},  {"-1", refused, 7},
      {"5", refused, 7}, {"x", refused, 7}, {"1x", refused, 7}, {"", S_OK, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.posted);
    // The old value 7 is no valid index of the list, so it cannot be mistaken for an accepted
    // position.
    CJuxValue value = CJuxInteger::FromInt64(7);
    const HRESULT hr =
        List(FieldModel::kCount, kColors)->ReadValue(c.posted, &value, nullptr, nullptr);
    if (c.result == S_OK) {
      EXPECT_EQ(S_OK, hr);
    } else {
      EXPECT_TRUE(FAILED(hr));
    }
    if (c.stored < 0) {
      EXPECT_FALSE(JuxLib::HasValue(value));
    } else {
      EXPECT_EQ(c.stored, value.ToInteger());
    }
  }
  // A free text need not be one of the strings: "teal" is not among the colours and is stored all
  // the same.
  CJuxValue text;
  EXPECT_EQ(S_OK,
            List(ValueModel::kAmountText, kColors)->ReadValue("teal", &text, nullptr, nullptr));
  EXPECT_EQ("teal", CJuxString::ToString(text));
}

TEST_F(StrListTest, TheOptionsOfTheStrings) {
  // The field is not mandatory here, so an empty option comes first, and the strings carry their
  // positions as values.
  EXPECT_EQ(
      "<OptionList><Option/><Option value=\"0\">red</Option><Option value=\"1\">green</Option>"
      "<Option value=\"2\">blue</Option></OptionList>",
      Request(*List(FieldModel::kCount, kColors).Get(), "LIST"));
  // The mandatory flag removes the empty option. It stays set for the requests below, which is why
  // the last one expects a list with no option at all.
  site->flags = 1 | StringValueContext::kFlagMandatory;
  EXPECT_EQ(
      "<OptionList><Option>red</Option><Option>green</Option><Option>blue</Option></OptionList>",
      Request(*List(ValueModel::kAmountText, kColors).Get(), "LIST"));
  // The command's argument is the expression's "value", whatever the verb.
  EXPECT_EQ("<OptionList><Option>gr</Option><Option>typed</Option></OptionList>",
            Request(*List(ValueModel::kAmountText, kEcho).Get(), "ANY:gr"));
  // Without ":" there is no "value": the expression fails on it, no strings.
  EXPECT_EQ("<OptionList/>", Request(*List(ValueModel::kAmountText, kEcho).Get(), "ANY"));
}

// Without an expression the value hints are the strings; an autocomplete
// input gets at most 1000 of them and learns the list is not complete.
TEST_F(StrListTest, ManySuggestionsAreCut) {
  // One count lies above the limit and one exactly on it, where nothing may be cut.
  for (std::uint32_t count : {1500u, 1000u}) {
    SCOPED_TRACE(count);
    std::vector<CJuxValue> hints;
    for (std::uint32_t i = 0; i < count; ++i) {
      hints.push_back(CJuxString::FromCStr(("s" + std::to_string(i)).c_str()));
    }
    site->value_hint = CJuxValueArray::FromStrings(hints.data(), count);
    auto control = List(ValueModel::kAmountText, 0);
    Option(*control.Get(), "Autocomplete", CJuxBoolean::FromBool(true));
    const std::string written = Request(*control.Get(), "LIST");
    std::size_t options = 0;
    // The closing bracket in the search text keeps the surrounding OptionList tag from being
    // counted.
    for (std::size_t at = written.find("<Option>"); at != std::string::npos;
         at = written.find("<Option>", at + 1)) {
      ++options;
    }
    EXPECT_EQ(std::min(count, CXMLStrList::kMostSuggestions), options);
    // The hints say nothing about completeness, so the attribute appears only when the cut itself
    // sets it to false.
    EXPECT_EQ(count > CXMLStrList::kMostSuggestions,
              written.starts_with("<OptionList iscomplete=\"0\">"));
  }
}

}  // namespace xmlstrlist_test
