#include "resources/themes/themescache.h"

#include "resources/testing/themetest.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using JuxLib::ObjectId;

std::vector<std::pair<std::string, std::string>> Idents() {
  std::vector<std::pair<std::string, std::string>> idents;
  for (const ThemeEntry& entry : GetThemesCache().GetEntries()) {
    idents.emplace_back(JuxLib::CJuxString::GetChars(entry.theme.GetAddress()), entry.ident);
  }
  return idents;
}

std::string Addr(ObjectId id) { return JuxLib::Address::FromID(id).ToString(); }

TEST(ThemeIdentTest, PositionsGiveIdentsThatNeverBeginWithXYOrZ) {
  const std::pair<std::size_t, const char*> cases[] = {
      {0, "a"},   {22, "w"},  {23, "aa"},  {24, "ba"},
      {45, "wa"}, {46, "ab"}, {620, "wz"}, {621, "aaa"},
  };
  for (const auto& [position, ident] : cases) EXPECT_EQ(MakeThemeIdent(position), ident);
  for (std::size_t position = 0; position < 2000; ++position) {
    EXPECT_LT(MakeThemeIdent(position)[0], 'x');
  }
}

class ThemesCacheTest : public ThemeTest {};

// Bert may use none of the themes Anna may use, and builds the cache: the
// idents are those of every user, by date.
TEST_F(ThemesCacheTest, IdentsFollowTheDatesAndAreTheSameForEveryUser) {
  MakeThemes({{Theme(1), 3}, {Theme(2), 1}, {Theme(3), 2}},
             {Theme(1), Theme(2), Theme(3), JuxId_BuiltInTheme});
  JuxLib::ModelBuilder mark;
  mark.Set(JuxId_BuiltInTheme, JuxId_objunusable, Flag(true));
  ASSERT_TRUE(mark.Commit()) << mark.GetError();
  Grant(JuxLib::MakeId(2400, 90), kAnna, {Theme(2), Theme(3)},
        {JuxId_AccessUseTheme, JuxLib::Meta::kRightRead});
  Grant(JuxLib::MakeId(2400, 91), kBert, {Theme(2), Theme(3)}, {JuxLib::Meta::kRightRead});

  Login(kBert);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {Addr(Theme(2)), "a"}, {Addr(Theme(3)), "b"}, {Addr(Theme(1)), "c"}};
  EXPECT_EQ(Idents(), expected) << "a listed built-in theme is kept only when offered";
  Login(kAnna);
  EXPECT_EQ(GetThemeIdent(Object(Theme(3))), "b");
  EXPECT_EQ(GetThemeIdent(Object(Theme(4))), "");
}

TEST_F(ThemesCacheTest, UnlistedBuiltInThemeIsAddedUnusableOnesAreLeftOut) {
  MakeThemes({{Theme(1), 2}, {Theme(2), 1, true}}, {Theme(1), Theme(2)});
  JuxLib::ModelBuilder date;
  date.Set(JuxId_BuiltInTheme, JuxId_objcreatedat, Date(9));
  ASSERT_TRUE(date.Commit()) << date.GetError();
  Login(kAnna);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {Addr(Theme(1)), "a"}, {Addr(JuxId_BuiltInTheme), "b"}};
  EXPECT_EQ(Idents(), expected);
}

TEST_F(ThemesCacheTest, FailedListLeavesTheBuiltInThemeAlone) {
  JuxLib::ActionRegistry::Get().Script(JuxId_ListAllThemes,
                                       [](JuxLib::ActionContext&) { return E_FAIL; });
  Login(kAnna);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {Addr(JuxId_BuiltInTheme), "a"}};
  EXPECT_EQ(Idents(), expected);
}

TEST_F(ThemesCacheTest, DispatcherComesFromTheBaseThemesAndACircleEnds) {
  MakeThemes({{Theme(1), 1, false, Theme(2)},
              {Theme(2), 2, false, Theme(3)},
              {Theme(3), 3, false, Theme(1), kDispatcher},
              {Theme(4), 4, false, Theme(5)},
              {Theme(5), 5, false, Theme(4)}},
             {Theme(1), Theme(4), Theme(5)});
  Login(kAnna);
  const ThemesCache& cache = GetThemesCache();
  ASSERT_NE(cache.Find(Object(Theme(1))), nullptr);
  EXPECT_EQ(Address(cache.Find(Object(Theme(1)))->dispatcher), Addr(kDispatcher));
  ASSERT_NE(cache.Find(Object(Theme(4))), nullptr)
      << "a circle of base themes still gets its entry";
  EXPECT_EQ(Address(cache.Find(Object(Theme(4)))->dispatcher), "");
  EXPECT_EQ(cache.Find(Object(Theme(2))), nullptr) << "not listed";
}

TEST_F(ThemesCacheTest, EqualDatesCompareByAddress) {
  MakeThemes({{Theme(12), 1}, {Theme(11), 1}}, {});
  const JuxLib::CJuxTransaction transaction;
  EXPECT_LT(CompareThemes(Object(Theme(11)), Object(Theme(12)), transaction), 0);
  EXPECT_GT(CompareThemes(Object(Theme(12)), Object(Theme(11)), transaction), 0);
  EXPECT_EQ(CompareThemes(Object(Theme(11)), Object(Theme(11)), transaction), 0);
}

TEST(ThemesCacheLockTest, OneTimedLockNamedForTheTable) {
  WytGuiBase::TimedCriticalSection& lock = GetThemesCacheLock();
  EXPECT_EQ(&lock, &GetThemesCacheLock());
  EXPECT_EQ(lock.GetInfo().GetName(), "ThemesCacheLock");
  const WytGuiBase::TimedLock held(lock, "test");
  EXPECT_EQ(lock.GetHolderSite(), "test");
}

}  // namespace
