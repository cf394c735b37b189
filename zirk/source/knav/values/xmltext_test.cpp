// The text control: texts as text areas with their rows, one line per text
// line, the posted text read back into strings and contents, and the
// height a user drags kept in the user's settings.
#include "values/xmltext.h"

#include "juxlib/action.h"
#include "values/testdata/valuemodel.h"
#include "values/testdata/valuesite.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace xmltext_test {

using JuxLib::CJuxBoolean;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxInteger;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using knav_testing::FieldModel;
using knav_testing::ValueModel;

// Fixture the tests below share. Text() binds a control to an attribute definition, the string
// attribute kAmountText unless a test names another, and Strings() and Lines() turn C++ texts into
// a list value and back, so that expectations can be written as plain vectors.
class TextTest : public knav_testing::ValueControlTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first. A fatal assertion inside it ends only that function, not
    // this one, so without the check the value model would be loaded on a fixture that is half
    // built.
    knav_testing::ValueControlTest::SetUp();
    if (HasFatalFailure()) return;
    ValueModel::Load();
  }
  ComPtr<ComObject<CXMLText>> Text(JuxLib::ObjectId definition = ValueModel::kAmountText) {
    return Bound<CXMLText>(definition);
  }
  static CJuxValue Strings(std::vector<const char*> texts) {
    std::vector<CJuxValue> values;
    for (const char* text : texts) values.push_back(CJuxString::FromCStr(text));
    return CJuxValueArray::FromStrings(values.data(), static_cast<std::uint32_t>(values.size()));
  }
  // Also takes a value that is a single string, which counts as a list of one: "a\nb" in a string
  // field comes back as one entry with the line break still in it.
  static std::vector<std::string> Lines(const CJuxValue& list) {
    std::vector<std::string> lines;
    for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
      lines.push_back(CJuxString::ConvertToString(JuxLib::GetListElement(list, i)));
    }
    return lines;
  }
};

