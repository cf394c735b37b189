/*
 * Checks the 64-bit word behind CJuxValue: a tag in the low byte and above it a payload that is
 * either stored inline or points to a reference-counted block. The tests build values through the
 * typed classes, then compare raw words, block addresses and counts, so they pin down the storage
 * itself as well as the values read back. Later tests cover packed dates, COM interfaces, kernel
 * records held by FakeKernel, and decimal numbers. The death tests at the end expect the process
 * to stop on pointers, values or counts that the word cannot represent.
 */
#include "h/juxvalue.h"

#include "h/juxvaluearray.h"
#include "h/testing/fakekernel.h"
#include "wytgui/datetime.h"
#include "wytgui/testing/countingunknown.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace JuxLib {
namespace {

using WytGuiBase::AnsiStr;
using WytGuiBase::DateTime;

// The tag takes 8 of the 64 bits, which leaves a signed 56-bit payload: from -2^55 to 2^55 - 1.
constexpr std::int64_t kTop = (std::int64_t{1} << 55) - 1;
constexpr std::int64_t kBottom = -(std::int64_t{1} << 55);
// The status 0x80040007 (OLE_E_BLANK) zero-extended and shifted over the tag byte 0x7f: 0x80040007
// << 8 | 0x7f gives 0x800400077f.
constexpr std::uint64_t kBlank32Word = 0x000000800400077f;

// Reads the count as the first 32-bit field of the block. The value must own such a block; an
// inline integer has no address to read from.
std::int32_t RefsOf(const CJuxValue& value) {
  return *static_cast<const std::int32_t*>(value.GetPointer());
}

using JuxValueTest = FakeKernel::Test;

TEST_F(JuxValueTest, SetInt64StoresInlineUpTo56BitsAndBoxesBeyond) {
  struct Case {
    std::int64_t value;
    bool boxed;
  };
  // The limits come in pairs, the last value that fits and the first that does not, so a range
  // check that is off by one at either end fails here.
  const Case cases[] = {{0, false},
                        {-1, false},
                        {kTop, false},
                        {kBottom, false},
                        {kTop + 1, true},
                        {kBottom - 1, true},
                        {std::numeric_limits<std::int64_t>::max(), true},
                        {std::numeric_limits<std::int64_t>::min(), true}};
  for (JuxTag tag : {JuxTag::kInteger, JuxTag::kEnum}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.value);
      CJuxValue value = CJuxValue::InitWithPayload(tag, c.value);
      EXPECT_EQ(value.GetTag(), tag);
      EXPECT_EQ(value.OwnsReference(), c.boxed);
      // The word of a boxed value contains an address, which differs from run to run, so just the
      // inline words can be compared exactly.
      if (!c.boxed) {
        // The cast to unsigned makes the shift drop the upper 8 sign bits. For -1 the word is
        // 0xffffffffffffff00 | tag, and ToInteger must restore the sign when it shifts back.
        EXPECT_EQ(value.GetWord(),
                  static_cast<std::uint64_t>(c.value) << 8 | static_cast<std::uint64_t>(tag));
      }
      EXPECT_EQ(value.ToInteger(), c.value);
      EXPECT_EQ(value.GetResult(), S_OK);
    }
  }
}

TEST_F(JuxValueTest, UnsharedBoxIsReusedSharedBoxIsNot) {
  CJuxInteger value = CJuxInteger::FromInt64(kTop + 1);
  void* box = value.GetPointer();
  // This value lies below kBottom and needs a box as well. With a count of 1 nobody else can see
  // the box, so it is overwritten in place.
  value.AssignInt64(kBottom - 5);
  EXPECT_EQ(value.GetPointer(), box);
  EXPECT_EQ(value.ToInteger(), kBottom - 5);

  CJuxValue copy = value;
  EXPECT_EQ(RefsOf(copy), 2);
  // Now `copy` shares the box, and writing into it would change `copy` too. The value must take a
  // new box and give up its count on the old one, which falls from 2 to 1.
  value.AssignInt64(kTop + 7);
  EXPECT_NE(value.GetPointer(), box);
  EXPECT_EQ(copy.ToInteger(), kBottom - 5);
  EXPECT_EQ(RefsOf(copy), 1);

  value.AssignInt64(3);  // back inline: the box is released
  EXPECT_FALSE(value.OwnsReference());
  EXPECT_EQ(value.ToInteger(), 3);
}

