// The readers of posted texts and of search operators: each reads what the
// client may send and refuses the rest with JUX.1.1.1.1058, the value left
// as it was.
#include "framework/schemabasewriter.h"
#include "framework/testdata/recordingsite.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/modelbuilder.h"
#include "pages/testdata/pagemodel.h"
#include "query/booleantext.h"
#include "query/datetimetext.h"
#include "query/enumerationtext.h"
#include "query/queryoperatortext.h"
#include "query/timeofday.h"
#include "values/objectvaluecontext.h"
#include "values/uitextstringex.h"
#include "wytgui/datetext.h"
#include "wytgui/setup.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using JuxLib::CJuxValue;
using JuxLib::ObjectId;
using knav_testing::PageModel;
using knav_testing::RecordingSite;
using WytGuiBase::DateTime;

// No case table names this string as a reading, so it serves both as the value before a call and
// as the mark of a refused case.
const CJuxValue kUntouched = JuxLib::CJuxString::FromCStr("untouched");

// The refusal of posted input: the invalid-value error, the value kept.
void ExpectRefused(HRESULT result, const CJuxValue& value, const std::string& text) {
  // The result has to be the code built from the error id, and the kernel's error record has to
  // name the same id. Checking both catches a reader that fails without raising the error, or
  // raises it and answers another code.
  EXPECT_EQ(result, JuxLib::GetErrorCode(JuxId_ErrInvalidValue)) << text;
  EXPECT_EQ(JuxLib::GetKernelError().error, JuxId_ErrInvalidValue) << text;
  EXPECT_TRUE(value == kUntouched) << text;
}

// An empty CJuxValue in `expected` means the text is accepted and makes the field blank. That
// differs from kUntouched, where the reader must fail and write nothing.
struct TextCase {
  const char* text;
  CJuxValue expected;  // kUntouched: refused
};

// Runs `reader` over the cases from a value that shows whether it changed.
template <class Reader>
void ExpectReadings(std::initializer_list<TextCase> cases, Reader reader) {
  for (const TextCase& c : cases) {
    // A std::string must not be built from a null pointer, so a null text gets a printable name
    // for the messages; the reader still receives the null itself.
    const std::string text = c.text != nullptr ? c.text : "(null)";
    // Set anew for each case, so that the reading of one case cannot pass for the reading of the
    // next.
    CJuxValue value = kUntouched;
    const HRESULT result = reader(c.text, &value);
    if (c.expected == kUntouched) {
      ExpectRefused(result, value, text);
    } else {
      EXPECT_EQ(result, S_OK) << text;
      EXPECT_TRUE(value == c.expected)
          << text << ": " << JuxLib::CJuxString::ConvertToString(value);
    }
  }
}

// The date and time tests change the settings in WytGuiBase::Setup, which outlive a test. They are
// therefore reset on both sides: before, so that the test starts from the defaults, and after, so
// that later tests do not read with its separators.
class PostedTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PageModel::Load();
    WytGuiBase::Setup::Reset();
  }
  void TearDown() override { WytGuiBase::Setup::Reset(); }

  // Created with the fixture, before SetUp runs and loads the page model. Whatever the site needs
  // from the model has to be set in SetUp, as PostedObjectTest does with current_object.
  ComPtr<ComObject<RecordingSite>> site = ComObject<RecordingSite>::Create();
};

// Null and empty both read as blank. " 1" shows that blanks are not trimmed and "10" that the
// whole text must match, not just its first character.
TEST_F(PostedTextTest, BooleansAreOneOrZero) {
  const CJuxValue yes = JuxLib::CJuxBoolean::FromBool(true);
  const CJuxValue no = JuxLib::CJuxBoolean::FromBool(false);
  ExpectReadings({{nullptr, CJuxValue()},
                  {"", CJuxValue()},
                  {"1", yes},
                  {"0", no},
                  {"yes", kUntouched},
                  {"true", kUntouched},
                  {" 1", kUntouched},
                  {"10", kUntouched}},
                 ParseBooleanText);
}