// Three sources in order of rank: a usable stored height, then the "Rows" option, then 4. A stored
// height that cannot be used falls through to the next source and is no error: "9999999999" with
// an option of 10 gives 10, while "abc" or "0" without an option gives 4.
TEST_F(TextTest, TheRowsComeFromTheDraggedHeightOrTheOption) {
  struct Case {
    const char* what;
    CJuxValue rows_option;
    const char* stored;  // null: none
    const char* written;
  };
  const Case cases[] = {
      {"neither", CJuxValue(), nullptr, "<EditText rows=\"4\" cols=\"0\" showresizebar=\"1\"/>"},
      {"the option", CJuxInteger::FromInt64(10), nullptr,
       "<EditText rows=\"10\" cols=\"0\" showresizebar=\"1\"/>"},
      {"the height wins", CJuxInteger::FromInt64(10), "12",
       "<EditText rows=\"12\" cols=\"0\" showresizebar=\"1\"/>"},
      {"a height that is no number", CJuxValue(), "abc",
       "<EditText rows=\"4\" cols=\"0\" showresizebar=\"1\"/>"},
      {"a height out of range is none", CJuxInteger::FromInt64(10), "9999999999",
       "<EditText rows=\"10\" cols=\"0\" showresizebar=\"1\"/>"},
      {"no rows at all", CJuxValue(), "0", "<EditText rows=\"4\" cols=\"0\" showresizebar=\"1\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new dictionary for each case, so that a height stored by one case cannot decide the rows
    // of the next.
    site->customization = CJuxDictionary::Create();
    if (c.stored != nullptr) {
      ASSERT_EQ(S_OK, CJuxDictionary::FromValue(site->customization)
                          .SetEntryValue("textheight", CJuxString::FromCStr(c.stored)));
    }
    auto control = Text();
    // The option is left unset, not set to an empty value, when a case has none. That is what lets
    // the default of 4 show.
    if (JuxLib::HasValue(c.rows_option)) Option(*control.Get(), "Rows", c.rows_option);
    const CJuxValue empty;
    EXPECT_EQ(S_OK, control->EditValue(&empty, nullptr));
    EXPECT_EQ(c.written, Written());
  }
}

// Pins how a text is cut for display. Both "\n" and "\r\n" end a line, and the "\r" is not shown.
// Markup in the text is escaped even when the field is marked as HTML, which adds just the
// ishtmlproperty attribute. An empty string writes nothing as a view but still an empty text area
// as an edit, and there without ishtmlproperty although the option is set.
TEST_F(TextTest, EachLineIsATextLine) {
  struct Case {
    JuxLib::ObjectId definition;
    CJuxValue value;
    bool html;
    const char* view;
    const char* edit;
  };
  // One text with both kinds of line end and a tag, so that the same three lines, "a", "b <i>" and
  // "c", are expected from each case that uses it on a string field.
  const CJuxValue three = CJuxString::FromCStr("a\nb <i>\r\nc");
  const Case cases[] = {
      {ValueModel::kAmountText, three, false,
       "<ViewText><TextLine>a</TextLine><TextLine>b &lt;i&gt;</TextLine><TextLine>c</TextLine>"
       "</ViewText>",
       "<EditText rows=\"4\" cols=\"0\" showresizebar=\"1\"><TextLine>a</TextLine><TextLine>b "
       "&lt;i&gt;</TextLine><TextLine>c</TextLine></EditText>"},
      {ValueModel::kAmountText, three, true,
       "<ViewText ishtmlproperty=\"1\"><TextLine>a</TextLine><TextLine>b &lt;i&gt;</TextLine>"
       "<TextLine>c</TextLine></ViewText>",
       "<EditText rows=\"4\" cols=\"0\" ishtmlproperty=\"1\" showresizebar=\"1\"><TextLine>a"
       "</TextLine><TextLine>b &lt;i&gt;</TextLine><TextLine>c</TextLine></EditText>"},
      {ValueModel::kAmountText, CJuxString::FromCStr(""), true, "",
       "<EditText rows=\"4\" cols=\"0\" showresizebar=\"1\"/>"},
      {ValueModel::kLines, Strings({"a\nb", "c"}), false,
       "<ViewText><TextLine>a</TextLine><TextLine>b</TextLine><TextLine>c</TextLine></ViewText>",
       "<EditText rows=\"4\" cols=\"0\" showresizebar=\"1\"><TextLine>a</TextLine><TextLine>b"
       "</TextLine><TextLine>c</TextLine></EditText>"},
      // A type the control cannot show writes nothing.
      {ValueModel::kWhen, three, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    auto control = Text(c.definition);
    if (c.html) Option(*control.Get(), "HTMLStringDef", CJuxBoolean::FromBool(true));
    // View and edit run on one control in turn. Each comparison expects the output of its own call
    // alone, so Written() has to be read between the two.
    EXPECT_EQ(S_OK, control->ViewValue(&c.value));
    EXPECT_EQ(c.view, Written());
    EXPECT_EQ(S_OK, control->EditValue(&c.value, nullptr));
    EXPECT_EQ(c.edit, Written());
  }
}

// A list of strings as much as one string is one text area: the reader
// hands the control the one posted text, never a text per index.
TEST_F(TextTest, LayoutOfTheField) {
  for (const JuxLib::ObjectId definition : {ValueModel::kAmountText, ValueModel::kLines}) {
    SCOPED_TRACE(definition == ValueModel::kLines ? "a list" : "a string");
    // Set again on each pass because the end of the loop body adds the query flag, which would
    // otherwise still be there for the list.
    site->flags = 1;  // the fixture's editable word
    auto control = Text(definition);
    std::uint32_t layout = 0;
    EXPECT_EQ(S_OK, control->GetLayout(&layout));
    EXPECT_EQ(0x10u, layout);
    Option(*control.Get(), "MultiLine", CJuxBoolean::FromBool(true));
    EXPECT_EQ(S_OK, control->GetLayout(&layout));
    // 0x10 for the editable field plus 4 for the multi-line text. The option is set on a control
    // that has already answered once, so the layout must be worked out anew on each call.
    EXPECT_EQ(0x14u, layout);
    site->flags = 1 | UICtx::kFlagQuery;
    // The state is started again after the site's flags change and before the layout is asked for;
    // with the query flag the whole word is 0, without even the 0x10.
    EXPECT_EQ(S_OK, control->ResetState(1, 0, nullptr, false, true));
    EXPECT_EQ(S_OK, control->GetLayout(&layout));
    EXPECT_EQ(0u, layout);
  }
}

// The lines typed are the list, an empty one a blank entry, shown again
// as they were typed.
TEST_F(TextTest, AListReadFromItsTextAreaShowsItsLinesAgain) {
  auto control = Text(ValueModel::kLines);
  CJuxValue value = Strings({"old", "tags"});
  // Four lines replace the two old entries; nothing is appended or merged. The empty third line
  // becomes a single space, which keeps its place in the list, so the edit below can show four
  // lines again. With a null second value the result goes into the value passed in.
  ASSERT_EQ(S_OK, control->ReadValue("a\nb\n\nc", &value, nullptr, nullptr));
  EXPECT_EQ((std::vector<std::string>{"a", "b", " ", "c"}), Lines(value));
  EXPECT_EQ(S_OK, control->EditValue(&value, nullptr));
  EXPECT_EQ(
      "<EditText rows=\"4\" cols=\"0\" showresizebar=\"1\"><TextLine>a</TextLine><TextLine>b"
      "</TextLine><TextLine> </TextLine><TextLine>c</TextLine></EditText>",
      Written());
}

// A string keeps the posted text whole, while a list is cut at "\n" alone. So "a\n" makes two
// entries, the last one a single space, and "a\r\nb" leaves the "\r" at the end of the first
// entry. An empty post gives no value for either kind, not an empty string or a list with one
// blank.
TEST_F(TextTest, PostedTextsBecomeStringsAndLines) {
  struct Case {
    JuxLib::ObjectId definition;
    const char* posted;
    std::vector<std::string> read;  // empty: blank
  };
  const Case cases[] = {
      {ValueModel::kAmountText, "a\nb", {"a\nb"}},     {ValueModel::kAmountText, "", {}},
      {ValueModel::kLines, "a\n\nb", {"a", " ", "b"}}, {ValueModel::kLines, "a\n", {"a", " "}},
      {ValueModel::kLines, "a\r\nb", {"a\r", "b"}},    {ValueModel::kLines, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.posted);
    // Starts from an old value, so that a read which left it untouched would fail the blank cases
    // as well as the others.
    CJuxValue value = CJuxString::FromCStr("old");
    EXPECT_EQ(S_OK, Text(c.definition)->ReadValue(c.posted, &value, nullptr, nullptr));
    if (c.read.empty()) {
      EXPECT_FALSE(JuxLib::HasValue(value));
    } else {
      EXPECT_EQ(c.read, Lines(value));
    }
  }
}

// Goes through the life of a content: made from the first text, left alone when the same text is
// posted again, and dropped when the text is emptied. The second half does the same for an
// aggregate, where the text sits in a content inside it.
TEST_F(TextTest, AContentIsWrittenOnlyWhenItsTextChanged) {
  auto control = Text(ValueModel::kBody);
  CJuxValue value;
  ASSERT_EQ(S_OK, control->ReadValue("first", &value, nullptr, nullptr));
  JuxLib::CJuxContent content = JuxLib::CJuxContent::FromValue(value);
  ASSERT_TRUE(JuxLib::HasValue(content)) << "a new content";
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  EXPECT_EQ("first", CJuxString::ToString(content.GetContent(transaction, 1, 0)));
  // The hash is taken before the second read and compared after it. Equal handles alone would not
  // show whether the text had been written into the same content again.
  const CJuxValue hash = content.GetHash();
  CJuxValue again = content;
  ASSERT_EQ(S_OK, control->ReadValue("first", &again, nullptr, nullptr));
  EXPECT_TRUE(JuxLib::CJuxContent::FromValue(again) == content) << "kept as it was";
  EXPECT_EQ(CJuxString::ConvertToString(hash),
            CJuxString::ConvertToString(JuxLib::CJuxContent::FromValue(again).GetHash()));
  EXPECT_EQ(S_OK, control->ViewValue(&again));
  EXPECT_EQ("<ViewText><TextLine>first</TextLine></ViewText>", Written());
  ASSERT_EQ(S_OK, control->ReadValue("", &again, nullptr, nullptr));
  EXPECT_FALSE(JuxLib::HasValue(again));

  auto document = Text(ValueModel::kDocument);
  CJuxValue aggregate;
  ASSERT_EQ(S_OK, document->ReadValue("letter", &aggregate, nullptr, nullptr));
  const JuxLib::CJuxAggregate made = JuxLib::CJuxAggregate::FromValue(aggregate);
  ASSERT_TRUE(JuxLib::HasValue(made)) << "a new aggregate";
  // An aggregate made from posted text gets the file extension "txt" along with its content.
  EXPECT_EQ("txt", CJuxString::ConvertToString(made.GetAttributeValue(*JuxRef_contextension(), 0)));
  EXPECT_EQ("letter", CJuxString::ToString(JuxLib::CJuxContent::FromValue(
                                               made.GetAttributeValue(*JuxRef_contcontent(), 0))
                                               .GetContent(transaction, 1, 0)));
  // An empty post on an empty field must not leave an aggregate with nothing in it; the value
  // stays blank and is shown as an empty text area.
  CJuxValue none;
  ASSERT_EQ(S_OK, document->ReadValue("", &none, nullptr, nullptr));
  EXPECT_FALSE(JuxLib::HasValue(none));
  EXPECT_EQ(S_OK, document->EditValue(&none, nullptr));
  EXPECT_EQ("<EditText rows=\"4\" cols=\"0\" showresizebar=\"1\"/>", Written());
}

TEST_F(TextTest, ADraggedHeightIsKeptForTheUser) {
  // Scripts the action that saves the settings to succeed, so the test can look at the calls
  // recorded for it.
  JuxLib::ActionRegistry::Get().Script(JuxId_SaveUserSettings,
                                       [](JuxLib::ActionContext&) { return S_OK; });
  struct Case {
    const char* command;
    HRESULT result;
    const char* kept;  // null: nothing
  };
  const Case cases[] = {
      {"RESIZE_HEIGHT:12", S_OK, "12"},
      {"RESIZE_HEIGHT:0", E_INVALIDARG, nullptr},
      {"RESIZE_HEIGHT:9999999999", E_INVALIDARG, nullptr},
      {"RESIZE_HEIGHT:abc", E_INVALIDARG, nullptr},
      {"RESIZE_HEIGHT:-3", E_INVALIDARG, nullptr},
      {"RESIZE_HEIGHT:", E_INVALIDARG, nullptr},
  };
  // Counts the saves expected so far. The registry's record grows over the cases, so a refused
  // height is one that leaves the number where it was.
  std::size_t calls = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    site->customization = CJuxDictionary::Create();
    CJuxDictionary request = JuxLib::CJuxRuntime::CreateDictionary();
    // The command, the field it came from and the object travel as separate entries of the
    // request. The field name "notes" is looked for again in the saved arguments below.
    ASSERT_EQ(S_OK, request.SetEntryValue("sys_branchexpr", CJuxString::FromCStr(c.command)));
    ASSERT_EQ(S_OK, request.SetEntryValue("sys_branchfield", CJuxString::FromCStr("notes")));
    ASSERT_EQ(S_OK, request.SetEntryValue("sys_object", FieldModel::Object(FieldModel::kAnna)));
    EXPECT_EQ(c.result, Text()->HandleRequest(&request, nullptr, nullptr));
    const CJuxValue height =
        CJuxDictionary::FromValue(site->customization).GetEntryValue("textheight");
    const std::vector<JuxLib::RecordedCall> recorded =
        JuxLib::ActionRegistry::Get().GetCalls(JuxId_SaveUserSettings);
    if (c.kept == nullptr) {
      EXPECT_FALSE(JuxLib::HasValue(height));
      EXPECT_EQ(calls, recorded.size()) << "nothing stored";
      continue;
    }
    EXPECT_EQ(c.kept, CJuxString::ConvertToString(height));
    // The count goes up before the comparison, so exactly one new save is allowed for an accepted
    // height.
    ASSERT_EQ(++calls, recorded.size());
    const std::vector<CJuxValue>& arguments = recorded.back().arguments;
    ASSERT_EQ(6u, arguments.size());
    // The height has to be in both places: in the site's customisation, checked above, and in the
    // dictionary handed to the save as its second argument.
    EXPECT_EQ(c.kept, CJuxString::ConvertToString(
                          CJuxDictionary::FromValue(arguments[1]).GetEntryValue("textheight")));
    EXPECT_EQ("notes", CJuxString::ConvertToString(arguments[2]));
    EXPECT_EQ("JUX.1.610.1.30", CJuxString::ConvertToString(arguments[3]));
  }
}

// On a search form strings and string lists file one condition over "$"
// of at most 254 characters, contents their words.
TEST_F(TextTest, SearchFieldsReadTheirKindsCondition) {
  // Exactly the greatest length allowed. One more "x" gives 255 characters, which is refused.
  const std::string longest(254, 'x');
  // For strings and lists the posted pairs count, with the operator under "1" and the text under
  // "2"; for contents it is the text argument, which is why the pair "ignored" leaves no trace.
  // With the same operator "1", "abc*" turns into a LIKE with "%", while a text without a star is
  // compared with "=".
  const struct {
    JuxLib::ObjectId definition;
    std::vector<std::pair<std::string, std::string>> posted;
    const char* text;
    HRESULT result;
    std::string condition;
  } cases[] = {
      {ValueModel::kAmountText, {{"1", "1"}, {"2", "abc*"}}, "", S_OK, R"($ LIKE "abc%")"},
      {ValueModel::kLines, {{"1", "1"}, {"2", "abc*"}}, "", S_OK, R"($ LIKE "abc%")"},
      {ValueModel::kAmountText, {{"1", "1"}, {"2", longest}}, "", S_OK, "$ = \"" + longest + "\""},
      {ValueModel::kAmountText,
       {{"1", "1"}, {"2", longest + "x"}},
       "",
       knav_testing::RefusedCode(),
       "kept"},
      {ValueModel::kBody, {{"2", "ignored"}}, "a b", S_OK, R"($ CONTAINS "a b")"},
      {ValueModel::kDocument, {}, "a b", S_OK, R"($.JUXSYSTEM@1.1:contcontent CONTAINS "a b")"},
      {ValueModel::kBody, {}, "", S_OK, "kept"},
  };
  for (const auto& c : cases) {
    site->posted = c.posted;
    // Starts with a text of its own, so that both a refusal and an empty content search can be
    // seen to leave the query as it was.
    WytGuiBase::AnsiStr query("kept");
    EXPECT_EQ(Text(c.definition)->ReadQuery(c.text, "", &query, "2"), c.result) << c.condition;
    EXPECT_EQ(query.View(), c.condition);
  }
}

}  // namespace xmltext_test
