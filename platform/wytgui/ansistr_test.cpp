/*
 * Checks AnsiStr from outside, by its text and by the block behind it. Many tests keep the pointer
 * from GetImp and compare it after a change: the same pointer means the change was made in place,
 * another one means a new block was taken. Where blocks are shared, the tests also read the
 * reference count and the other holder's text, which must not change. Expected offsets and lengths
 * are in bytes, except where characters are counted.
 */
#include "wytgui/ansistr.h"

#include "wytgui/debugabort.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace WytGuiBase;

TEST(AnsiStrTest, NullBlockIsTheSharedEmptyText) {
  AnsiStr empty;
  EXPECT_EQ(empty.GetImp(), nullptr);
  EXPECT_EQ(empty.GetChars(), AnsiStr::Imp::GetEmpty());
  EXPECT_EQ(empty.GetLength(), 0u);
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_FALSE(IsNonEmptyString(empty));
  EXPECT_EQ(AnsiStr(static_cast<const char*>(nullptr)).GetImp(), nullptr);
  EXPECT_EQ(AnsiStr("").GetImp(), nullptr);
}

TEST(AnsiStrTest, BlockLayoutIsCountCapacityLengthThenCharacters) {
  AnsiStr text("abc");
  // The block is read as plain 32-bit words, so a reordered or widened field fails here. The
  // characters start at word 3, byte 12.
  auto* words = reinterpret_cast<const std::uint32_t*>(text.GetImp());
  EXPECT_EQ(words[0], 1u);  // count
  EXPECT_EQ(words[1], 3u);  // capacity
  EXPECT_EQ(words[2], 3u);  // length
  EXPECT_STREQ(reinterpret_cast<const char*>(words + 3), "abc");
}

TEST(AnsiStrTest, AppendToASharedBlockLeavesTheOtherHolderUnchanged) {
  AnsiStr original("shared");
  AnsiStr copy = original;
  EXPECT_EQ(copy.GetImp(), original.GetImp());
  EXPECT_EQ(original.GetImp()->refs, 2);

  copy.AppendCStr(" text");
  EXPECT_EQ(original.View(), "shared");
  EXPECT_EQ(copy.View(), "shared text");
  EXPECT_NE(copy.GetImp(), original.GetImp());
  EXPECT_EQ(original.GetImp()->refs, 1);
}

TEST(AnsiStrTest, AppendsInPlaceWhileUnsharedAndRoomy) {
  AnsiStr text;
  text.AppendCStr("a");
  AnsiStr::Imp* block = text.GetImp();
  // A first append to the empty text takes a block of the grown size, at least 16, so the three
  // characters that follow fit without a new block.
  EXPECT_EQ(block->capacity, AnsiStr::Imp::GetExtendSize(1, 0));
  text.AppendChar('b');
  text.Append("cd");
  EXPECT_EQ(text.GetImp(), block);
  EXPECT_EQ(text.View(), "abcd");
  EXPECT_EQ(block->length, 4u);
}

TEST(AnsiStrTest, ExtendSizeGrowsByHalfAndTakesTheHint) {
  EXPECT_GE(AnsiStr::Imp::GetExtendSize(1, 0), 16u);
  EXPECT_GE(AnsiStr::Imp::GetExtendSize(1000, 0), 1500u);
  EXPECT_EQ(AnsiStr::Imp::GetExtendSize(1000, 4000), 4000u);
  // Half as much again would not fit in 32 bits, so the size stops at the largest capacity.
  EXPECT_EQ(AnsiStr::Imp::GetExtendSize(0xFFFFFFFFull, 0), 0xFFFFFFFFu);

  // A text built from characters gets an exact capacity, here 1, so the append must grow the
  // block, and the hint of 100 outweighs the 3 characters needed.
  AnsiStr text("x");
  text.AppendSlice("yz", 2, 100);
  EXPECT_EQ(text.GetImp()->capacity, 100u);
}

TEST(AnsiStrTest, AppendReachingFourGigabytesAppendsNothing) {
  AnsiStr text("abc");
  AnsiStr::Imp* block = text.GetImp();
  // 0xFFFFFFF0 + 16 is exactly 2^32, the smallest total that is refused. The block really holds 3
  // characters, so the refusal must come before any character is written.
  block->length = 0xFFFFFFF0u;  // as if the text were that long
  // Emptied first, so that the "overflow" found below can only come from this append.
  SetErrorMessage("");
  text.AppendSlice("0123456789abcdef", 16);
  EXPECT_EQ(text.GetImp(), block);
  EXPECT_EQ(block->length, 0xFFFFFFF0u);
  EXPECT_STREQ(block->GetChars(), "abc");
  EXPECT_NE(GetErrorMessage().find("overflow"), std::string::npos) << GetErrorMessage();
  // Puts the true length back before the text is destroyed.
  block->length = 3;
}

