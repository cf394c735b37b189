/*
 * Checks the posted field list, the selection of fields from a form, the event argument helpers
 * and the named control lookups. Form tests post a body into a RequestInput through the fixture,
 * select from it and compare the result as strings made by Fields. Most of the other tests run a
 * table of cases, with inputs chosen so that one rule decides each row.
 */
#include "viewtree/inplace/postedfields.h"

#include "input/requestinput.h"
#include "input/testing/inputtest.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewresult.h"
#include "viewtree/guards/namedcontrol.h"
#include "viewtree/inplace/postedfieldlist.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using WytGuiBase::AnsiStr;

// "name=first/second" for each posted field, in order.
std::vector<std::string> Fields(PostedFieldList& fields) {
  // The cursors are reset first, so the walk starts at the first entry wherever Append or an
  // earlier walk left them. The three lists must advance together, since each string combines
  // their current elements.
  std::vector<std::string> out;
  fields.names.SetCursor(nullptr);
  fields.first_texts.SetCursor(nullptr);
  fields.second_texts.SetCursor(nullptr);
  while (
      WytGuiBase::ParallelListCursor::Next(fields.names, fields.first_texts, fields.second_texts)) {
    out.push_back(std::string(fields.names.GetCursor()->element.View()) + "=" +
                  std::string(fields.first_texts.GetCursor()->element.View()) + "/" +
                  std::string(fields.GetStoredText()));
  }
  return out;
}

// The prefix is cut by length and not by comparison, then at most one "_" is removed. "ab__rest"
// with length 2 becomes "__rest" and then "_rest", while "x_" with length 0 keeps its underscore
// because it does not lead.
TEST(PostedFieldListTest, TheCurrentNameLosesThePrefixAndOneUnderscore) {
  struct Case {
    std::uint32_t prefix_length;
    std::string_view name;
    std::string_view current;
  };
  const Case cases[] = {
      {2, "ab__rest", "_rest"},
      {2, "ab_rest", "rest"},
      {2, "abrest", "rest"},
      {2, "ab", ""},
      {0, "_x", "x"},
      {0, "x_", "x_"},
      // Client text shorter than the prefix is the empty name.
      {3, "ab", ""},
      {3, "", ""},
  };
  for (const Case& c : cases) {
    PostedFieldList fields;
    fields.prefix_length = c.prefix_length;
    // Append leaves the cursors on the new entry, so the current name and text can be read without
    // a walk.
    ASSERT_TRUE(fields.Append(AnsiStr(c.name), AnsiStr("first"), AnsiStr("second")));
    EXPECT_EQ(fields.GetCurrentName(), c.current) << c.name;
    EXPECT_EQ(fields.GetStoredText(), "second");
  }
}

TEST(PostedFieldListTest, AWalkedOffCursorHasNoNameAndNoText) {
  PostedFieldList fields;
  EXPECT_EQ(fields.GetCurrentName(), "");
  EXPECT_EQ(fields.GetStoredText(), "");
  ASSERT_TRUE(fields.Append(AnsiStr("f1"), AnsiStr("a"), AnsiStr("b")));
  // The names and the second texts have separate cursors, so both have to be moved past the single
  // entry before both getters answer with empty text.
  EXPECT_FALSE(fields.names.ToNext());
  EXPECT_FALSE(fields.second_texts.ToNext());
  EXPECT_EQ(fields.GetCurrentName(), "");
  EXPECT_EQ(fields.GetStoredText(), "");
}

class PostedFieldsTest : public InputTest {
 protected:
  // The default content type lets a test write its body as "name=value" pairs joined by "&"; a
  // test of another encoding passes its own type.
  void Post(RequestInput& request, std::string body,
            std::string content_type = "application/x-www-form-urlencoded") {
    request.SetGiven({}, ChunkedStream::Create(std::move(body), 5).Get(), content_type,
                     JuxLib::CJuxValue());
  }
};

TEST_F(PostedFieldsTest, PostedFieldsAreTheFFieldsOfTheForm) {
  RequestInput request;
  // Just three of these names qualify. "fx" and "f" have no digit after the letter, "F1" differs
  // in case, and the rest start with another letter. "%26" is an encoded "&", so it stays inside
  // the value "c&d" and does not start a new pair.
  Post(request, "f0_1=a&fx=b&f12_3=c%26d&F1=e&g1=f&f=g&f1_0=&i1=h&t1=i");
  PostedFieldList fields;
  ASSERT_EQ(SelectPostedFields(&request, fields), S_OK);
  // "f1_0" was posted after "f12_3" but comes before it, since 1 is less than 12 as a number. Its
  // empty value is kept as a field.
  EXPECT_EQ(Fields(fields), (std::vector<std::string>{"f0_1=a/a", "f1_0=/", "f12_3=c&d/c&d"}));
  // The form is read once; a second selection appends the same fields.
  ASSERT_EQ(SelectPostedFields(&request, fields), S_OK);
  // Three fields from each of the two selections: a selection adds to the list and does not clear
  // it.
  EXPECT_EQ(fields.names.GetCount(), 6u);
}

