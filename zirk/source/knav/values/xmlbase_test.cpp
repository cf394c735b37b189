// The generic field control: binding, the value kinds in view and edit mode
// and their edge cases.
#include "values/xmlbase.h"

#include "values/testdata/fieldsite.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

using JuxLib::CJuxBoolean;
using JuxLib::CJuxInteger;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using knav_testing::FieldModel;

// Adds nothing to the shared fixture but a suite name; Field, Option, Written and `site` are
// inherited.
class XmlBaseTest : public knav_testing::FieldTest {};

// Each row is written twice from one field, first as a view and then as an input, so the test also
// shows that EditValue leaves the view state set by ViewValue.
TEST_F(XmlBaseTest, EachKindIsShownAsTextAndAsInput) {
  struct Case {
    JuxLib::ObjectId definition;
    CJuxValue value;
    const char* view;
    const char* edit;
  };
  // Title has no length of its own and falls back to 254, while Note allows 300 characters but is
  // still shown 70 wide. The blank rows matter most: a missing string is nothing in a view but an
  // empty input in edit mode, and a missing boolean or object keeps its element without the value.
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
      {FieldModel::kScore, FieldModel::Float(2.5),
       "<ViewNumber>2.50000000000000000000</ViewNumber>",
       "<EditNumber maxlength=\"35\" size=\"35\">2.50000000000000000000</EditNumber>"},
      {FieldModel::kPrice, FieldModel::Float(-3.25), "<ViewNumber>-3.25</ViewNumber>",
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
       "<ViewObject icon=\"JUX.1.1.1.16330\" "
       "ovtarg=\"JUX.1.610.1.30;;;JUX.1.610.1.10;;;0;0;64\" "
       "imgalttext=\"Person\">Anna Berg</ViewObject>",
       "<EditObject value=\"JUX.1.610.1.30\" icon=\"JUX.1.1.1.16330\" "
       "ovtarg=\"JUX.1.610.1.30;;;JUX.1.610.1.10;;;;0;64\" defaultstr=\"Anna Berg\" "
       "iconalttext=\"Person\"/>"},
      {FieldModel::kAuthor, CJuxValue(), "<ViewObject ovtarg=\";;;JUX.1.610.1.10;;;0;0;64\"/>",
       "<EditObject ovtarg=\";;;JUX.1.610.1.10;;;;0;64\"/>"},
      // A date-time is none of the kinds: nothing at all.
      {FieldModel::kWhen, JuxLib::CJuxDateTime::FromDateTime({2024, 5, 6, 7, 8, 9}), "", ""},
      {FieldModel::kFile, CJuxValue(), "<ViewFile/>",
       "<EditFile usestub=\"1\" ismultiple=\"0\" isautomatic=\"0\"/>"},
  };
  for (const Case& c : cases) {
    // Names the failing row by the address of its attribute definition, as the rows share the
    // assertions below.
    SCOPED_TRACE(FieldModel::Object(c.definition).GetAddress().GetChars());
    auto field = Field(c.definition);
    EXPECT_EQ(S_OK, field->ViewValue(&c.value));
    // The expected texts hold the output of one call each, so Written has to hand over only what
    // was written since it was last asked.
    EXPECT_EQ(c.view, Written());
    EXPECT_EQ(S_OK, field->EditValue(&c.value, nullptr));
    EXPECT_EQ(c.edit, Written());
  }
}

