// The generic field's posted texts read back, its group headers and display
// texts, and the formatters' widths, retained input and request answers.
#include "h/juxrefs.h"
#include "juxlib/kernelerror.h"
#include "juxlib/valueconvert.h"
#include "values/inputelement.h"
#include "values/queryrelation.h"
#include "values/retainedinput.h"
#include "values/testdata/fieldsite.h"
#include "values/uitextnumeric.h"
#include "values/xmlbase.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

using JuxLib::CJuxBoolean;
using JuxLib::CJuxInteger;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using knav_testing::FieldModel;

// The exact code matters in these tests: a field that failed for some other reason would not pass
// as having refused its input.
HRESULT InvalidValue() { return JuxLib::GetErrorCode(JuxLib::Meta::kErrInvalidValue); }

// Null characters give an empty text, so a missing value and an empty string look alike here.
// Tests that must tell them apart compare the tags as well.
std::string Text(const CJuxValue& value) {
  // The converted string must outlive the characters read from it.
  const CJuxString text = CJuxString::FromValue(value);
  const char* chars = CJuxString::GetChars(text);
  return chars != nullptr ? chars : "";
}

// The expression is the request's one entry. EXPECT is used because ASSERT cannot stand in a
// function that returns a value.
JuxLib::CJuxDictionary Request(const char* expression) {
  JuxLib::CJuxDictionary request = JuxLib::CJuxRuntime::CreateDictionary();
  EXPECT_EQ(S_OK, request.SetEntryValue("sys_branchexpr", CJuxString::FromCStr(expression)));
  return request;
}

// The texts of a written menu's entries, each followed by a blank.
std::string MenuTexts(const std::string& written) {
  std::string texts;
  // The iterators keep pointing to this expression and to the searched text, so both must live as
  // long as the loop. Entries with an empty text do not match and are left out.
  const std::regex entry("text=\"([^\"]+)\"");
  for (auto at = std::sregex_iterator(written.begin(), written.end(), entry);
       at != std::sregex_iterator(); ++at) {
    // A bar closes each text, the last one too, so that texts with blanks in them such as "Not
    // equal" stay apart.
    texts += (*at)[1].str() + "|";
  }
  return texts;
}

class FieldReadBackTest : public knav_testing::FieldTest {
 protected:
  // The key under which a number field's refused text is stored. The tests compute it with the
  // same function instead of spelling it out.
  std::string NumberKey(JuxLib::ObjectId definition) {
    return NumberInputKey(FieldModel::Object(definition));
  }
};

// An empty text gives no value at all rather than an empty string, a false or a zero. Numbers may
// have leading zeros and a trailing blank, so "00042 " is 42. An object field turns the address
// into the object itself.
TEST_F(FieldReadBackTest, PostedTextsBecomeValuesOfTheFieldsKind) {
  struct Case {
    JuxLib::ObjectId definition;
    const char* posted;
    CJuxValue expected;
  };
  const Case cases[] = {
      {FieldModel::kTitle, "Final", CJuxString::FromCStr("Final")},
      {FieldModel::kTitle, "", CJuxValue()},
      {FieldModel::kCount, "-12", CJuxInteger::FromInt64(-12)},
      {FieldModel::kPages, "00042 ", CJuxInteger::FromInt64(42)},
      {FieldModel::kApproved, "1", CJuxBoolean::FromBool(true)},
      {FieldModel::kApproved, "0", CJuxBoolean::FromBool(false)},
      {FieldModel::kApproved, "", CJuxValue()},
      {FieldModel::kState, "3", JuxLib::CJuxEnum::FromInt64(3)},
      // A number that is no entry is read back as it was posted.
      {FieldModel::kState, "7", JuxLib::CJuxEnum::FromInt64(7)},
      {FieldModel::kState, "", CJuxValue()},
      {FieldModel::kAuthor, "JUX.1.610.1.30", FieldModel::Object(FieldModel::kAnna)},
      {FieldModel::kAuthor, "", CJuxValue()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FieldModel::Object(c.definition).GetAddress().GetChars()) + " " +
                 c.posted);
    auto field = Field(c.definition);
    // Starts with a value that no case expects, so a field that returns S_OK without writing the
    // result is noticed, above all for empty input.
    CJuxValue value = CJuxString::FromCStr("before");
    EXPECT_EQ(S_OK, field->ReadValue(c.posted, &value, nullptr, nullptr));
    // The tag comes first because number and text alone cannot tell an enum 3 from an integer 3.
    EXPECT_EQ(c.expected.GetTag(), value.GetTag());
    EXPECT_EQ(c.expected.ToInteger(), value.ToInteger());
    EXPECT_EQ(Text(c.expected), Text(value));
  }
  auto score = Field(FieldModel::kScore);
  CJuxValue read;
  EXPECT_EQ(S_OK, score->ReadValue("2.5", &read, nullptr, nullptr));
  // 2.5 has an exact binary form, so plain equality is enough. The value is compared as a float,
  // since ToInteger in the loop above would not show the fraction.
  EXPECT_EQ(2.5, JuxLib::ReadFloat(read));
}