// The reader walks the items forward: the fields come in the writer's
// order whatever the client's, a name's values as posted, a sub-entry's
// name of letters behind its field's; the names that are no writer's go
// apart.
TEST_F(PostedFieldsTest, PostedFieldsComeInTheWritersOrderAndMalformedNamesApart) {
  RequestInput request;
  Post(request,
       "f0_17_v=k&f0_15=a&f0_2=b&f0_15=c&f0_2_1=d&f0=e&f0_-1=f&f0__2=g&f0_2x=h&f1_0=i&f0_10=j&"
       "f0_v=l");
  PostedFieldList fields;
  std::vector<RefusedField> refused;
  ASSERT_EQ(SelectPostedFields(&request, fields, &refused), S_OK);
  // "f0_10" follows "f0_2" because indices compare as numbers, where a comparison of text would
  // put it first. "f0_2" precedes its extension "f0_2_1", and the two values of "f0_15" stay in
  // posted order, a before c.
  EXPECT_EQ(Fields(fields),
            (std::vector<std::string>{"f0_2=b/b", "f0_2_1=d/d", "f0_10=j/j", "f0_15=a/a",
                                      "f0_15=c/c", "f0_17_v=k/k", "f1_0=i/i"}));
  std::vector<std::string> names;
  for (const RefusedField& field : refused) {
    EXPECT_EQ(field.reason, RefusedField::Reason::kNoField);
    names.emplace_back(field.name.View());
  }
  // Refused names come in posted order, since they are set aside before the sort. "f0" has one
  // index, "f0_-1" a sign, "f0__2" an empty index, "f0_2x" letters without a separator, and "f0_v"
  // letters after a single index.
  EXPECT_EQ(names, (std::vector<std::string>{"f0", "f0_-1", "f0__2", "f0_2x", "f0_v"}));
}

TEST_F(PostedFieldsTest, InplaceFieldsFallBackToTextFields) {
  struct Case {
    std::string body;
    bool text_only;
    std::vector<std::string> fields;
  };
  // The first two rows share a body, so the flag alone switches between "i" and "t" fields. In the
  // third, "ix" has no digit and does not count as an in-place field, so the text fields are used.
  // The last has neither kind and still answers S_OK.
  const Case cases[] = {
      {"i1=a&t1=b&i2_0=c", false, {"i1=a/a", "i2_0=c/c"}},
      {"i1=a&t1=b&i2_0=c", true, {"t1=b/b"}},
      {"t1=b&ix=c&f1=d", false, {"t1=b/b"}},
      {"f1=d", false, {}},
  };
  for (const Case& c : cases) {
    RequestInput request;
    Post(request, c.body);
    PostedFieldList fields;
    EXPECT_EQ(SelectInplaceFields(&request, fields, c.text_only), S_OK) << c.body;
    EXPECT_EQ(Fields(fields), c.fields) << c.body << (c.text_only ? " text only" : "");
  }
}

TEST_F(PostedFieldsTest, AFormThatCannotBeReadSelectsNothing) {
  PostedFieldList fields;
  EXPECT_EQ(SelectPostedFields(nullptr, fields), E_POINTER);
  EXPECT_EQ(SelectInplaceFields(nullptr, fields, false), E_POINTER);

  RequestInput request;
  // A multipart body cannot be split into parts without the boundary from its content type, so
  // loading the form fails.
  Post(request, "--x\r\nContent-Disposition: form-data; name=\"f1\"\r\n\r\na\r\n--x--\r\n",
       "multipart/form-data");  // no boundary parameter
  const HRESULT unreadable = SelectPostedFields(&request, fields);
  EXPECT_TRUE(FAILED(unreadable));
  // Uses the other entry point on the same request: the failure belongs to the request and is
  // answered again, not turned into an empty selection.
  EXPECT_EQ(SelectInplaceFields(&request, fields, true), unreadable) << "the status is kept";
  EXPECT_EQ(fields.names.GetCount(), 0u);
}

TEST(EventArgumentTest, TheFirstBarSplitsCommandAndArgument) {
  struct Case {
    std::string_view text;
    std::string_view command;
    std::string_view argument;
  };
  // "cmd|" and "cmd" differ in the argument: with a bar it is overwritten by the empty rest,
  // without one it keeps its earlier value. The first row shows that later bars stay in the
  // argument.
  const Case cases[] = {
      {"INPLACEEDIT_PASTE|12|34", "INPLACEEDIT_PASTE", "12|34"},
      {"cmd|", "cmd", ""},
      {"|arg", "", "arg"},
      {"cmd", "cmd", "kept"},
      {"", "", "kept"},
  };
  for (const Case& c : cases) {
    // Both start with recognisable text, so a string that was left alone can be told from one that
    // was set to empty.
    AnsiStr command("old");
    AnsiStr argument("kept");
    SplitEventArgument(c.text, command, argument);
    EXPECT_EQ(command.View(), c.command) << c.text;
    EXPECT_EQ(argument.View(), c.argument) << c.text;
  }
}