TEST_F(JuxValueTest, BoxOfAnotherTagIsNotReused) {
  CJuxValue value = CJuxValue::InitWithPayload(JuxTag::kInteger, kTop + 1);
  void* box = value.GetPointer();
  CJuxValue keep = value;  // holds the box so that its address stays taken
  value.SetInt64(JuxTag::kEnum, kTop + 2);
  EXPECT_NE(value.GetPointer(), box);
  EXPECT_EQ(value.GetTag(), JuxTag::kEnum);
}

TEST_F(JuxValueTest, BothBlankWordsReadAsBlank) {
  CJuxValue blank;
  EXPECT_EQ(blank.GetWord(), CJuxValue::kBlankWord);
  CJuxValue status = CJuxInteger::FromInt64(1);
  // Changing an integer into a status writes the 32-bit form of the blank word, which a
  // default-constructed value does not have to match. Code that tests for blank must therefore
  // compare the result, not the word.
  SetStatusValue(status, OLE_E_BLANK);
  EXPECT_EQ(status.GetWord(), kBlank32Word);
  for (const CJuxValue* value : {&blank, &status}) {
    EXPECT_EQ(value->GetResult(), OLE_E_BLANK);
    EXPECT_EQ(value->GetTag(), JuxTag::kStatus);
  }
  SetStatusValue(blank, OLE_E_BLANK);  // same status: the word stays as it is
  EXPECT_EQ(blank.GetWord(), CJuxValue::kBlankWord);
}

TEST_F(JuxValueTest, PredicatesByWord) {
  struct Case {
    const char* name;
    CJuxValue value;
    HRESULT result;
    std::uint32_t count;
    bool is_null;
    bool has_value;
    bool is_empty_list;
    bool is_empty;
  };
  CJuxValue error;
  SetStatusValue(error, E_FAIL);
  // The predicates differ in the edge rows. The word 0x81 has a zero payload: it is null but still
  // counts as one element, so it is an empty value and not an empty list. An empty array is the
  // reverse: it has a value and the result S_OK, yet counts 0 elements and is empty in both
  // senses.
  Case cases[] = {
      {"unset", CJuxValue::Unset(), OLE_E_BLANK, 0, true, false, true, true},
      {"blank", CJuxValue(), OLE_E_BLANK, 0, true, false, true, true},
      {"error", error, E_FAIL, 0, true, false, true, true},
      {"null string", CJuxValue::Adopt(0x81), OLE_E_BLANK, 1, true, false, false, true},
      {"integer", CJuxInteger::FromInt64(0), S_OK, 1, false, true, false, false},
      {"string", CJuxString::FromCStr("x"), S_OK, 1, false, true, false, false},
      {"tag 50", CJuxValue::InitWithPayload(static_cast<JuxTag>(50), 1), S_OK, 1, false, true,
       false, false},
      {"empty array", CJuxValueArray(), S_OK, 0, false, true, true, true},
      {"array of blank", FakeKernel::ListOf({CJuxValue()}), S_OK, 1, false, true, false, false},
      {"array of two", FakeKernel::ListOf({CJuxInteger::FromInt64(1), CJuxInteger::FromInt64(2)}),
       S_OK, 2, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value.GetResult(), c.result);
    EXPECT_EQ(c.value.GetValueCount(), c.count);
    EXPECT_EQ(IsNullValue(c.value), c.is_null);
    EXPECT_EQ(HasValue(c.value), c.has_value);
    EXPECT_EQ(IsEmptyValueList(c.value), c.is_empty_list);
    EXPECT_EQ(IsEmptyValue(c.value), c.is_empty);
  }
}