// Only the number fields put the refused text aside for the next display; string, yes/no, enum and
// object fields report the error and store nothing. The number with 25 digits is refused although
// it contains nothing but digits.
TEST_F(FieldReadBackTest, BadInputIsRefusedAndLosesNothing) {
  struct Case {
    JuxLib::ObjectId definition;
    const char* posted;
    bool retained;
  };
  const Case cases[] = {
      {FieldModel::kCount, "12x", true},
      {FieldModel::kBig, "1234567890123456789012345", true},
      {FieldModel::kCount, "1.5", true},
      {FieldModel::kScore, "2.5.1", true},
      {FieldModel::kCode, "12345678901", false},
      {FieldModel::kApproved, "yes", false},
      {FieldModel::kState, "abc", false},
      {FieldModel::kAuthor, "JUX.1.610.1.999", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.posted);
    // A new store for each case, so that the count below belongs to this case alone.
    site->view_store = JuxLib::CJuxDictionary::Create();
    auto field = Field(c.definition);
    // The old value must survive the refusal with both its number and its tag.
    CJuxValue value = CJuxInteger::FromInt64(5);
    EXPECT_EQ(InvalidValue(), field->ReadValue(c.posted, &value, nullptr, nullptr));
    EXPECT_EQ(5, value.ToInteger());
    EXPECT_EQ(JuxLib::JuxTag::kInteger, value.GetTag());
    EXPECT_EQ(c.retained ? 1u : 0u, site->view_store.GetEntryCount());
    if (c.retained) {
      // The text is kept exactly as posted, so the user gets back what was typed.
      EXPECT_EQ(c.posted, Text(GetRetainedInput(*field.Get(), NumberKey(c.definition))));
    }
  }
}