TEST(EventArgumentTest, TheItemPathComesFirstAndARefreshAddsTheTextAfterItsColon) {
  const struct {
    const char* command;
    std::int64_t code;
    // In the first five rows the code is 5001 or more, so the command alone decides. In the last
    // the command is no refresh and code 12 decides. "REFRESH:" and "REFRESH" are refreshes with
    // nothing to add, so the path stays the sole argument.
    std::vector<std::string> arguments;
  } cases[] = {
      {"REFRESH:4_2", 5001, {"0_3_1", "4_2"}}, {"REFRESHALL:4:2", 5002, {"0_3_1", "4:2"}},
      {"REFRESH:", 5001, {"0_3_1"}},           {"REFRESH", 5001, {"0_3_1"}},
      {"CHANGE:4_2", 5001, {"0_3_1"}},         {"x:7", 12, {"0_3_1", "7"}},
  };
  for (const auto& c : cases) {
    ViewResult event;
    // Page 0 followed by the index steps 3 and 1 gives the "0_3_1" that each row expects first.
    event.branch_page = JuxLib::CJuxInteger::FromInt64(0);
    JuxLib::CJuxValueArray index;
    ASSERT_EQ(index.Append(JuxLib::CJuxInteger::FromInt64(3)), S_OK);
    ASSERT_EQ(index.Append(JuxLib::CJuxInteger::FromInt64(1)), S_OK);
    event.branch_index = index;
    event.command = JuxLib::CJuxString::FromCStr(c.command);
    event.code = JuxLib::CJuxInteger::FromInt64(c.code);
    JuxLib::CJuxValueArray arguments;
    ASSERT_EQ(BuildEventArguments(event, arguments), S_OK);
    std::vector<std::string> texts;
    for (std::uint32_t i = 0; i < arguments.GetCount(); ++i) {
      texts.emplace_back(JuxLib::CJuxString::GetChars(arguments[i]));
    }
    EXPECT_EQ(texts, c.arguments) << c.command;
  }
}

TEST(NameListTest, TheNthEntryNameIsTheTextAtTheNamesPosition) {
  NamedControls record;
  record.names = {"f3_1", "f3_2"};
  record.texts = {AnsiStr("first"), AnsiStr("second")};
  const struct {
    const char* name;
    const char* text;  // null: unset
  } cases[] = {{"f3_2", "second"}, {"f3_1", "first"}, {"f3", nullptr}, {"", nullptr}};
  for (const auto& c : cases) {
    // Starting from a set value shows that an unlisted name clears `out` and does not just leave
    // it alone. "f3" is the start of both names and still matches neither.
    JuxLib::CJuxValue out = JuxLib::CJuxString::FromCStr("stale");
    GetNthEntryName(record, c.name, out);
    if (c.text == nullptr) {
      EXPECT_FALSE(JuxLib::HasValue(out)) << c.name;
    } else {
      EXPECT_STREQ(JuxLib::CJuxString::GetChars(out), c.text) << c.name;
    }
  }
}

TEST(NameListTest, PositionsAreOneBasedAndExact) {
  // "a" is listed twice and its first position is answered. "A" is not found, as the comparison
  // respects case.
  const std::vector<AnsiStr> names = {AnsiStr("a"), AnsiStr("b"), AnsiStr("a"), AnsiStr("")};
  EXPECT_EQ(FindNameIndex(names, "a"), 1u);
  EXPECT_EQ(FindNameIndex(names, "b"), 2u);
  EXPECT_EQ(FindNameIndex(names, ""), 4u);
  EXPECT_EQ(FindNameIndex(names, "A"), 0u);
  EXPECT_EQ(FindNameIndex({}, "a"), 0u);
}

TEST(NameListTest, NamedControlsAreLookedUpByTextAndByNamePrefix) {
  ViewProcessContext context;
  const JuxLib::CJuxValue second = JuxLib::CJuxString::FromCStr("second");
  EXPECT_FALSE(IsNameListed(context, second)) << "no named controls handed in";
  EXPECT_FALSE(IsPrefixListed(context, ""));

  NamedControls controls;
  // There are three names but two texts: the prefix lookup reads the names and the text lookup
  // reads the texts, each on its own.
  controls.names = {"abc", "a", "3_0_1"};
  controls.texts = {AnsiStr("first"), AnsiStr("second")};
  context.named_controls = &controls;
  EXPECT_TRUE(IsNameListed(context, second));
  // Texts must match whole, whereas names below match by their beginning.
  EXPECT_FALSE(IsNameListed(context, JuxLib::CJuxString::FromCStr("secon")));
  EXPECT_FALSE(IsNameListed(context, JuxLib::CJuxValue()));

  struct Case {
    std::string_view prefix;
    bool listed;
  };
  const Case cases[] = {{"ab", true},  {"abc", true},  {"abcd", false}, {"b", false},
                        {"3_0", true}, {"3_1", false}, {"", true}};
  for (const Case& c : cases) EXPECT_EQ(IsPrefixListed(context, c.prefix), c.listed) << c.prefix;
  // The context holds a pointer to `controls`, so the new names are seen without handing them in
  // again.
  controls.names = {"a"};
  EXPECT_FALSE(IsPrefixListed(context, "ab")) << "a name shorter than the prefix";
}

}  // namespace