TEST_F(JuxValueTest, StoringTheSameStringLinksBeforeReleasing) {
  CJuxString text = CJuxString::FromCStr("kept");
  // The block has a count of 1. Releasing the old pointer before linking the new one would free
  // the block that is about to be stored.
  text.SetCountedPointer(JuxTag::kString, text.GetPointer());
  EXPECT_EQ(RefsOf(text), 1);
  EXPECT_STREQ(text.GetChars(), "kept");

  CJuxValue& self = text;
  CJuxValue& same = text;
  self = same;
  EXPECT_EQ(RefsOf(text), 1);
  EXPECT_STREQ(text.GetChars(), "kept");
}

TEST_F(JuxValueTest, AssigningAnElementOfTheOwnListKeepsIt) {
  CJuxValue value = FakeKernel::ListOf({CJuxString::FromCStr("inner")});
  // The source lies inside the list block that this assignment releases. The string has to be
  // linked before the list goes; the final count of 1 shows that the list's own reference is gone
  // as well.
  value = CJuxValueArray::GetData(value)[0];
  EXPECT_EQ(value.GetTag(), JuxTag::kString);
  EXPECT_EQ(RefsOf(value), 1);
  EXPECT_STREQ(CJuxString::GetChars(value), "inner");
}

TEST_F(JuxValueTest, CopiesShareAndMovesTakeThePayload) {
  CJuxString text = CJuxString::FromCStr("shared");
  CJuxValue copy(text);
  EXPECT_EQ(copy.GetWord(), text.GetWord());
  EXPECT_EQ(RefsOf(text), 2);
  CJuxValue moved(std::move(copy));
  // A moved-from value is left with the word 0, so its destructor has nothing to release. The
  // count stays at 2 because the reference changed hands without being counted again.
  EXPECT_EQ(copy.GetWord(), 0u);
  EXPECT_EQ(RefsOf(text), 2);
  CJuxValue target = CJuxInteger::FromInt64(kTop + 1);
  // The target gives up its own integer box here and takes over the reference from `moved`, again
  // without touching the count of the text.
  target.MoveAssign(moved);
  EXPECT_EQ(moved.GetWord(), 0u);
  EXPECT_EQ(RefsOf(text), 2);
  target.Release();
  EXPECT_EQ(target.GetWord(), 0u);
  EXPECT_EQ(RefsOf(text), 1);
}

TEST_F(JuxValueTest, StringAssignmentOfEmptyText) {
  CJuxString blank;
  blank.AssignAnsiStr(AnsiStr());
  EXPECT_EQ(blank.GetWord(), CJuxValue::kBlankWord);

  CJuxString number;
  // The cast selects the base class assignment, which puts an integer word into an object of the
  // string type.
  static_cast<CJuxValue&>(number) = CJuxInteger::FromInt64(4);
  number.AssignAnsiStr(AnsiStr(""));
  // The value was not blank before, so the status is written anew in its 32-bit form; the already
  // blank string above kept its word.
  EXPECT_EQ(number.GetWord(), kBlank32Word);

  CJuxString text = CJuxString::FromCStr("a");
  // A null pointer is accepted and has the same effect as empty text: the old string goes and the
  // value turns blank.
  text.AssignCStr(nullptr);
  EXPECT_EQ(text.GetResult(), OLE_E_BLANK);
  EXPECT_EQ(CJuxString::FromCStr("").GetWord(), CJuxValue::kBlankWord);
}

TEST_F(JuxValueTest, StringFromASliceCopiesOnlyTheSlice) {
  const std::string_view text = "menu entry";
  CJuxString slice;
  // The slice is followed by "ry" and not by a terminator, so the copy must stop at the given
  // length of 3 and add its own end.
  slice.AssignSubStr(text.substr(5, 3));
  EXPECT_STREQ(slice.GetChars(), "ent");
  slice.AssignSubStr(text.substr(4, 0));
  EXPECT_EQ(slice.GetResult(), OLE_E_BLANK);
}