// The posted address comes from the client: an object the user may not read
// names no object.
TEST_F(FieldReadBackTest, AnObjectTheUserMayNotReadIsNoValue) {
  auto author = Field(FieldModel::kAuthor);
  // A read object other than the value is handed to the view's local
  // objects.
  struct Case {
    JuxLib::ObjectId object;
    CJuxValue value;
    HRESULT result;
    // How many objects reach the view's local objects. A newly chosen one does, a refused one does
    // not, and neither does one that is already the field's value.
    std::size_t handed;
  };
  const CJuxValue five = CJuxInteger::FromInt64(5);
  const Case cases[] = {{FieldModel::kAnna, five, S_OK, 1},
                        {FieldModel::kSecret, five, InvalidValue(), 0},
                        {FieldModel::kAnna, FieldModel::Object(FieldModel::kAnna), S_OK, 0}};
  for (const Case& c : cases) {
    site->local_objects.clear();
    // A thread of its own, so that the user's login ends with it.
    std::thread([&] {
      // ASSERT leaves the lambda only, so the thread still ends normally and is joined even if the
      // login fails.
      ASSERT_EQ(S_OK, JuxLib::CJuxRuntime::Login(
                          knav_testing::PageModel::Object(knav_testing::PageModel::kUser)));
      // A copy, because ReadValue overwrites its argument and the table is constant.
      CJuxValue value = c.value;
      const std::string address = knav_testing::PageModel::Address(c.object);
      EXPECT_EQ(c.result, author->ReadValue(address.c_str(), &value, nullptr, nullptr));
      EXPECT_EQ(FAILED(c.result) ? JuxLib::JuxTag::kInteger : JuxLib::JuxTag::kObject,
                value.GetTag());
    }).join();
    // Read after the join, so no other thread is still adding to the list.
    EXPECT_EQ(c.handed, site->local_objects.size()) << c.object;
  }
}

// The refused text goes through three stages: the failed reading stores it, the next display
// prefers it to the value, and the next successful reading removes it.
TEST_F(FieldReadBackTest, ARetainedTextShowsUntilTheFieldReadsBack) {
  auto count = Field(FieldModel::kCount);
  CJuxValue value = CJuxInteger::FromInt64(5);
  EXPECT_EQ(InvalidValue(), count->ReadValue("12x", &value, nullptr, nullptr));
  // The value is still 5 here, yet the input shows 12x, so the store has precedence over the
  // value.
  EXPECT_EQ(S_OK, count->EditValue(&value, nullptr));
  EXPECT_EQ("<EditNumber maxlength=\"21\" size=\"21\">12x</EditNumber>", Written());
  EXPECT_EQ(S_OK, count->ReadValue("12", &value, nullptr, nullptr));
  // Now the text comes from the value again. If the entry had stayed, the old 12x would cover the
  // accepted 12.
  EXPECT_EQ(S_OK, count->EditValue(&value, nullptr));
  EXPECT_EQ("<EditNumber maxlength=\"21\" size=\"21\">12</EditNumber>", Written());
  EXPECT_EQ(0u, site->view_store.GetEntryCount());

  EXPECT_EQ(InvalidValue(), count->ReadValue("12x", &value, nullptr, nullptr));
  // An empty input is a successful reading as well and must clear the entry, or a user who empties
  // the field would see the wrong text again.
  EXPECT_EQ(S_OK, count->ReadValue("", &value, nullptr, nullptr));
  EXPECT_EQ(0u, site->view_store.GetEntryCount());

  // A read-only field keeps nothing; without a store nothing is kept either.
  site->flags = 1 | UICtx::kFlagQuery;
  EXPECT_EQ(InvalidValue(), count->ReadValue("12x", &value, nullptr, nullptr));
  EXPECT_EQ(0u, site->view_store.GetEntryCount());
  site->flags = 1;
  site->offer_view_store = false;
  EXPECT_EQ(InvalidValue(), count->ReadValue("12x", &value, nullptr, nullptr));
  // The lookup has to cope with a missing store too and then gives no value.
  EXPECT_FALSE(JuxLib::HasValue(GetRetainedInput(*count.Get(), NumberKey(FieldModel::kCount))));
}