TEST(AnsiStrTest, UnmeasuredLengthIsMeasuredAndStoredOnAppend) {
  AnsiStr::Imp* block = AnsiStr::Imp::Alloc(10);
  std::strcpy(block->GetChars(), "filled");  // written by a caller, length left 0
  AnsiStr text = AnsiStr::Adopt(block);
  EXPECT_EQ(text.GetLength(), 6u);
  // GetLength measures without storing. The append that follows does store: 6 measured plus 1
  // added gives 7.
  EXPECT_EQ(block->length, 0u);
  text.AppendChar('!');
  EXPECT_EQ(text.GetImp(), block);
  EXPECT_EQ(block->length, 7u);
  EXPECT_EQ(text.View(), "filled!");
}

TEST(AnsiStrTest, ZeroCharacterAppendsNothing) {
  AnsiStr text("abc");
  AnsiStr::Imp* block = text.GetImp();
  text.AppendChar('\0');
  EXPECT_EQ(text.GetImp(), block);
  EXPECT_EQ(text.GetLength(), 3u);
  EXPECT_EQ(text.ConcatChar('\0'), text);
}

TEST(AnsiStrTest, ConcatLeavesTheOperandsUnchanged) {
  AnsiStr left("left");
  AnsiStr right("right");
  EXPECT_EQ(left.Concat(right).View(), "leftright");
  EXPECT_EQ(left.ConcatCStr("+").View(), "left+");
  EXPECT_EQ(left.ConcatChar('!').View(), "left!");
  EXPECT_EQ(AnsiStr::ConcatCStrAnsiStr("pre-", right).View(), "pre-right");
  EXPECT_EQ(left.View(), "left");
  EXPECT_EQ(right.View(), "right");
  EXPECT_EQ(left.GetImp()->refs, 1);
}

// The source lies in the block that the append changes or replaces, so the old characters must
// stay readable until they are copied. The length goes 2, 4, 8.
TEST(AnsiStrTest, AppendOfItsOwnCharacters) {
  AnsiStr text("ab");
  text.AppendAnsiStr(text);
  text.AppendSlice(text.GetChars(), text.GetLength());
  EXPECT_EQ(text.View(), "abababab");
}

TEST(AnsiStrTest, AssignSharedAndReleaseCountTheBlock) {
  AnsiStr a("one");
  AnsiStr b("two");
  b.AssignShared(a);
  EXPECT_EQ(b.GetImp(), a.GetImp());
  EXPECT_EQ(a.GetImp()->refs, 2);
  // Assigning a text to itself links the block before releasing it, so the count ends at 2 again.
  b.AssignShared(b);
  EXPECT_EQ(a.GetImp()->refs, 2);
  b.Release();
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_EQ(a.GetImp()->refs, 1);
}

TEST(AnsiStrTest, CopyReusesAnUnsharedBlockAndCopiesASharedOne) {
  AnsiStr text("a longer text");
  AnsiStr::Imp* block = text.GetImp();
  text.Copy("short");
  EXPECT_EQ(text.GetImp(), block);
  EXPECT_EQ(text.View(), "short");

  AnsiStr other = text;
  // "new" would fit in the block, but `other` holds it too, so the text must move to a block of
  // its own.
  text.Copy("new");
  EXPECT_NE(text.GetImp(), block);
  EXPECT_EQ(other.View(), "short");
  // The source is a view into the text's own block, one byte past its start, so source and target
  // overlap.
  text.Copy(text.View().substr(1));
  EXPECT_EQ(text.View(), "ew");
}

TEST(AnsiStrTest, CompareTakesBytesAsUnsigned) {
  EXPECT_LT(AnsiStr::Compare("a", "b"), 0);
  // 0xC3 is 195 and 'z' is 122. Compared as signed characters, the first would be negative and
  // sort before every ASCII letter.
  EXPECT_GT(AnsiStr::Compare("\xC3\xA4", "z"), 0);
  EXPECT_LT(AnsiStr::Compare("ab", "abc"), 0);
  EXPECT_NE(AnsiStr::Compare("Mozilla", "mozilla"), 0);
  EXPECT_EQ(AnsiStr::Compare("Mozilla", "mozilla", true), 0);
  EXPECT_EQ(AnsiStr::NCompare("abcdef", "abcxyz", 3), 0);
  EXPECT_LT(AnsiStr::NCompare("abcdef", "abcxyz", 4), 0);
  EXPECT_EQ(AnsiStr::NCompare("ABx", "aby", 2, true), 0);
}