TEST_F(JuxValueTest, StringsShareTheTextBlock) {
  AnsiStr source("block");
  CJuxString text = CJuxString::FromAnsiStr(source);
  // The value links the block of the AnsiStr instead of copying the characters, hence the same
  // address and a count of 2.
  EXPECT_EQ(text.GetPointer(), source.GetImp());
  EXPECT_EQ(source.GetImp()->refs, 2);
  AnsiStr back = CJuxString::ToAnsiStr(FakeKernel::ListOf({text}));
  EXPECT_EQ(back.GetImp(), source.GetImp());
  // ToAnsiStr looks through a list of one element; ToAnsiStrDirect does not and gives an empty
  // string for the same list.
  EXPECT_TRUE(CJuxString::ToAnsiStrDirect(FakeKernel::ListOf({text})).IsEmpty());
  EXPECT_TRUE(CJuxString::ToAnsiStr(CJuxInteger::FromInt64(1)).IsEmpty());
}

TEST_F(JuxValueTest, StringComparisons) {
  CJuxString abc = CJuxString::FromCStr("abc");
  CJuxValue listed = FakeKernel::ListOf({abc});
  EXPECT_TRUE(CJuxString::Equals(abc, CJuxString::FromCStr("abc")));
  EXPECT_TRUE(CJuxString::Equals(listed, abc));   // the first is looked through
  EXPECT_FALSE(CJuxString::Equals(abc, listed));  // the second is not
  EXPECT_FALSE(CJuxString::Equals(abc, CJuxString::FromCStr("abd")));
  EXPECT_TRUE(CJuxString::Equals(CJuxInteger::FromInt64(3), CJuxValue()));  // both empty
  EXPECT_TRUE(CJuxString::EqualsCStr(listed, "abc"));
  EXPECT_FALSE(CJuxString::EqualsCStr(abc, "ab"));
  // A null C string compares like empty text, and so does a blank value.
  EXPECT_TRUE(CJuxString::EqualsCStr(CJuxValue(), nullptr));
  // A string word with a zero payload yields "" rather than a null pointer, so callers can pass
  // the result on as a C string.
  EXPECT_STREQ(CJuxString::GetChars(CJuxValue::Adopt(0x81)), "");
}

TEST_F(JuxValueTest, ReadersLookThroughOneElementLists) {
  struct Case {
    const char* name;
    CJuxValue value;
    std::int64_t integer;
    bool boolean;
  };
  // A list of exactly one element reads like that element, while a list of two has no single value
  // and reads as 0 and false. Text is not parsed: "5" gives 0.
  Case cases[] = {
      {"list of 5", FakeKernel::ListOf({CJuxInteger::FromInt64(5)}), 5, true},
      {"true", CJuxBoolean::FromBool(1), 1, true},
      {"false", CJuxBoolean::FromBool(0x100), 0, false},  // the low byte decides
      {"string", CJuxString::FromCStr("5"), 0, false},
      {"boxed enum", CJuxEnum::FromInt64(kBottom - 1), kBottom - 1, true},
      {"list of two", FakeKernel::ListOf({CJuxInteger::FromInt64(5), CJuxInteger::FromInt64(6)}), 0,
       false},
      {"null integer", CJuxValue::Adopt(0x82), 0, false},
      {"blank", CJuxValue(), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value.ToInteger(), c.integer);
    EXPECT_EQ(c.value.ToBoolean(), c.boolean);
  }
}

TEST_F(JuxValueTest, GetBooleanOrReadsBooleansOnly) {
  EXPECT_TRUE(CJuxBoolean::FromBool(1).GetBooleanOr(false));
  EXPECT_FALSE(CJuxBoolean::FromBool(0).GetBooleanOr(true));
  // Unlike ToBoolean, GetBooleanOr neither converts nor looks through lists. The integer 0 returns
  // the fallback true, and a list holding true returns the fallback false.
  EXPECT_TRUE(CJuxInteger::FromInt64(0).GetBooleanOr(true));
  EXPECT_FALSE(FakeKernel::ListOf({CJuxBoolean::FromBool(1)}).GetBooleanOr(false));
}