// The same field can appear at several places of one form, so the key includes the way to the
// value. Otherwise a wrong text typed in one row would show up in another.
TEST_F(FieldReadBackTest, RetainedTextsAreKeptPerValuePath) {
  auto count = Field(FieldModel::kCount);
  const std::string key = NumberKey(FieldModel::kCount);
  EXPECT_EQ("error_" + key, RetainedInputKey(*count.Get(), key));
  // Definitions and indices are two lists that belong together by position, so they are filled in
  // pairs.
  ASSERT_EQ(S_OK, site->path_definitions.Append(FieldModel::Object(FieldModel::kAuthor)));
  ASSERT_EQ(S_OK, site->path_indices.Append(CJuxInteger::FromInt64(-2)));
  ASSERT_EQ(S_OK, site->path_definitions.Append(FieldModel::Object(FieldModel::kCount)));
  ASSERT_EQ(S_OK, site->path_indices.Append(CJuxInteger::FromInt64(3)));
  // Each pair adds a hyphen, the definition's address, a hyphen and the index. The index -2 brings
  // its own sign, which explains the double hyphen.
  EXPECT_EQ("error_" + key + "-JUX.1.610.1.10--2-JUX.1.610.1.4-3",
            RetainedInputKey(*count.Get(), key));
}

// The width has to leave room for the separators: the whole number asks for 21 characters plain,
// as in the tests above, and for 29 with grouping. The decimal fields show their fixed number of
// places, twenty for the score and two for the price, even when these are zeros.
TEST_F(FieldReadBackTest, InputWidthsFollowTheDigits) {
  struct Case {
    JuxLib::ObjectId definition;
    bool grouping_option;
    char thousand;
    const char* edit;
  };
  const Case cases[] = {
      {FieldModel::kCount, true, ',',
       "<EditNumber maxlength=\"29\" size=\"29\">1,234</EditNumber>"},
      {FieldModel::kScore, false, 0,
       "<EditNumber maxlength=\"31\" size=\"31\">1234.00000000000000000000</EditNumber>"},
      {FieldModel::kPrice, false, 0, "<EditNumber maxlength=\"9\" size=\"9\">1234.00</EditNumber>"},
  };
  for (const Case& c : cases) {
    WytGuiBase::Setup::Values settings;
    settings.thousand = c.thousand;
    // These settings apply beyond this field, so they are set before the field formats anything
    // and are taken back after the loop.
    WytGuiBase::Setup::Set(settings);
    auto field = Field(c.definition);
    if (c.grouping_option) Option(*field.Get(), "DigitGrouping", CJuxBoolean::FromBool(true));
    // The count field is given an integer and the other two a float, to match their kinds.
    const CJuxValue value =
        c.definition == FieldModel::kCount ? CJuxInteger::FromInt64(1234) : FieldModel::Float(1234);
    EXPECT_EQ(S_OK, field->EditValue(&value, nullptr));
    EXPECT_EQ(c.edit, Written());
  }
  // Later tests would otherwise run with the last separator set here. The checks in the loop use
  // EXPECT, which carries on after a failure, so this line is still reached.
  WytGuiBase::Setup::Reset();
}

