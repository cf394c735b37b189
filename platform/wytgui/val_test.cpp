/*
 * Checks the layout of the word bit by bit, then the ownership rules by reading the reference
 * counts of shared blocks around copies, assignments and scopes. A count includes every handle
 * alive at that moment, temporaries too, so the expected numbers change when a line adds or drops
 * a handle.
 */
#include "wytgui/val.h"

#include "wytgui/blob.h"
#include "wytgui/debugabort.h"
#include "wytgui/kvmap.h"
#include "wytgui/testing/countingunknown.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace WytGuiBase;

constexpr std::int64_t kInlineMax = (std::int64_t{1} << 55) - 1;
constexpr std::int64_t kInlineMin = -(std::int64_t{1} << 55);

TEST(ValTest, ImmediateWords) {
  EXPECT_EQ(Val().GetWord(), 0u);
  EXPECT_TRUE(Val().IsNull());
  // 5 shifted left by 8 is 0x500, and the integer tag adds 2.
  EXPECT_EQ(Val::FromInt64(5).GetWord(), 0x502u);
  // All 56 payload bits are ones, and the low byte holds just the tag with the owns flag clear.
  EXPECT_EQ(Val::FromInt64(-1).GetWord(), 0xFFFFFFFFFFFFFF02u);
  EXPECT_EQ(Val::FromBool(true).GetWord(), 0x104u);
  EXPECT_EQ(Val::FromBool(false).GetWord(), 0x004u);
  // A low byte equal to the bare tag also proves that the flag is clear, so 1.5 is stored inline.
  EXPECT_EQ(Val::FromDouble(1.5).GetWord() & 0xFF, std::uint64_t{Val::kFloat});
  EXPECT_DOUBLE_EQ(Val::FromDouble(1.5).ToDouble(), 1.5);
  EXPECT_TRUE(Val::FromBool(true).ToBool());
}

TEST(ValTest, IntegersOutsideFiftySixBitsAreBoxed) {
  struct Case {
    std::int64_t value;
    bool boxed;
  };
  // Both limits stay inline and their outer neighbours are boxed; the extremes of the 64-bit type
  // must also come back exactly.
  for (Case c : {Case{kInlineMax, false}, Case{kInlineMin, false}, Case{kInlineMax + 1, true},
                 Case{kInlineMin - 1, true}, Case{INT64_MIN, true}, Case{INT64_MAX, true}}) {
    Val value = Val::FromInt64(c.value);
    EXPECT_EQ(value.GetTag(), Val::kInteger);
    EXPECT_EQ((value.GetWord() & Val::kOwnsFlag) != 0, c.boxed) << c.value;
    EXPECT_EQ(value.ToInt64(), c.value);
    // For a boxed number the copy shares the box, and whichever of the two is destroyed last frees
    // it.
    Val copy = value;
    EXPECT_EQ(copy.ToInt64(), c.value);
  }
}

TEST(ValTest, FloatsThatDontFitAreBoxed) {
  Val tenth = Val::FromDouble(0.1);
  // The bits of 0.1 end in 0x9A, so the low byte isn't free for the tag.
  EXPECT_NE(tenth.GetWord() & Val::kOwnsFlag, 0u);
  EXPECT_DOUBLE_EQ(tenth.ToDouble(), 0.1);
  EXPECT_DOUBLE_EQ(Val::FromInt64(3).ToDouble(), 3.0);
  EXPECT_EQ(Val::FromDouble(2.0).ToInt64(), 0);  // other tag
}

TEST(ValTest, StringHoldsTheLinkedTextBlock) {
  AnsiStr text("hello");
  Val value = Val::FromAnsiStr(text);
  EXPECT_EQ(value.GetTag(), Val::kString);
  EXPECT_EQ(value.GetWord() >> 8, reinterpret_cast<std::uint64_t>(text.GetImp()));
  // One reference belongs to `text` and one to `value`.
  EXPECT_EQ(text.GetImp()->refs, 2);
  {
    Val copy = value;
    EXPECT_EQ(text.GetImp()->refs, 3);
  }
  EXPECT_EQ(value.ToAnsiStr().View(), "hello");
  EXPECT_EQ(Val::FromCStr("built").ToAnsiStr().View(), "built");
  EXPECT_TRUE(Val::FromCStr("").ToAnsiStr().IsEmpty());
  EXPECT_EQ(Val::FromCStr("").GetTag(), Val::kString);
  // Assigning the empty value drops the word's reference, which leaves `text` as the only holder.
  value = Val();
  EXPECT_EQ(text.GetImp()->refs, 1);
}