TEST_F(JuxValueTest, CompareIntegerIsSigned) {
  EXPECT_EQ(CJuxInteger::FromInt64(-1).CompareInteger(0), -1);
  EXPECT_EQ(CJuxInteger::FromInt64(7).CompareInteger(7), 0);
  EXPECT_EQ(CJuxInteger::FromInt64(kTop + 1).CompareInteger(0xffffffff), 1);
  // The argument counts as 4294967295. Were it sign-extended to -1, this comparison would give 0
  // instead of -1.
  EXPECT_EQ(CJuxInteger::FromInt64(-1).CompareInteger(0xffffffff), -1);
}

TEST_F(JuxValueTest, PackKernelDateTimeRejectsFieldsOutOfRange) {
  struct Case {
    const char* name;
    std::int32_t year, month, day, hour, minute, second, millisecond, zone;
  };
  // Each row breaks a single field. The zone is given in minutes and must be a multiple of 15 from
  // -720 to 720: 10 fails the step, while 721 and -735 fail the range.
  const Case cases[] = {
      {"year 0", 0, 1, 1, 0, 0, 0, 0, 0},        {"year 4096", 4096, 1, 1, 0, 0, 0, 0, 0},
      {"month 0", 2000, 0, 1, 0, 0, 0, 0, 0},    {"month 13", 2000, 13, 1, 0, 0, 0, 0, 0},
      {"day 0", 2000, 1, 0, 0, 0, 0, 0, 0},      {"day 32", 2000, 1, 32, 0, 0, 0, 0, 0},
      {"hour 24", 2000, 1, 1, 24, 0, 0, 0, 0},   {"hour -1", 2000, 1, 1, -1, 0, 0, 0, 0},
      {"minute 60", 2000, 1, 1, 0, 60, 0, 0, 0}, {"second 60", 2000, 1, 1, 0, 0, 60, 0, 0},
      {"ms 1000", 2000, 1, 1, 0, 0, 0, 1000, 0}, {"zone 721", 2000, 1, 1, 0, 0, 0, 0, 721},
      {"zone 10", 2000, 1, 1, 0, 0, 0, 0, 10},   {"zone -735", 2000, 1, 1, 0, 0, 0, 0, -735},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from a recognisable non-zero pattern, so that a field written before the failing
    // check would show up. A rejected call must leave the target as it was.
    PackedDateTime packed{0x12345678, 0x9abc, 0x3f};
    EXPECT_FALSE(PackKernelDateTime(packed, c.year, c.month, c.day, c.hour, c.minute, c.second,
                                    c.millisecond, c.zone));
    EXPECT_EQ(packed.ToNumber(), (PackedDateTime{0x12345678, 0x9abc, 0x3f}.ToNumber()));
  }
}

TEST_F(JuxValueTest, PackKernelDateTimeLaysOutTheFields) {
  PackedDateTime packed;
  ASSERT_TRUE(PackKernelDateTime(packed, 4095, 12, 31, 23, 59, 59, 999, 720));
  // Milliseconds take bits 0 to 9, seconds start at bit 10, minutes at 16, hours at 22 and the day
  // at 27. Day 31 fills the top five bits, so the largest moment uses the 32-bit word exactly up
  // to its end.
  EXPECT_EQ(packed.time, 999u | 59u << 10 | 59u << 16 | 23u << 22 | 31u << 27);
  // The month takes the low 4 bits and the year the 12 above them, which is why 4095 is the last
  // year accepted.
  EXPECT_EQ(packed.year_month, 12 | 4095 << 4);
  // The zone is stored in quarter hours: 720 / 15 = 48.
  EXPECT_EQ(packed.zone, 48);

  packed.zone = 0xff;  // bit 7 is never kept
  ASSERT_TRUE(PackKernelDateTime(packed, 1, 1, 1, 0, 0, 0, 0, -720));
  // Negative zones keep their magnitude and set bit 6 as the sign: -720 becomes 48 | 0x40 = 0x70.
  // This is not two's complement.
  EXPECT_EQ(packed.zone, 48 | 0x40);
  ASSERT_TRUE(SetPackedDateTime(packed, 2024, 2, 29, 12, 0, 0, 0, -15));
  EXPECT_EQ(packed.zone, 1 | 0x40);
}

