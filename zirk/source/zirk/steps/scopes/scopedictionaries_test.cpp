/*
 * Tests that drive SetScopeDictionary and TruncScopeDictionaries against a state dictionary and
 * read the result back from its "sys_scopes" list. EnterScopes builds a list whose dictionaries
 * carry their own depth as a marker, so that a later look at Stored(depth) tells which
 * dictionaries survived a reset, a cut or a refused call. Depths count from 0, so a list of n
 * dictionaries is entered next at depth n.
 */
#include "steps/scopes/scopedictionaries.h"

#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/kernelerror.h"
#include "language/testing/jsetest.h"
#include "steps/testing/scopetest.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxInteger;

class ScopeDictionariesTest : public ScopeTest {
 protected:
  // Enters `count` scopes, marking each scope's dictionary with its depth.
  void EnterScopes(std::uint32_t count) {
    for (std::uint32_t depth = 0; depth < count; ++depth) {
      CJuxDictionary scope;
      ASSERT_EQ(SetScopeDictionary(state_, depth, scope, false), S_OK);
      // The mark is set after the call, on the caller's handle. Stored() can see it only when the
      // list shares that dictionary instead of holding a separate one.
      scope.SetEntryValue("depth", CJuxInteger::FromInt64(depth));
    }
  }
  std::uint32_t Count() const { return state_.GetEntryValueCount("sys_scopes"); }
  CJuxDictionary Stored(std::uint32_t depth) const {
    return CJuxDictionary::FromValue(state_.GetEntryValue("sys_scopes", depth));
  }
  // An engine error has to show in three places: the returned result, the kernel error code and
  // the text of the journal's last error.
  void ExpectEngineError(HRESULT result, const char* text) {
    EXPECT_TRUE(FAILED(result));
    EXPECT_EQ(JuxLib::GetKernelError().error, JuxId_ErrEngine);
    EXPECT_EQ(LastError(journal_), text);
  }
};

TEST_F(ScopeDictionariesTest, EnteringAScopeAppendsAFreshDictionaryOfItsOwn) {
  EnterScopes(2);
  ASSERT_EQ(Count(), 2u);
  EXPECT_EQ(Stored(0).GetEntryValue("depth").ToInteger(), 0);
  EXPECT_EQ(Stored(1).GetEntryValue("depth").ToInteger(), 1);
}

TEST_F(ScopeDictionariesTest, AScopeWithinTheListIsReadOrTakenAnew) {
  EnterScopes(3);
  CJuxDictionary scope;
  ASSERT_EQ(SetScopeDictionary(state_, 1, scope, false), S_OK);
  EXPECT_EQ(scope.GetEntryValue("depth").ToInteger(), 1);
  scope.SetEntryValue("seen", CJuxInteger::FromInt64(1));
  EXPECT_TRUE(Stored(1).HasEntry("seen")) << "the list holds the same dictionary";
  EXPECT_EQ(Count(), 3u) << "reading drops nothing";

  // With the last argument true, depth 1 in a list of 3 cuts the list to 2 and puts an empty
  // dictionary at index 1, while index 0 keeps its entries.
  ASSERT_EQ(SetScopeDictionary(state_, 1, scope, true), S_OK);
  EXPECT_EQ(Count(), 2u) << "the deeper scope's dictionary is dropped";
  EXPECT_EQ(scope.GetEntryCount(), 0u);
  EXPECT_EQ(Stored(1).GetEntryCount(), 0u);
  scope.SetEntryValue("again", CJuxInteger::FromInt64(1));
  EXPECT_TRUE(Stored(1).HasEntry("again"));
  EXPECT_EQ(Stored(0).GetEntryValue("depth").ToInteger(), 0);

  ASSERT_EQ(SetScopeDictionary(state_, 1, scope, true), S_OK);
  EXPECT_EQ(Count(), 2u) << "the last one is taken without a cut";
}

TEST_F(ScopeDictionariesTest, SettingBeyondTheListIsAnEngineError) {
  EnterScopes(1);
  CJuxDictionary scope;
  // Depth 1 would append here, since the list holds one dictionary. Depth 3 would leave a gap, so
  // the call is refused and the list keeps its length.
  ExpectEngineError(SetScopeDictionary(state_, 3, scope, false),
                    "Cannot set inconsistent scope: count 1 scopedepth 3");
  EXPECT_EQ(Count(), 1u);
}

TEST_F(ScopeDictionariesTest, TruncatingKeepsTheScopesBelowTheDepth) {
  EnterScopes(3);
  // A depth equal to the count cuts nothing and is no error. A depth above it is one, as the last
  // call shows with count 0 and depth 2.
  EXPECT_EQ(TruncScopeDictionaries(state_, 3), S_OK);
  EXPECT_EQ(Count(), 3u);
  EXPECT_EQ(TruncScopeDictionaries(state_, 1), S_OK);
  EXPECT_EQ(Count(), 1u);
  EXPECT_EQ(TruncScopeDictionaries(state_, 0), S_OK);
  EXPECT_EQ(Count(), 0u);
  EXPECT_TRUE(state_.TestEntry("sys_scopes")) << "an empty list stays";
  ExpectEngineError(TruncScopeDictionaries(state_, 2),
                    "Cannot trunc inconsistent scope: count 0 scopedepth 2");
}

}  // namespace