// The expected words are sums of the layout bits: 0x44 is value 4 plus scalar 0x40, 2 is a list of
// a type without a kind, and 6 is a list of strings, 2 plus 4.
TEST_F(XmlBaseTest, LayoutWordFollowsTheKindAndTheReadOnlyField) {
  struct Case {
    JuxLib::ObjectId definition;
    std::uint32_t layout;
  };
  const Case cases[] = {
      {FieldModel::kTitle, 4},       {FieldModel::kCount, 0x44}, {FieldModel::kScore, 0x44},
      {FieldModel::kApproved, 0x44}, {FieldModel::kFile, 0},     {FieldModel::kState, 4},
      {FieldModel::kAuthor, 4},      {FieldModel::kWhen, 0},     {FieldModel::kWhens, 2},
      {FieldModel::kTags, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FieldModel::Object(c.definition).GetAddress().GetChars());
    auto field = Field(c.definition);
    // 99 is none of the expected words, so a GetLayout that stored nothing would be noticed.
    std::uint32_t layout = 99;
    EXPECT_EQ(S_OK, field->GetLayout(&layout));
    EXPECT_EQ(c.layout, layout);
    // With the query flag and a reset state the same field becomes read-only, and its word has to
    // drop to 0 whatever the kind was.
    site->flags = 1 | UICtx::kFlagQuery;
    EXPECT_EQ(S_OK, field->ResetState(1, 0, nullptr, false, true));
    EXPECT_EQ(S_OK, field->GetLayout(&layout));
    EXPECT_EQ(0u, layout);
    // Puts the plain flags back, so that the field of the next row does not begin as read-only.
    site->flags = 1;
  }
  // Without a place for the result the call must succeed and store nothing.
  EXPECT_EQ(S_OK, Field(FieldModel::kTitle)->GetLayout(nullptr));
}

TEST_F(XmlBaseTest, DataLayoutAsksForUploadsOnlyOfAnEditableContent) {
  auto file = Field(FieldModel::kFile);
  std::uint32_t layout = 0;
  EXPECT_EQ(S_OK, file->GetDataLayout(&layout));
  EXPECT_EQ(3u, layout);
  // The same content field, once read-only, falls from 3 to 1; the kind alone is not enough for 3.
  site->flags = 1 | UICtx::kFlagQuery;
  EXPECT_EQ(S_OK, file->ResetState(1, 0, nullptr, false, true));
  EXPECT_EQ(S_OK, file->GetDataLayout(&layout));
  EXPECT_EQ(1u, layout);
  // The query flag is still set here, which makes no difference: a string field reports 1 in
  // either state.
  EXPECT_EQ(S_OK, Field(FieldModel::kTitle)->GetDataLayout(&layout));
  EXPECT_EQ(1u, layout);
}

TEST_F(XmlBaseTest, NotNullTakesTheDefaultOrTheFirstOfferedEntry) {
  const CJuxValue blank;
  auto approved = Field(FieldModel::kApproved);
  // A blank boolean turns into its default false, so boolvalue="0" appears where the plain field
  // would leave the attribute out, and mustbedef changes to 1.
  Option(*approved.Get(), "NotNull", CJuxBoolean::FromBool(true));
  EXPECT_EQ(S_OK, approved->EditValue(&blank, nullptr));
  EXPECT_EQ("<EditBool boolvalue=\"0\" useradio=\"0\" useselectbox=\"0\" mustbedef=\"1\"/>",
            Written());
  auto phase = Field(FieldModel::kPhase);
  // Entry 1 of this type is excluded, so the first entry on offer is 2 and becomes the current
  // one. The blank option is gone from the list too, as the field must have a value.
  Option(*phase.Get(), "NotNull", CJuxBoolean::FromBool(true));
  EXPECT_EQ(S_OK, phase->EditValue(&blank, nullptr));
  EXPECT_EQ(
      "<EditEnum intvalue=\"2\" defaultstr=\"Review\"><OptionList><Option "
      "value=\"2\">Review</Option>"
      "<Option value=\"3\">Final</Option></OptionList></EditEnum>",
      Written());
  auto count = Field(FieldModel::kCount);
  // This attribute's stored default is 7. Using ViewValue shows that the default replaces a blank
  // value in a view as well as in an input.
  Option(*count.Get(), "NotNull", CJuxBoolean::FromBool(true));
  EXPECT_EQ(S_OK, count->ViewValue(&blank));
  EXPECT_EQ("<ViewNumber>7</ViewNumber>", Written());
}