TEST_F(JuxValueTest, DateTimeValuesRoundTrip) {
  const DateTime moment{2024, 2, 29, 13, 45, 7};
  CJuxDateTime value = CJuxDateTime::FromDateTime(moment);
  EXPECT_EQ(value.GetTag(), JuxTag::kDateTime);
  EXPECT_FALSE(value.OwnsReference());
  DateTime back;
  CJuxDateTime::Unpack(FakeKernel::ListOf({value}), back);
  EXPECT_EQ(back, moment);

  // 2023 is no leap year, so this day does not exist and the result is a status word instead of a
  // date.
  CJuxDateTime invalid = CJuxDateTime::FromDateTime(DateTime{2023, 2, 29, 0, 0, 0});
  EXPECT_EQ(invalid.GetWord(), std::uint64_t{0x80040011} << 8 | 127);
  // Unpacking something that is no date resets `back`; the moment read before must not survive.
  CJuxDateTime::Unpack(invalid, back);
  EXPECT_EQ(back, DateTime{});
}

TEST_F(JuxValueTest, DateTimeWithZoneBit7IsBoxedAndReused) {
  PackedDateTime packed;
  ASSERT_TRUE(PackKernelDateTime(packed, 2000, 1, 1, 0, 0, 0, 0, 0));
  // Set by hand, because PackKernelDateTime never keeps bit 7. With that bit set the date no
  // longer goes inline and gets a box.
  packed.zone = 0x80;
  CJuxValue value;
  MakeDateTimeValue(value, packed);
  ASSERT_TRUE(value.OwnsReference());
  void* box = value.GetPointer();
  EXPECT_EQ(value.GetPackedDateTime(), packed.ToNumber());
  packed.zone = 0x81;
  MakeDateTimeValue(value, packed);
  EXPECT_EQ(value.GetPointer(), box);
  EXPECT_EQ(value.GetPackedDateTime(), packed.ToNumber());
  // Without bit 7 the date fits inline again, so the box is released.
  packed.zone = 0;
  MakeDateTimeValue(value, packed);
  EXPECT_FALSE(value.OwnsReference());
  EXPECT_EQ(value.GetPackedDateTime(), packed.ToNumber());
}

TEST_F(JuxValueTest, ToDateTimeGivesTheStoredPartsOfADateTimeAlone) {
  PackedDateTime packed;
  ASSERT_TRUE(PackKernelDateTime(packed, 1999, 12, 31, 23, 59, 58, 7, -300));
  CJuxValue inline_value;
  MakeDateTimeValue(inline_value, packed);
  packed.zone = 0x80;
  CJuxValue boxed;
  MakeDateTimeValue(boxed, packed);
  ASSERT_TRUE(boxed.OwnsReference());
  const CJuxValue list = CJuxValueArray::FromValue(inline_value);
  const CJuxValue* values[] = {&inline_value, &list};
  for (const CJuxValue* value : values) {
    const PackedDateTime parts = value->ToDateTime();
    EXPECT_EQ(parts.ToNumber(), inline_value.GetPackedDateTime());
    EXPECT_NE(parts.time, 0u);
  }
  const PackedDateTime from_box = boxed.ToDateTime();
  EXPECT_EQ(from_box.zone, 0x80);
  EXPECT_EQ(from_box.year_month, packed.year_month);
  EXPECT_EQ(from_box.time, packed.time);
  const CJuxValue pair[] = {inline_value, inline_value};
  // Blank values, integers and lists of two give all zero parts; 19991231 is not read as a date
  // although its digits look like one. The cast gives the braced list a single element type, which
  // the loop needs to deduce it.
  for (const CJuxValue& other :
       {CJuxValue(), CJuxValue::InitWithPayload(JuxTag::kInteger, 19991231),
        static_cast<CJuxValue>(CJuxValueArray::FromValues(pair, 2))}) {
    EXPECT_EQ(other.ToDateTime().ToNumber(), 0u);
  }
}