TEST(ValTest, AssignLinksTheNewPayloadBeforeReleasingTheOld) {
  Val value = Val::FromAnsiStr(AnsiStr("only holder"));
  value.Assign(value);
  EXPECT_EQ(value.ToAnsiStr().View(), "only holder");
  // Both values now share one block. After `value` becomes an integer, `same` is its last holder,
  // and the Assign that follows has to add a reference again.
  Val same = Val::FromAnsiStr(value.ToAnsiStr());
  value = Val::FromInt64(1);
  value.Assign(same);
  EXPECT_EQ(value.ToAnsiStr().View(), "only holder");
}

TEST(ValTest, CopyRangeAssignsElementByElement) {
  Val source[2] = {Val::FromCStr("a"), Val::FromInt64(kInlineMax + 1)};
  // The first element has an old text to release and the second, being null, has none.
  Val target[2] = {Val::FromCStr("old"), Val()};
  Val::CopyRange(target, source, 2);
  EXPECT_EQ(target[0].ToAnsiStr().View(), "a");
  EXPECT_EQ(target[1].ToInt64(), kInlineMax + 1);
  Val::CopyRange(target, target, 2);
  EXPECT_EQ(target[0].ToAnsiStr().GetImp()->refs, 3);  // source, target and the read copy
}

TEST(ValTest, InterfacesAreCountedThroughAddRefAndRelease) {
  CountingUnknown object;
  {
    Val value = Val::FromInterface(&object);
    // The object starts with a count of one, and the value adds the second.
    EXPECT_EQ(object.refs, 2u);
    Val copy = value;
    EXPECT_EQ(object.refs, 3u);
    EXPECT_EQ(copy.GetInterface(), &object);
  }
  EXPECT_EQ(object.refs, 1u);
}

TEST(ValTest, MapsArraysAndBlobsAreSharedBlocks) {
  KVMap map;
  ASSERT_TRUE(map.Set("k", Val::FromCStr("v")));
  ValArray array;
  ASSERT_TRUE(array.Append(Val::FromMap(map)));
  // The temporary value passed to Append is gone by now, so the count covers the map handle and
  // the array's element.
  EXPECT_EQ(map.GetImp()->refs, 2);
  Val outer = Val::FromArray(array);
  EXPECT_EQ(outer.ToArray()[0].ToMap().Find("k")->ToAnsiStr().View(), "v");
  // With both handles released, `outer` alone keeps the array alive, and the array keeps the map
  // alive.
  array.Release();
  map.Release();
  EXPECT_EQ(outer.ToArray()[0].ToMap().GetCount(), 1u);

  // The length is given explicitly because the first byte is zero and would end a C string at
  // once.
  Val bytes = Val::FromBlob(Blob(std::string_view("\0\1\2", 3)));
  EXPECT_EQ(bytes.GetTag(), Val::kBlob);
  EXPECT_EQ(bytes.ToBlob().View(), std::string_view("\0\1\2", 3));
  EXPECT_EQ(bytes.ToBlob().GetSize(), 3u);
}

TEST(ValTest, ReadersOfAnotherTagGiveTheEmptyForm) {
  Val number = Val::FromInt64(1);
  EXPECT_TRUE(number.ToAnsiStr().IsEmpty());
  EXPECT_EQ(number.ToMap().GetCount(), 0u);
  EXPECT_TRUE(number.ToArray().IsEmpty());
  EXPECT_EQ(number.ToBlob().GetSize(), 0u);
  EXPECT_EQ(number.GetInterface(), nullptr);
  EXPECT_FALSE(number.ToBool());
}

TEST(ValTest, PointerOutsideFiftySixBitsStops) {
  // This is 2^56, above the largest inline payload of 2^55 - 1. Owning checks the range before the
  // reference is added, so AddRef is never called on this made-up address.
  auto* far = reinterpret_cast<IUnknown*>(std::uintptr_t{0x0100000000000000});
  EXPECT_DEATH(Val::FromInterface(far),
               "Pointer value 0x100000000000000 not within supported range");
}

TEST(ValTest, ReportInvalidTypeNamesTheMember) {
  Val::ReportInvalidType("Message", Val::kString, Val::FromInt64(3));
  EXPECT_EQ(GetErrorMessage(), "Invalid type of \"Message\": string expected, integer found");
}

}  // namespace