// An enumeration shows its entry's name, or its reference when the field
// shows references, and a number that is no entry as the number.
TEST_F(XmlBaseTest, EnumerationsShowTheirEntrysText) {
  // The list begins with a blank option because these fields may be left without a value.
  const std::string options =
      "<OptionList><Option/><Option value=\"1\">Draft</Option><Option value=\"2\">Review</Option>"
      "<Option value=\"3\">Final</Option></OptionList>";
  struct Case {
    CJuxValue value;
    const char* option;
    CJuxValue setting;
    std::string view;
    std::string edit;
  };
  const CJuxValue two = JuxLib::CJuxEnum::FromInt64(2);
  // The number 4 belongs to no entry, so it serves as its own text and the list stays as it is.
  // ShowReference changes the texts of the options as well as that of the current value. The
  // placeholder shows up in the input only; the view of the missing value stays empty.
  const Case cases[] = {
      {two, nullptr, CJuxValue(), "<ViewString>Review</ViewString>",
       "<EditEnum intvalue=\"2\" defaultstr=\"Review\">" + options + "</EditEnum>"},
      {JuxLib::CJuxEnum::FromInt64(4), nullptr, CJuxValue(), "<ViewString>4</ViewString>",
       "<EditEnum intvalue=\"4\" defaultstr=\"4\">" + options + "</EditEnum>"},
      {two, "ShowReference", CJuxBoolean::FromBool(true), "<ViewString>REVIEW</ViewString>",
       "<EditEnum intvalue=\"2\" defaultstr=\"REVIEW\"><OptionList><Option/><Option "
       "value=\"1\">DRAFT</Option><Option value=\"2\">REVIEW</Option><Option "
       "value=\"3\">FINAL</Option></OptionList></EditEnum>"},
      {CJuxValue(), "Placeholder", CJuxString::FromCStr("Choose"), "",
       "<EditEnum placeholder=\"Choose\">" + options + "</EditEnum>"},
  };
  for (const Case& c : cases) {
    // A new field for each row keeps an option set for one row from reaching the next.
    auto state = Field(FieldModel::kState);
    if (c.option != nullptr) Option(*state.Get(), c.option, c.setting);
    EXPECT_EQ(S_OK, state->ViewValue(&c.value));
    EXPECT_EQ(c.view, Written());
    EXPECT_EQ(S_OK, state->EditValue(&c.value, nullptr));
    EXPECT_EQ(c.edit, Written());
  }
}

// The type's sort order lists the entries by their texts as the kernel
// tools sort them (letter case aside): 1 ascending, 2 descending, by
// reference when the field shows references.
TEST_F(XmlBaseTest, EnumerationsOfferTheirEntriesInTheTypesOrder) {
  namespace Meta = JuxLib::Meta;
  // The entries are declared as beta, Gamma, alpha with the references A, b, c, so an order by
  // text and an order by reference give different lists.
  struct Case {
    std::int64_t sort_order;
    bool show_reference;
    const char* texts;
  };
  // Order 0 keeps the declared sequence. A comparison by bytes would put Gamma before alpha, as
  // capitals come first in ASCII, so the second row holds only if letter case is ignored.
  const Case cases[] = {
      {0, false, "beta|Gamma|alpha|"},
      {1, false, "alpha|beta|Gamma|"},
      {2, false, "Gamma|beta|alpha|"},
      {1, true, "A|b|c|"},
  };
  for (int i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    // Room for the type's entries between the type and the attribute.
    const JuxLib::ObjectId type = JuxLib::MakeId(610, 100 + 10 * i);
    // Row 0 uses 100 for the type and 109 for the attribute, row 1 uses 110 and 119, so the rows'
    // models do not overlap and eight numbers stay free for the three entries.
    const JuxLib::ObjectId attribute = JuxLib::MakeId(610, 109 + 10 * i);
    const std::string name = "sorted" + std::to_string(i);
    JuxLib::ModelBuilder b;
    b.SetEntry(name);
    b.EnumerationType(type, name + "type",
                      {{1, "A", {{Meta::Sys(9), "beta"}}},
                       {2, "b", {{Meta::Sys(9), "Gamma"}}},
                       {3, "c", {{Meta::Sys(9), "alpha"}}}},
                      c.sort_order);
    b.Attribute(attribute, name, Meta::kEnumAttribute, type);
    // Stops the test at once, since a field cannot be bound to an attribute that was not stored.
    ASSERT_TRUE(b.Commit()) << b.GetError();
    auto field = Field(attribute);
    Option(*field.Get(), "ShowReference", CJuxBoolean::FromBool(c.show_reference));
    const CJuxValue blank;
    EXPECT_EQ(S_OK, field->EditValue(&blank, nullptr));
    const std::string written = Written();
    std::string texts;
    // Captures the text before each closing tag. At least one character is required, and the blank
    // option is a self-closed element, so it does not appear in the result.
    const std::regex option(">([^<]+)</Option>");
    for (auto at = std::sregex_iterator(written.begin(), written.end(), option);
         at != std::sregex_iterator(); ++at) {
      texts += (*at)[1].str() + "|";
    }
    // The message adds the sort order, the reference switch and the whole markup, because the
    // joined texts alone do not tell which row failed.
    EXPECT_EQ(c.texts, texts) << c.sort_order << c.show_reference << "\n" << written;
  }
}