TEST_F(JuxValueTest, CompareDateTimeToSecond) {
  auto at = [](std::int32_t millisecond, std::int32_t zone, std::int32_t second = 30) {
    PackedDateTime packed;
    EXPECT_TRUE(PackKernelDateTime(packed, 2020, 6, 1, 10, 20, second, millisecond, zone));
    CJuxValue value;
    MakeDateTimeValue(value, packed);
    return value;
  };
  struct Case {
    const char* name;
    CJuxValue first;
    CJuxValue second;
    std::int8_t expected;
  };
  // The comparison is not symmetric: the first operand counts in full, the second loses its
  // milliseconds and zone. So 30.500 against 30.000 gives 1, but 30.000 against 30.500 gives 0. A
  // value that is no date sorts before a date, and two such values are equal.
  Case cases[] = {
      {"same second", at(0, 0), at(0, 0), 0},
      {"milliseconds", at(500, 0), at(0, 0), 1},
      {"second's milliseconds dropped", at(0, 0), at(500, 0), 0},
      {"second's zone dropped", at(0, 0), at(0, 60), 0},
      {"first's zone counts", at(0, 60, 10), at(0, 0), 1},
      {"earlier", at(999, 0, 29), at(0, 0), -1},
      {"no second", at(0, 0), CJuxInteger::FromInt64(5), 1},
      {"neither", CJuxValue(), CJuxString::FromCStr("x"), 0},
      {"no first", CJuxInteger::FromInt64(1), at(0, 0), -1},
      {"listed first", FakeKernel::ListOf({at(0, 0)}), at(0, 0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CompareDateTimeToSecond(c.first, c.second), c.expected);
  }
}

TEST_F(JuxValueTest, InterfacesAreCountedThroughAddRefAndRelease) {
  CountingUnknown unknown;
  {
    CJuxInterface value = CJuxInterface::FromPointer(&unknown);
    // One reference belongs to `unknown` itself and one to the value. Leaving the block must bring
    // the count back to 1.
    EXPECT_EQ(unknown.refs, 2u);
    EXPECT_EQ(value.GetInterface(), &unknown);
    CJuxValue copy = value;
    EXPECT_EQ(unknown.refs, 3u);
  }
  EXPECT_EQ(unknown.refs, 1u);
  EXPECT_TRUE(CJuxInterface::FromPointer(nullptr).IsNullReference());
}

TEST_F(JuxValueTest, KernelObjectsAreCountedByTheKernel) {
  {
    CJuxObject object = FakeKernel::NewObject(1);
    CJuxDictionary dictionary = FakeKernel::NewDictionary();
    std::vector<CJuxValue> copies(3, object);
    copies.push_back(dictionary);
    copies.push_back(FakeKernel::NewContent(1, "h", "p"));
    copies.push_back(FakeKernel::NewAggregate(object));
    // The vector holds six values but four records: the three copies of `object` share one, and
    // the dictionary, the content and the aggregate add one each.
    EXPECT_EQ(FakeKernel::LiveRecords(), 4);
  }
  EXPECT_EQ(FakeKernel::LiveRecords(), 0);
}

TEST_F(JuxValueTest, KernelHandlesMoveAndUnlink) {
  CJuxExpression expression(S_OK, FakeKernel::NewExpressionImp());
  CJuxExpression other(std::move(expression));
  // A moved-from handle reports E_POINTER and holds no record, so it can be told apart from one
  // that succeeded.
  EXPECT_EQ(expression.GetStatus(), E_POINTER);
  EXPECT_EQ(expression.GetImp(), nullptr);
  EXPECT_EQ(other.GetStatus(), S_OK);
  // Moving a handle onto itself must not release the record it is about to keep.
  other.MoveAssign(other);
  EXPECT_NE(other.GetImp(), nullptr);
  CJuxExpression target(E_FAIL, FakeKernel::NewExpressionImp());
  EXPECT_EQ(FakeKernel::LiveRecords(), 2);
  // The target drops its own record first held, hence one live record fewer, and takes the status
  // S_OK along with the new one.
  target = std::move(other);
  EXPECT_EQ(FakeKernel::LiveRecords(), 1);
  EXPECT_EQ(target.GetStatus(), S_OK);
}

TEST_F(JuxValueTest, AssignObjectFromValueResolvesAddressTexts) {
  CJuxObject known = FakeKernel::NewObject(42, "JUX.1.5.1.42");
  CJuxObject object;
  AssignObjectFromValue(object, FakeKernel::ListOf({CJuxString::FromCStr("JUX.1.5.1.42")}), true);
  EXPECT_EQ(object, known);
  // A bare number is not taken as an address, even though an object was made with 42. The target
  // turns blank and does not keep the object found before.
  AssignObjectFromValue(object, CJuxInteger::FromInt64(42), true);
  EXPECT_EQ(object.GetResult(), OLE_E_BLANK);
}

// Currency amounts: any decimal text with "." whatever the setup's comma,
// integers by value; anything else is no number.
TEST_F(JuxValueTest, NumbersFromTextsAndIntegers) {
  struct Case {
    CJuxValue value;
    std::string text;
  };
  // Valid texts lose needless zeros, so "12.50" becomes "12.5" and "-0012" becomes "-12". The
  // 25-digit amount is more than a double can hold exactly and must come back unchanged.
  const Case cases[] = {
      {CJuxString::FromCStr("12.50"), "12.5"},
      {CJuxString::FromCStr("-0012"), "-12"},
      {CJuxString::FromCStr("123456789012345678901234.5"), "123456789012345678901234.5"},
      {CJuxEnum::FromInt64(7), "7"},
      {CJuxInteger::FromInt64(-3), "-3"},
      {CJuxString::FromCStr("12,50"), ""},
      {CJuxString::FromCStr("1e5"), ""},
      {CJuxValue(), ""},
      {CJuxBoolean::FromBool(1), ""},
  };
  for (const Case& c : cases) {
    const CJuxNumber number = CJuxNumber::FromValue(c.value);
    EXPECT_EQ(number.GetText(), c.text);
    EXPECT_EQ(number.IsInvalid(), c.text.empty()) << c.text;
  }
  EXPECT_TRUE(CJuxNumber().IsInvalid());
  EXPECT_EQ(CJuxFloat::FromDouble(1.5).ToDouble(), 1.5);
  EXPECT_EQ(CJuxFloat::FromDouble(-0.1).GetTag(), JuxTag::kFloat);
}

using JuxValueDeathTest = JuxValueTest;

TEST_F(JuxValueDeathTest, PointerOutsideTheRangeStops) {
  // The first address that needs a 57th bit, one more than the payload offers.
  auto* far = reinterpret_cast<void*>(std::uintptr_t{1} << 56);
  EXPECT_DEATH(CJuxValue().SetCountedPointer(JuxTag::kStatus, far),
               "Pointer value 0x100000000000000 not within supported range");
}

TEST_F(JuxValueDeathTest, WideValueOfATagWithoutBoxesStops) {
  // The value is one too large to go inline, and a boolean has no boxed form to fall back on.
  EXPECT_DEATH(CJuxValue().SetInt64(JuxTag::kBoolean, kTop + 1), "tag 4 cannot hold");
}

TEST_F(JuxValueDeathTest, CountFaultsStop) {
  // A block whose count is already 0. Linking it would raise the count to 1 and unlinking would
  // lower it to -1; the messages show the count after the step.
  Int64Box dead{0, 0};
  EXPECT_DEATH(LinkKernelValue(JuxTag::kInteger, reinterpret_cast<std::int64_t>(&dead)),
               "Reference::Link: 0x[0-9a-f]+: Invalid reference count \\(1\\)");
  EXPECT_DEATH(UnlinkKernelValue(JuxTag::kArray, reinterpret_cast<std::int64_t>(&dead)),
               "Reference::Unlink: 0x[0-9a-f]+: Invalid reference count \\(-1\\)");
}

}  // namespace
}  // namespace JuxLib