// The largest 64-bit value still reads, while a number of 21 digits is refused rather than wrapped
// or cut. "12x" and "1.5" show that digits followed by anything else are refused as a whole.
TEST_F(PostedTextTest, EnumerationsAreDecimalNumbers) {
  ExpectReadings({{"", CJuxValue()},
                  {"3", JuxLib::CJuxEnum::FromInt64(3)},
                  {"-2", JuxLib::CJuxEnum::FromInt64(-2)},
                  {"99", JuxLib::CJuxEnum::FromInt64(99)},  // no entry: the kernel decides
                  {"9223372036854775807", JuxLib::CJuxEnum::FromInt64(INT64_MAX)},
                  {"abc", kUntouched},
                  {"12x", kUntouched},
                  {"1.5", kUntouched},
                  {"123456789012345678901", kUntouched}},
                 ParseEnumerationText);
}

TEST_F(PostedTextTest, StringsHoldAtMostTheMaximumInCharacters) {
  UICtx context(0, nullptr, site->GetUnknown());
  const SchemaBaseWriter writer(context);
  // The third argument is the maximum of 10. The umlaut text has ten characters but takes twenty
  // bytes in UTF-8, so it would be refused if bytes were counted; one more "x" makes eleven
  // characters and is refused.
  const UITextStringEx formatter(context, writer, 10, nullptr);
  ExpectReadings({{"", CJuxValue()},
                  {"abcdefghij", JuxLib::CJuxString::FromCStr("abcdefghij")},
                  {"abcdefghijk", kUntouched},
                  {"ÄÖÜäöüßÄÖÜ", JuxLib::CJuxString::FromCStr("ÄÖÜäöüßÄÖÜ")},
                  {"ÄÖÜäöüßÄÖÜx", kUntouched}},
                 [&](const char* text, CJuxValue* out) { return formatter.ReadText(text, out); });
}

TEST_F(PostedTextTest, DatesAreCompletedWithTheCurrentMonthAndYear) {
  int day = 0;
  int month = 0;
  int year = 0;
  // Partial dates are completed from today's date, so the expected values below are built from it
  // instead of being fixed.
  ASSERT_TRUE(WytGuiBase::GetCurrentDate(day, month, year));
  struct Case {
    char separator;
    int order;
    const char* text;
    int result;
    DateTime date;  // written only on success
  };
  // The time of day, 11:12:13, must survive a successful reading, since the reader replaces the
  // date part alone. After a failure the whole value must still be this one.
  const DateTime kStart{1999, 9, 9, 11, 12, 13};
  // What can be completed depends on the order of the parts. With the day or the month first, "7"
  // is the day and the rest comes from today; with the year first, the same "7" leaves the text
  // incomplete. Incomplete texts answer kIncompleteText and wrong ones -1, so callers can tell
  // them apart.
  const Case cases[] = {
      {'.', WytGuiBase::Setup::kDayMonthYear, "24.12.2024", 0, {2024, 12, 24, 11, 12, 13}},
      {'.', WytGuiBase::Setup::kDayMonthYear, "24.12", 0, {year, 12, 24, 11, 12, 13}},
      {'.', WytGuiBase::Setup::kDayMonthYear, "7", 0, {year, month, 7, 11, 12, 13}},
      {'/', WytGuiBase::Setup::kMonthDayYear, "12/24", 0, {year, 12, 24, 11, 12, 13}},
      {'/', WytGuiBase::Setup::kMonthDayYear, "7", 0, {year, month, 7, 11, 12, 13}},
      {'-', WytGuiBase::Setup::kYearMonthDay, "2024-12-24", 0, {2024, 12, 24, 11, 12, 13}},
      {'-', WytGuiBase::Setup::kYearMonthDay, "7", WytGuiBase::kIncompleteText, kStart},
      {'.', WytGuiBase::Setup::kDayMonthYear, "", WytGuiBase::kIncompleteText, kStart},
      {'.', WytGuiBase::Setup::kDayMonthYear, "32.12.2024", -1, kStart},
      {'.', WytGuiBase::Setup::kDayMonthYear, "x", -1, kStart},
  };
  for (const Case& c : cases) {
    WytGuiBase::Setup::Values setup;
    setup.date_separator = c.separator;
    setup.date_format = c.order;
    // The reader takes the separator and the order from the settings, so they must be in place
    // before the call.
    WytGuiBase::Setup::Set(setup);
    DateTime date = kStart;
    EXPECT_EQ(ReadDateText(c.text, date), c.result) << c.text;
    EXPECT_EQ(date, c.date) << c.text;
  }
}

