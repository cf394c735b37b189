#include "h/argumentrecord.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using WytGuiBase::AnsiStr;

TEST(ArgumentRecordTest, JoinsTheNineFieldsInTheirOrder) {
  const struct {
    ArgumentRecord record;
    const char* joined;
  } cases[] = {
      {{}, ";;;;;;;;"},
      {{.object = AnsiStr("2"),
        .view = AnsiStr("4"),
        .selection = AnsiStr("1"),
        .context_field2 = AnsiStr("3"),
        .second_object = AnsiStr("6"),
        .context_field7 = AnsiStr("8"),
        .edit_mark = 'c',
        .flags = AnsiStr("9"),
        .related_object = AnsiStr("not joined"),
        .kind = 42},
       "1;2;3;4;42;6;c;8;9"},
      {{.object = AnsiStr("a"), .kind = -1}, ";a;;;-1;;;;"},
      {{.edit_mark = 'x', .flags = AnsiStr("64")}, ";;;;;;x;;64"},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinKeyParts(c.record).View(), c.joined);
}

// What a control joins comes back whole; a client's text is read field by
// field, whatever it holds.
TEST(ArgumentRecordTest, ParsesWhatItJoinsAndToleratesAnyText) {
  const struct {
    const char* text;
    const char* joined;  // of the parsed record
    std::int32_t kind;
    char edit_mark;
    const char* related;
  } cases[] = {
      {"JUX.1.2.3.4;JUX.1.2.3.5;;JUX.1.1.1.9;2;;0;0;64",
       "JUX.1.2.3.4;JUX.1.2.3.5;;JUX.1.1.1.9;2;;0;0;64", 2, '0', ""},
      {nullptr, ";;;;;;;;", 0, 0, ""},
      {"", ";;;;;;;;", 0, 0, ""},
      {"a;b", "a;b;;;;;;;", 0, 0, ""},
      {"1;2;3;4;x5;6;78;8;9", "1;2;3;4;;6;7;8;9", 0, '7', ""},
      {";;;;-12;;;;", ";;;;-12;;;;", -12, 0, ""},
      // Field 9 replaces the selection when it is set; 10 and 12 on change nothing.
      {"a;b;;;;;;;;c+d;ten;rel;twelve;13", "c+d;b;;;;;;;", 0, 0, "rel"},
      {"a;;;;;;;;;;ten", "a;;;;;;;;", 0, 0, ""},
      // The kind keeps the low 32 bits of up to 20 digits.
      {";;;;4294967298", ";;;;2;;;;", 2, 0, ""},
      {";;;;-4294967295", ";;;;1;;;;", 1, 0, ""},
      {";;;;123456789012345678901", ";;;;;;;;", 0, 0, ""},
      // The base library reads the number in front.
      {";;;;12abc", ";;;;12;;;;", 12, 0, ""},
  };
  for (const auto& c : cases) {
    ArgumentRecord record;
    EXPECT_EQ(record.Parse(c.text, ArgumentRecord::kReset), S_OK);
    EXPECT_EQ(JoinKeyParts(record).View(), c.joined) << (c.text ? c.text : "(null)");
    EXPECT_EQ(record.kind, c.kind) << (c.text ? c.text : "(null)");
    EXPECT_EQ(record.edit_mark, c.edit_mark);
    EXPECT_EQ(record.related_object.View(), c.related);
  }
}

TEST(ArgumentRecordTest, WithoutResetOnlyTheFieldsPresentAreOverwritten) {
  ArgumentRecord record{.related_object = AnsiStr("kept"), .kind = 7};
  record.edit_mark = 'z';
  EXPECT_EQ(record.Parse("sel;obj", ArgumentRecord::kKeepMembers), S_OK);
  EXPECT_EQ(JoinKeyParts(record).View(), "sel;obj;;;7;;z;;");
  EXPECT_EQ(record.related_object.View(), "kept");

  EXPECT_EQ(record.Parse(";obj", ArgumentRecord::kReset), S_OK);
  EXPECT_EQ(JoinKeyParts(record).View(), ";obj;;;;;;;");
  EXPECT_TRUE(record.related_object.IsEmpty());
}

TEST(ArgumentRecordTest, FlagBitsReadTheFlagsAsAnUnsignedNumber) {
  const struct {
    const char* flags;
    std::uint32_t bits;
  } cases[] = {{"", 0},   {"256", 256}, {"4294967295", 4294967295u}, {"4294967296", 0}, {"-1", 0},
               {"x2", 0}, {"2x", 2},    {"00000000257", 257}};
  for (const auto& c : cases) {
    EXPECT_EQ(ArgumentRecord{.flags = AnsiStr(c.flags)}.FlagBits(), c.bits) << c.flags;
  }
}

}  // namespace