TEST(AnsiStrTest, FindAndFindLast) {
  AnsiStr agent("Mozilla/5.0 (Windows NT) Gecko/20100101 Firefox/115.0 gecko");
  EXPECT_EQ(agent.Find("Gecko"), 25u);
  EXPECT_EQ(agent.Find("gecko"), 54u);
  EXPECT_EQ(agent.Find("GECKO", 0, true), 25u);
  // Starting at 26, one byte past the start of the first match, leaves only the one at 54.
  EXPECT_EQ(agent.Find("GECKO", 26, true), 54u);
  EXPECT_EQ(agent.Find("Opera"), AnsiStr::npos);
  EXPECT_EQ(agent.Find("a", 1000), AnsiStr::npos);
  EXPECT_EQ(agent.FindLast("/"), 47u);
  EXPECT_EQ(agent.FindLast("GECKO", true), 54u);
  EXPECT_EQ(agent.FindLast("Opera", true), AnsiStr::npos);
}

TEST(AnsiStrTest, ReplaceDeleteAndTrunc) {
  AnsiStr text("a-b--c");
  AnsiStr other = text;
  EXPECT_EQ(text.Replace("-", "+="), 3u);
  EXPECT_EQ(text.View(), "a+=b+=+=c");
  EXPECT_EQ(other.View(), "a-b--c");
  EXPECT_EQ(text.Replace("x", "y"), 0u);
  // The zero character means deletion here, so the text shrinks from 9 to 6 bytes and no zero is
  // stored in it.
  EXPECT_EQ(text.Replace('=', '\0'), 3u);
  EXPECT_EQ(text.View(), "a+b++c");
  EXPECT_EQ(text.Replace('+', '/'), 3u);
  EXPECT_EQ(text.View(), "a/b//c");

  text.Delete(1, 2);
  EXPECT_EQ(text.View(), "a//c");
  // The count is cut to what is left, so only the "c" at offset 3 goes.
  text.Delete(3, 100);
  EXPECT_EQ(text.View(), "a//");
  text.Trunc(1);
  EXPECT_EQ(text.View(), "a");
  text.Trunc(10);
  EXPECT_EQ(text.View(), "a");
}

// The cases of Latin-1 letters lie 0x20 apart, but ß, × and ÷ must stay as they are: ß has no
// capital in Latin-1, and × and ÷ are signs that sit among the letters.
TEST(AnsiStrTest, LetterCaseOfAsciiAndLatinLetters) {
  AnsiStr text("Grüße ÄÖÜ ×÷ Ab");
  AnsiStr other = text;
  text.ToUpper();
  EXPECT_EQ(text.View(), "GRÜßE ÄÖÜ ×÷ AB");
  text.ToLower();
  EXPECT_EQ(text.View(), "grüße äöü ×÷ ab");
  EXPECT_EQ(other.View(), "Grüße ÄÖÜ ×÷ Ab");
}

// The characters take 1, 2, 3, 4 and 1 bytes, so they start at 0, 1, 3, 6 and 10, and the text
// ends at 11.
TEST(AnsiStrTest, CharacterIndexesAreUtf8Aware) {
  AnsiStr text("aä€😀b");
  EXPECT_EQ(text.GetCharLen(), 5u);
  EXPECT_EQ(text.GetByteInx(0), 0u);
  EXPECT_EQ(text.GetByteInx(2), 3u);
  EXPECT_EQ(text.GetByteInx(3), 6u);
  EXPECT_EQ(text.GetByteInx(4), 10u);
  EXPECT_EQ(text.GetByteInx(99), 11u);
  EXPECT_EQ(AnsiStr("a\x80\xC3").GetCharLen(), 3u);  // stray bytes count one each
}

TEST(AnsiStrTest, CopyCharsTerminatedWritesTheZero) {
  // Filled with x so that the zero at index 3 can only come from the call.
  char buffer[8] = "xxxxxxx";
  CopyCharsTerminated(buffer, "abcdef", 3);
  EXPECT_STREQ(buffer, "abc");
}

}  // namespace