TEST_F(PostedTextTest, TimesAreCompletedWithZeroMinutesAndSeconds) {
  struct Case {
    char separator;
    const char* text;
    int result;
    DateTime time;
  };
  // An empty or null text is midnight, not an error. A text that cannot be read, such as "25",
  // answers -1 and still leaves the time at zero, unlike ReadDateText, which keeps its value on
  // failure. The date part stays in both outcomes.
  const Case cases[] = {
      {':', "", 0, {1999, 9, 9, 0, 0, 0}},
      {':', nullptr, 0, {1999, 9, 9, 0, 0, 0}},
      {':', "7", 0, {1999, 9, 9, 7, 0, 0}},
      {':', "7:30", 0, {1999, 9, 9, 7, 30, 0}},
      {':', "23:59:59", 0, {1999, 9, 9, 23, 59, 59}},
      {'.', "7.05", 0, {1999, 9, 9, 7, 5, 0}},
      {':', "25", -1, {1999, 9, 9, 0, 0, 0}},
      {':', "x", -1, {1999, 9, 9, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    WytGuiBase::Setup::Values setup;
    setup.time_separator = c.separator;
    WytGuiBase::Setup::Set(setup);
    // The time starts away from zero so that the parts filled with zero show: "7" has to turn
    // 11:12:13 into 7:00:00.
    DateTime time{1999, 9, 9, 11, 12, 13};
    EXPECT_EQ(ReadTimeText(c.text, time), c.result) << (c.text ? c.text : "(null)");
    EXPECT_EQ(time, c.time) << (c.text ? c.text : "(null)");
  }
}

TEST_F(PostedTextTest, PostedDatesAndTimesThatDoNotReadAreRefusedWithTheValueKept) {
  // ReadTimeText zeroes the time of a text it cannot read; ParseTimeText must hide that, so
  // "24:00" has to leave 4:05:06 in place.
  const DateTime kStart{2001, 2, 3, 4, 5, 6};
  struct Case {
    HRESULT (*parse)(const char*, DateTime&);
    const char* text;
    DateTime expected;  // kStart: refused
  };
  // No settings are made here, so the texts are read with what the reset in SetUp leaves: day
  // first with dots for dates, colons for times. "31.02.2024" has each part in its usual range but
  // is no day of the calendar.
  const Case cases[] = {
      {ParseDateText, "24.12.2024", {2024, 12, 24, 4, 5, 6}},
      {ParseDateText, "31.02.2024", kStart},
      {ParseDateText, "morgen", kStart},
      {ParseTimeText, "7:30", {2001, 2, 3, 7, 30, 0}},
      {ParseTimeText, "24:00", kStart},
      {ParseTimeText, "7:3x", kStart},
  };
  for (const Case& c : cases) {
    DateTime value = kStart;
    const HRESULT result = c.parse(c.text, value);
    EXPECT_EQ(value, c.expected) << c.text;
    // The expected value alone chooses the branch, so a case that should read successfully must
    // not expect kStart itself.
    if (c.expected == kStart) {
      EXPECT_EQ(result, JuxLib::GetErrorCode(JuxId_ErrInvalidValue)) << c.text;
    } else {
      EXPECT_EQ(result, S_OK) << c.text;
    }
  }
}

TEST_F(PostedTextTest, TimesOfDayAreSecondsSinceMidnight) {
  // A current value with minutes and seconds, to show that they are not used for completion: "7"
  // becomes 25200, which is 7:00:00, and not 7:30:15.
  const CJuxValue kEvening = JuxLib::CJuxDateTime::FromDateTime(DateTime{2024, 3, 5, 18, 30, 15});
  struct Case {
    const char* text;
    CJuxValue current;
    CJuxValue expected;  // kUntouched: left as it was
    bool refused;
  };
  // The result is a plain integer even where the current value is a date-time; 23:59:59 gives
  // 86399. An empty text succeeds without writing the value, so the caller keeps what it had put
  // there.
  const Case cases[] = {
      {"23:59:59", CJuxValue(), JuxLib::CJuxInteger::FromInt64(23 * 3600 + 59 * 60 + 59), false},
      {"7", kEvening, JuxLib::CJuxInteger::FromInt64(7 * 3600), false},
      {"", kEvening, kUntouched, false},
      {"7:61", kEvening, kUntouched, true},
      {"late", JuxLib::CJuxInteger::FromInt64(3600), kUntouched, true},
  };
  for (const Case& c : cases) {
    CJuxValue value = kUntouched;
    // Starts as a failure, so that a path which forgets to write the status shows, above all the
    // one for the empty text.
    HRESULT status = E_FAIL;
    ReadTimeOfDay(WytGuiBase::AnsiStr(c.text), c.current, &value, &status);
    EXPECT_TRUE(value == c.expected)
        << c.text << ": " << JuxLib::CJuxString::ConvertToString(value);
    EXPECT_EQ(status, c.refused ? JuxLib::GetErrorCode(JuxId_ErrInvalidValue) : S_OK) << c.text;
  }
}

TEST_F(PostedTextTest, OperatorsHaveTheirCaptionAndTheSymbolOfTheirKind) {
  struct Case {
    const char* kind;
    std::int32_t op;
    HRESULT result;
    std::string caption;
    std::string symbol;  // the reference the address is of
  };
  // Operators 1 and 16 read while 0 and 17 fail, and a failure leaves both output texts alone.
  // "Any value" and "No value" have symbols without a kind in their names. An unknown kind is no
  // failure: the caption is still given and the symbol is empty.
  const Case cases[] = {
      {"Number", 1, S_OK, "Equal", "DIVEREV@1.1:SymbolNumberEqual"},
      {"Date", 7, S_OK, "Between", "DIVEREV@1.1:SymbolDateBetween"},
      {"String", 16, S_OK, "Full text", "DIVEREV@1.1:SymbolStringFullText"},
      {"Date", 3, S_OK, "Any value", "DIVEREV@1.1:SymbolAnyValue"},
      {"Object", 4, S_OK, "No value", "DIVEREV@1.1:SymbolNoValue"},
      {"Nothing", 1, S_OK, "Equal", ""},  // no such symbol
      {"Number", 0, E_FAIL, "kept", "kept"},
      {"Number", 17, E_FAIL, "kept", "kept"},
  };
  for (const Case& c : cases) {
    UICtx control(0, nullptr, site->GetUnknown());
    QueryTermContext context{control, c.kind};
    WytGuiBase::AnsiStr caption("kept");
    WytGuiBase::AnsiStr symbol("kept");
    EXPECT_EQ(QueryOperatorText(context, c.op, &caption, &symbol), c.result) << c.op;
    EXPECT_EQ(std::string(caption.GetChars()), c.caption) << c.op;
    std::string expected_symbol = c.symbol;
    // A reference is compared by the address of the object it names. The other expectations, the
    // empty text and "kept", are compared as they stand.
    if (c.symbol.starts_with("DIVEREV")) {
      const JuxLib::CJuxObject object =
          JuxLib::CJuxRuntime::GetComponentObject(*JuxRef_SymbolObject(), c.symbol.c_str(), true);
      ASSERT_TRUE(JuxLib::HasValue(object)) << c.symbol;
      expected_symbol = object.GetAddress().GetChars();
    }
    EXPECT_EQ(std::string(symbol.GetChars()), expected_symbol) << c.kind << " " << c.op;
  }
}

// Posted object addresses come from the client: only an object the user
// may read, of a class the field allows when the flag word asks, is taken.
class PostedObjectTest : public PostedTextTest {
 protected:
  static constexpr ObjectId kFlaggedLink = JuxLib::MakeId(600, 310);
  static constexpr ObjectId kKeepers = JuxLib::MakeId(600, 311);
  static constexpr ObjectId kSecretClass = JuxLib::MakeId(600, 312);
  static constexpr ObjectId kSecret = JuxLib::MakeId(600, 313);

  // The base SetUp has to come first, because the attribute added here belongs to a class of the
  // page model that it loads.
  void SetUp() override {
    PostedTextTest::SetUp();
    JuxLib::ModelBuilder b;
    b.SetEntry("postedobjects");
    b.Attribute(kFlaggedLink, "flaggedlink", JuxLib::Meta::kObjectAttribute, PageModel::kFlagged);
    b.Role(kKeepers, "keepers");
    b.Class(kSecretClass, "Secret", {JuxLib::Meta::kComponentObject});
    // Reading the Secret class is granted to the keepers role, and nothing here gives that role to
    // a user. The object therefore exists, but the page model's user cannot read it.
    b.Grant(JuxLib::MakeId(600, 314), {kKeepers}, {kSecretClass}, {JuxLib::Meta::kRightRead});
    b.Object(kSecret, kSecretClass, "secret");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    site->current_object = PageModel::Object(PageModel::kFirst);
  }

  // Holds both what a read did and what a case expects of it. `local_lists` is the number of
  // entries the read left in the site's local objects.
  struct Reading {
    HRESULT result;
    CJuxValue value;
    std::string keyword;
    std::size_t local_lists;
  };

  // Reads `text` as the user of the page model, on a thread of its own so
  // that the login ends with it.
  Reading Read(const std::string& text, std::uint64_t flags, const CJuxValue& current,
               bool with_keyword) {
    Reading reading{E_FAIL, kUntouched, "none", 0};
    site->flags = flags | 1;  // a flag word of 0 is asked again
    // The site is shared by the cases of a test, so the entries of an earlier read have to go
    // before this one is counted.
    site->local_objects.clear();
    std::thread([&] {
      // A failed assertion leaves the lambda, not the test. The reading then still holds E_FAIL,
      // which no case expects, so the caller's comparisons fail as well.
      ASSERT_EQ(JuxLib::CJuxRuntime::Login(PageModel::Object(PageModel::kUser)), S_OK);
      UICtx context(0, nullptr, site->GetUnknown());
      SchemaBaseWriter writer(context);
      ObjectValueContext values(context, writer, JuxLib::Store::Get().MakeObject(kFlaggedLink), 0,
                                false);
      // Stays "none" unless the reader writes a keyword. Without `with_keyword` the reader gets a
      // null pointer and this text cannot change.
      WytGuiBase::AnsiStr keyword("none");
      reading.result = values.ReadObjectText(text.c_str(), current, &reading.value,
                                             with_keyword ? &keyword : nullptr);
      reading.keyword = keyword.GetChars();
      if (FAILED(reading.result)) {
        EXPECT_EQ(JuxLib::GetKernelError().error, JuxId_ErrInvalidValue) << text;
      }
    }).join();
    // Counted after the join, when the reading thread can no longer touch the site.
    reading.local_lists = site->local_objects.size();
    return reading;
  }
};

TEST_F(PostedObjectTest, AddressesOfReadableObjectsAreTakenTheRestRefused) {
  const CJuxValue first = PageModel::Object(PageModel::kFirst);
  const CJuxValue second = PageModel::Object(PageModel::kSecond);
  const std::string first_address = PageModel::Address(PageModel::kFirst);
  const std::string second_address = PageModel::Address(PageModel::kSecond);
  const HRESULT refused = JuxLib::GetErrorCode(JuxId_ErrInvalidValue);
  constexpr std::uint64_t kCheckClass = kFlagCheckObjectClass;
  struct Case {
    std::string text;
    std::uint64_t flags;
    CJuxValue current;
    bool with_keyword;
    Reading expected;
  };
  // "IN" is a keyword only when the caller asks for one; otherwise it is refused like any text
  // that is no address. The first object is handed to the local objects when the field was blank,
  // but not when it is already the current value. With the class check on, the second object
  // passes and the first does not. An address without an object and the address of an unreadable
  // one are refused with the same error, so the answer does not tell them apart.
  const Case cases[] = {
      {"", 0, first, true, {S_OK, CJuxValue(), "none", 0}},
      {"in", 0, first, true, {S_OK, CJuxValue(), "in", 0}},
      {"INCLUDES", 0, first, true, {S_OK, CJuxValue(), "INCLUDES", 0}},
      {"IN", 0, first, false, {refused, kUntouched, "none", 0}},
      {first_address, 0, CJuxValue(), false, {S_OK, first, "none", 1}},
      {first_address, 0, first, false, {S_OK, first, "none", 0}},
      {second_address, kCheckClass, first, false, {S_OK, second, "none", 1}},
      {first_address, kCheckClass, CJuxValue(), false, {refused, kUntouched, "none", 0}},
      {"JUX.1.600.1.9999", 0, first, false, {refused, kUntouched, "none", 0}},
      {"no address", 0, first, true, {refused, kUntouched, "none", 0}},
      {PageModel::Address(kSecret), 0, first, false, {refused, kUntouched, "none", 0}},
  };
  for (const Case& c : cases) {
    const Reading reading = Read(c.text, c.flags, c.current, c.with_keyword);
    EXPECT_EQ(reading.result, c.expected.result) << c.text;
    EXPECT_TRUE(reading.value == c.expected.value)
        << c.text << ": " << JuxLib::CJuxString::ConvertToString(reading.value);
    EXPECT_EQ(reading.keyword, c.expected.keyword) << c.text;
    EXPECT_EQ(reading.local_lists, c.expected.local_lists) << c.text;
  }
}

}  // namespace