TEST_F(XmlBaseTest, TheOptionListKeepsAnExcludedCurrentValue) {
  struct Case {
    const char* command;
    std::int64_t value;
    const char* options;
  };
  // Entry 1 is excluded from this type, yet it is listed while it is the current value. The middle
  // part of INPLACEDATA decides on the blank option: 0 keeps it and 1 drops it. With 2 as the
  // current value, OPTIONS leaves entry 1 out.
  const Case cases[] = {
      {"INPLACEDATA|0|x", 1,
       "<OptionList><Option/><Option value=\"1\">Draft</Option><Option value=\"2\">Review</Option>"
       "<Option value=\"3\">Final</Option></OptionList>"},
      {"INPLACEDATA|1|x", 1,
       "<OptionList><Option value=\"1\">Draft</Option><Option value=\"2\">Review</Option>"
       "<Option value=\"3\">Final</Option></OptionList>"},
      {"OPTIONS", 2,
       "<OptionList><Option/><Option value=\"2\">Review</Option><Option value=\"3\">Final</Option>"
       "</OptionList>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    auto phase = Field(FieldModel::kPhase);
    JuxLib::CJuxDictionary request = JuxLib::CJuxRuntime::CreateDictionary();
    // The command travels in the request dictionary, while the current value is passed as the
    // separate branch argument.
    EXPECT_EQ(S_OK, request.SetEntryValue("sys_branchexpr", CJuxString::FromCStr(c.command)));
    const CJuxValue value = CJuxInteger::FromInt64(c.value);
    EXPECT_EQ(S_OK, phase->HandleRequest(&request, &value, nullptr));
    EXPECT_EQ(c.options, Written());
  }
}

TEST_F(XmlBaseTest, IgnoreAttrdefFormatsAViewByTheValuesOwnType) {
  struct Case {
    CJuxValue value;
    const char* view;
  };
  // The field is a boolean, so none of these texts could come from its own kind. The integer is
  // written unsigned, 2^64 - 2 = 18446744073709551614, the float gets two decimals, and a
  // date-time has no formatter on this path.
  const Case cases[] = {
      {CJuxString::FromCStr("text"), "<ViewString>text</ViewString>"},
      {CJuxInteger::FromInt64(-2), "<ViewNumber>18446744073709551614</ViewNumber>"},
      {FieldModel::Float(1.5), "<ViewNumber>1.50</ViewNumber>"},
      {JuxLib::CJuxDateTime::FromDateTime({2024, 5, 6, 7, 8, 9}), ""},
  };
  for (const Case& c : cases) {
    auto approved = Field(FieldModel::kApproved);
    Option(*approved.Get(), "IgnoreAttrdef", CJuxBoolean::FromBool(true));
    EXPECT_EQ(S_OK, approved->ViewValue(&c.value));
    EXPECT_EQ(c.view, Written());
  }
  // In edit mode the option has no effect: the number 5 goes into the string input that the
  // attribute calls for.
  auto title = Field(FieldModel::kTitle);
  Option(*title.Get(), "IgnoreAttrdef", CJuxBoolean::FromBool(true));
  const CJuxValue number = CJuxInteger::FromInt64(5);
  EXPECT_EQ(S_OK, title->EditValue(&number, nullptr));
  EXPECT_EQ("<EditString maxlength=\"254\" size=\"70\">5</EditString>", Written());
}

TEST_F(XmlBaseTest, EndingAPageMarksTheClassListNotLoaded) {
  auto author = Field(FieldModel::kAuthor);
  // A new control holds an empty array, which means a loaded list without classes, not an unloaded
  // one.
  EXPECT_TRUE(author->class_list_cache.IsArray());
  EXPECT_EQ(0u, author->class_list_cache.GetValueCount());
  // The second round checks that ending a page again leaves the list marked as not loaded.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(S_OK, author->EndPageElement(0, 0));
    EXPECT_EQ(S_FALSE, author->class_list_cache.GetResult());
  }
  // Only object fields drop their class list, so the string field still has its array after the
  // page ends.
  auto title = Field(FieldModel::kTitle);
  EXPECT_EQ(S_OK, title->EndPageElement(0, 0));
  EXPECT_TRUE(title->class_list_cache.IsArray());
}