// Bit 54 of the flags brings the changeop attribute, with 5010 unless the Change option names
// another number. A column width is written when it is an absolute text such as 120px; 50% and the
// plain number 50 leave it out. The other options become attributes of the same name in lower
// case.
TEST_F(FieldReadBackTest, InputOptionsComeFromTheFieldAndItsItem) {
  struct Case {
    const char* option;
    CJuxValue option_value;
    std::uint64_t flags;
    CJuxValue column;
    const char* edit;
  };
  const Case cases[] = {
      {"", CJuxValue(), 1 | (1ull << 54), CJuxValue(),
       "<EditString maxlength=\"10\" size=\"10\" changeop=\"5010\"/>"},
      {"Change", CJuxString::FromCStr("7"), 1 | (1ull << 54), CJuxValue(),
       "<EditString maxlength=\"10\" size=\"10\" changeop=\"7\"/>"},
      {"", CJuxValue(), 1, CJuxString::FromCStr("120px"),
       "<EditString maxlength=\"10\" size=\"10\" columnwidth=\"120px\"/>"},
      {"", CJuxValue(), 1, CJuxString::FromCStr("50%"),
       "<EditString maxlength=\"10\" size=\"10\"/>"},
      {"", CJuxValue(), 1, CJuxInteger::FromInt64(50),
       "<EditString maxlength=\"10\" size=\"10\"/>"},
      {"Placeholder", CJuxString::FromCStr("Code"), 1, CJuxValue(),
       "<EditString maxlength=\"10\" size=\"10\" placeholder=\"Code\"/>"},
      {"MaskPattern", CJuxString::FromCStr("99-99"), 1, CJuxValue(),
       "<EditString maxlength=\"10\" size=\"10\" maskpattern=\"99-99\"/>"},
      {"InputAutocomplete", CJuxString::FromCStr("off"), 1, CJuxValue(),
       "<EditString maxlength=\"10\" size=\"10\" inputautocomplete=\"off\"/>"},
      {"UseMultiline", CJuxBoolean::FromBool(true), 1, CJuxValue(),
       "<EditString maxlength=\"10\" size=\"10\" usemultiline=\"1\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    site->flags = c.flags;
    site->column_width = c.column;
    // A site without a width answers E_NOTIMPL, and the field must treat that as no width and
    // still write the input.
    site->column_width_result = JuxLib::HasValue(c.column) ? S_OK : E_NOTIMPL;
    auto code = Field(FieldModel::kCode);
    // An empty name marks the rows that set no option on the field.
    if (c.option[0] != '\0') Option(*code.Get(), c.option, c.option_value);
    const CJuxValue blank;
    EXPECT_EQ(S_OK, code->EditValue(&blank, nullptr));
    EXPECT_EQ(c.edit, Written());
  }
}

// A preset width stands where the item gives none or a relative one; an
// item's value of another kind asks for no width at all.
TEST_F(FieldReadBackTest, APresetColumnWidthGivesWayToTheItemsOwn) {
  struct Case {
    CJuxValue column;
    const char* edit;
  };
  // The first and third rows fall back to the preset 12em, the second replaces it. The last row
  // shows that a number is not treated like a missing width: it drops the preset as well.
  const Case cases[] = {
      {CJuxValue(), "<EditString columnwidth=\"12em\"/>"},
      {CJuxString::FromCStr("120px"), "<EditString columnwidth=\"120px\"/>"},
      {CJuxString::FromCStr("50%"), "<EditString columnwidth=\"12em\"/>"},
      {CJuxInteger::FromInt64(50), "<EditString/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    site->column_width = c.column;
    site->column_width_result = JuxLib::HasValue(c.column) ? S_OK : E_NOTIMPL;
    auto code = Field(FieldModel::kCode);
    // Called directly and not through EditValue, so the element carries neither maxlength nor size
    // and the width can be checked alone.
    EXPECT_EQ(S_OK, WriteInputElement(*code.Get(), *code.Get(),
                                      CmGen::OVTZIRK_1_1001_SchemaBase::Element::kEditString,
                                      nullptr, {}, "12em"));
    EXPECT_EQ(c.edit, Written());
  }
}

// An object field hands every other request to its object value context: on
// a search form a multiple field offers "INCLUDES" beside "IN".
TEST_F(FieldReadBackTest, AnObjectFieldOffersItsCandidates) {
  struct Case {
    JuxLib::ObjectId definition;
    bool includes;
  };
  const Case cases[] = {{FieldModel::kAuthors, true}, {FieldModel::kAuthor, false}};
  for (const Case& c : cases) {
    // The query flag makes this a search form; the request for options is answered with search
    // operators in addition to the candidates.
    site->flags = 1 | UICtx::kFlagQuery | (1ull << 21);
    CJuxValueArray hints;
    ASSERT_EQ(S_OK, hints.Append(FieldModel::Object(FieldModel::kAnna)));
    ASSERT_EQ(S_OK, hints.Append(FieldModel::Object(FieldModel::kNameless)));
    // The candidates come from the site's hint, so it must be in place before the request is
    // handled.
    site->value_hint = hints;
    auto field = Field(c.definition);
    const JuxLib::CJuxDictionary request = Request("OPTIONS");
    EXPECT_EQ(S_OK, field->HandleRequest(&request, nullptr, nullptr));
    const std::string written = Written();
    // Compares presence with the expected flag, so a single field that offers INCLUDES fails just
    // like a multiple field that lacks it.
    EXPECT_EQ(c.includes, written.find("value=\"INCLUDES\"") != std::string::npos) << written;
    // The closing quote belongs to the search text; without it INCLUDES would match as well and
    // hide a missing IN.
    EXPECT_NE(std::string::npos, written.find("value=\"IN\"")) << written;
    EXPECT_NE(std::string::npos, written.find("value=\"JUX.1.610.1.30\"")) << written;
  }
}

// The same field answers differently once the option is set, so the option has to be looked up on
// each call and may not be remembered from the first.
TEST_F(FieldReadBackTest, PasswordInputsAskBrowsersForANewPassword) {
  auto field = Field(FieldModel::kCode);
  EXPECT_EQ("new-password", Text(GetInputAutocompleteOption(*field.Get())));
  Option(*field.Get(), "InputAutocomplete", CJuxString::FromCStr("current-password"));
  EXPECT_EQ("current-password", Text(GetInputAutocompleteOption(*field.Get())));
}

// The number after the colon is the input mode, not an operator code: mode 3 has inputs for a
// lower and an upper value, mode 1 has one. A mode that is missing or no number still succeeds and
// gives an empty term, so the client can replace the old inputs with nothing.
TEST_F(FieldReadBackTest, ChangeQrWritesTheInputsOfTheChosenMode) {
  struct Case {
    const char* command;
    const char* written;
  };
  const Case cases[] = {
      {"CHANGEQR:3",
       "<QueryTerm><QueryValue><EditNumber maxlength=\"21\" size=\"21\"/></QueryValue>"
       "<QueryValueMax><EditNumber maxlength=\"21\" size=\"21\"/></QueryValueMax></QueryTerm>"},
      {"CHANGEQR:1",
       "<QueryTerm><QueryValue><EditNumber maxlength=\"21\" "
       "size=\"21\"/></QueryValue></QueryTerm>"},
      {"CHANGEQR:x", "<QueryTerm/>"},
      {"CHANGEQR", "<QueryTerm/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    auto count = Field(FieldModel::kCount);
    const JuxLib::CJuxDictionary request = Request(c.command);
    EXPECT_EQ(S_OK, count->HandleRequest(&request, nullptr, nullptr));
    EXPECT_EQ(c.written, Written());
  }
  auto count = Field(FieldModel::kCount);
  std::vector<std::string> names;
  // The callback stands in for the code that writes an input. It is called once for each value,
  // and the field has a different name each time, so that the two inputs are posted apart.
  EXPECT_EQ(S_OK, WriteQueryInputs({*count.Get(), *count.Get(), "Number", false, {}}, "3", [&] {
              // The name is copied while the callback runs, since it changes between the calls.
              names.emplace_back(count->GetFieldName());
              return S_OK;
            }));
  // The tails 2 and 3 are the names under which the search read-back expects the lower and the
  // upper value.
  EXPECT_EQ((std::vector<std::string>{"3_0_12_2", "3_0_12_3"}), names);
}

// Each kind offers just the operators its condition can express: no ranges for yes/no and enum
// fields, text patterns for strings alone, and full text as the file field's single entry. The
// generic field has no entries for a date; the last test shows the menu that dates get elsewhere.
TEST_F(FieldReadBackTest, OperatorMenusSuitTheKind) {
  struct Case {
    JuxLib::ObjectId definition;
    const char* operators;
  };
  const Case cases[] = {
      {FieldModel::kTitle,
       "Equal|Not equal|Any value|No value|Starts with|Does not begin with|Ends with|"
       "Does not end with|Contains|Does not contain|Full text|Sounds like|Does not sound like|"},
      {FieldModel::kCount, "Equal|Not equal|Any value|No value|From|To|Between|"},
      {FieldModel::kApproved, "Equal|Any value|No value|"},
      {FieldModel::kFile, "Full text|"},
      {FieldModel::kState, "Equal|Not equal|Any value|No value|"},
      {FieldModel::kWhen, ""},
  };
  for (const Case& c : cases) {
    auto field = Field(c.definition);
    const JuxLib::CJuxDictionary request = Request("IV_SHOWQR");
    EXPECT_EQ(S_OK, field->HandleRequest(&request, nullptr, nullptr));
    const std::string written = Written();
    const std::string operators = MenuTexts(written);
    EXPECT_EQ(c.operators, operators);
  }
  auto count = Field(FieldModel::kCount);
  const JuxLib::CJuxDictionary request = Request("IV_SHOWQR");
  EXPECT_EQ(S_OK, count->HandleRequest(&request, nullptr, nullptr));
  // Choosing an entry sends the operator code together with the input mode. Operator 7 goes with
  // mode 3, the mode with two inputs in the test before.
  EXPECT_NE(std::string::npos, Written().find("callback=\"({ value: 7, mode: 3 })\""));
}

// The header is what the user sees, the key is what identifies the group, and the two can differ.
// With mode 100 a string is headed by its first letter while the key stays the full text: "Zebra"
// gives Z. The letter is a whole character, so the two bytes of an umlaut stay together. Yes/no
// groups show a word but have true or false as key.
TEST_F(FieldReadBackTest, GroupHeadersAndTheirKeys) {
  struct Case {
    JuxLib::ObjectId definition;
    CJuxValueArray groups;
    // An index equal to the number of values is past the end. That row expects S_OK, no output and
    // an unchanged key.
    std::uint32_t index;
    std::int32_t mode;
    const char* written;
    const char* key;
  };
  auto strings = [](std::initializer_list<const char*> texts) {
    CJuxValueArray list;
    // EXPECT again, because the lambda returns the list.
    for (const char* text : texts) EXPECT_EQ(S_OK, list.Append(CJuxString::FromCStr(text)));
    return list;
  };
  CJuxValueArray people;
  EXPECT_EQ(S_OK, people.Append(FieldModel::Object(FieldModel::kAnna)));
  CJuxValueArray flags;
  EXPECT_EQ(S_OK, flags.Append(CJuxBoolean::FromBool(true)));
  EXPECT_EQ(S_OK, flags.Append(CJuxBoolean::FromBool(false)));
  const Case cases[] = {
      {FieldModel::kTitle, strings({"a", "b", "Zebra"}), 2, 100, "<ViewString>Z</ViewString>",
       "Zebra"},
      {FieldModel::kTitle, strings({"\xC3\x84rger"}), 0, 100, "<ViewString>\xC3\x84</ViewString>",
       "\xC3\x84rger"},
      {FieldModel::kTitle, strings({"Zebra"}), 0, 0, "<ViewString>Zebra</ViewString>", "Zebra"},
      {FieldModel::kTitle, strings({"a", "b"}), 2, 100, "", "unchanged"},
      {FieldModel::kAuthor, people, 0, 0, "<ViewString>Anna Berg</ViewString>", "Anna Berg"},
      {FieldModel::kApproved, flags, 0, 0, "<ViewString>Yes</ViewString>", "true"},
      {FieldModel::kApproved, flags, 1, 0, "<ViewString>No</ViewString>", "false"},
      {FieldModel::kCount,
       [] {
         CJuxValueArray numbers;
         EXPECT_EQ(S_OK, numbers.Append(CJuxInteger::FromInt64(42)));
         return numbers;
       }(),
       0, 0, "<ViewNumber>42</ViewNumber>", "42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    auto field = Field(c.definition);
    // A text that no group has, so the row past the end can prove that the key was not written.
    CJuxValue key = CJuxString::FromCStr("unchanged");
    EXPECT_EQ(S_OK, field->GroupValues(nullptr, &c.groups, c.index, c.index, c.mode, &key));
    EXPECT_EQ(c.written, Written());
    EXPECT_EQ(c.key, Text(key));
  }
}

// The option asks for the reference, but an object without one falls back to its name, so the
// display does not stay empty. Without the option the name is shown, even by a string field that
// is handed an object.
TEST_F(FieldReadBackTest, AnObjectShowsItsReferenceOrElseItsName) {
  auto author = Field(FieldModel::kAuthor);
  Option(*author.Get(), "ShowReference", CJuxBoolean::FromBool(true));
  const CJuxValue nameless = FieldModel::Object(FieldModel::kNameless);
  CJuxValue shown;
  EXPECT_EQ(S_OK, author->GetDisplayValue(&nameless, &shown));
  EXPECT_EQ("Nobody", Text(shown));
  const CJuxValue first = knav_testing::PageModel::Object(knav_testing::PageModel::kFirst);
  const std::string reference =
      Text(knav_testing::PageModel::Object(knav_testing::PageModel::kFirst).GetReference(false));
  // Guards the comparison below: if the reference were empty, two empty texts would count as equal
  // and prove nothing.
  ASSERT_FALSE(reference.empty());
  EXPECT_EQ(S_OK, author->GetDisplayValue(&first, &shown));
  EXPECT_EQ(reference, Text(shown));
  const CJuxValue anna = FieldModel::Object(FieldModel::kAnna);
  // A new field, because the option set above would still apply to the first one.
  auto plain = Field(FieldModel::kAuthor);
  EXPECT_EQ(S_OK, plain->GetDisplayValue(&anna, &shown));
  EXPECT_EQ("Anna Berg", Text(shown));
  auto title = Field(FieldModel::kTitle);
  EXPECT_EQ(S_OK, title->GetDisplayValue(&anna, &shown));
  EXPECT_EQ("Anna Berg", Text(shown));
}

// The formatter is used directly here, with more places than a double can represent, so the digits
// have to be carried as text.
TEST_F(FieldReadBackTest, DecimalNumbersKeepTheirTextAndDatesHaveTheirMenu) {
  auto field = Field(FieldModel::kPrice);
  UITextNumber number(*field.Get(), *field.Get(), FieldModel::Object(FieldModel::kPrice), true, 30,
                      20);
  EXPECT_EQ(47, number.InputWidth());
  // The value is given as a string, grouped and filled up to twenty decimal places. Its digits
  // stay exact, and the sign stands before the first group.
  EXPECT_EQ(S_OK, number.FormatValueAs(CJuxString::FromCStr("-1234.5"), false));
  EXPECT_EQ("<ViewNumber>-1,234.50000000000000000000</ViewNumber>", Written());
  CJuxValue read;
  // Parsing goes the other way: the separator and the closing zero disappear, so "1,234.50" is
  // stored as "1234.5" and equal numbers have equal texts.
  EXPECT_EQ(S_OK, number.ParseText("1,234.50", &read));
  EXPECT_EQ("1234.5", Text(read));
  EXPECT_EQ(InvalidValue(), number.ParseText("1.2.3", &read));
  // The refused text with two points must leave the earlier result alone.
  EXPECT_EQ("1234.5", Text(read));

  const JuxLib::CJuxDictionary request = Request("IV_SHOWQR");
  // The field is a price, but the kind passed along is a date, so the menu follows the given kind
  // and not the field's own definition.
  EXPECT_EQ(S_OK, HandleQueryRelationRequest({*field.Get(), *field.Get(), "Date", true, {}},
                                             request, [] { return S_OK; }));
  const std::string written = Written();
  const std::string operators = MenuTexts(written);
  // The same seven operators as for numbers, since dates have an order too.
  EXPECT_EQ("Equal|Not equal|Any value|No value|From|To|Between|", operators);
}

}  // namespace