TEST_F(XmlBaseTest, TheTransactionAsksForBooleansAsText) {
  struct Case {
    const JuxLib::CJuxObject& component;
    std::uint32_t slot;
    const char* view;
    const char* edit;
  };
  // Both switches turn the view into text. Only the controls' slot 31 reaches the input as well,
  // where useselectbox becomes 1; the engine's slot 14 leaves the input unchanged.
  const Case cases[] = {
      {*JuxRef_TxVarEngine(), 14, "<ViewString>Yes</ViewString>",
       "<EditBool boolvalue=\"1\" useradio=\"0\" useselectbox=\"0\" mustbedef=\"0\"/>"},
      {*JuxRef_TxVarControls(), 31, "<ViewString>Yes</ViewString>",
       "<EditBool boolvalue=\"1\" useradio=\"0\" useselectbox=\"1\" mustbedef=\"0\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    auto approved = Field(FieldModel::kApproved);
    // A copy of the context's transaction is the same transaction.
    JuxLib::CJuxTransaction transaction = approved->GetTransaction();
    // The view and the input below depend on this variable, so the test stops if it cannot be set.
    ASSERT_EQ(S_OK, transaction.SetVariableValue(c.component, c.slot, *JuxRef_Boolean(),
                                                 CJuxBoolean::FromBool(true)));
    const CJuxValue value = CJuxBoolean::FromBool(true);
    EXPECT_EQ(S_OK, approved->ViewValue(&value));
    EXPECT_EQ(c.view, Written());
    EXPECT_EQ(S_OK, approved->EditValue(&value, nullptr));
    EXPECT_EQ(c.edit, Written());
  }
}

TEST_F(XmlBaseTest, BooleansAsTextWhenTheFieldAsksForIt) {
  struct Case {
    const char* option;
    std::uint64_t flags;
    CJuxValue value;
    const char* view;
  };
  // Each of the first three rows gives one reason to write text: the selection box, the radio
  // buttons and the flag bit. A missing value then writes nothing, not even an empty element. The
  // description alone is no such reason, so the last row keeps its ViewBool and gains a booldesc.
  const Case cases[] = {
      {"UseCombo", 1, CJuxBoolean::FromBool(true), "<ViewString>Yes</ViewString>"},
      {"UseRadio", 1, CJuxBoolean::FromBool(false), "<ViewString>No</ViewString>"},
      {"", 1 | CXMLBase::kFlagBooleanAsText, CJuxBoolean::FromBool(true),
       "<ViewString>Yes</ViewString>"},
      {"UseCombo", 1, CJuxValue(), ""},
      {"Description", 1, CJuxBoolean::FromBool(true), "<ViewBool boolvalue=\"1\" booldesc=\"x\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    site->flags = c.flags;
    auto approved = Field(FieldModel::kApproved);
    // An empty name marks the row that relies on the flag word alone and sets no option.
    if (c.option[0] != '\0') {
      // Description takes a text; the other options in the table are switches and get true.
      Option(*approved.Get(), c.option,
             std::string_view(c.option) == "Description" ? CJuxValue(CJuxString::FromCStr("x"))
                                                         : CJuxValue(CJuxBoolean::FromBool(true)));
    }
    EXPECT_EQ(S_OK, approved->ViewValue(&c.value));
    EXPECT_EQ(c.view, Written());
  }
}

}  // namespace
