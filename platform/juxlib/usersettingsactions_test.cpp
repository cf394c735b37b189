// The action that keeps a control's settings for the user: stored under
// "ox", the identification and the name, in a transaction of its own.
#include "juxlib/usersettingsactions.h"

#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

namespace JuxLib {
namespace {

constexpr ObjectId kSettingsUser = MakeId(612, 1);
constexpr ObjectId kSettingsEnvironment = MakeId(612, 2);
constexpr ObjectId kSettingsEnvironmentClass = MakeId(612, 3);

// Logs in a user whose environment can hold kUserSettingsAttribute, runs the action through Save
// or SaveIn, and reads the outcome with Stored. Stored looks at the environment object itself, so
// the tests check where the settings land and not just what the action answers.
class UserSettingsActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ActionRegistry::Get().Reset();
    Testing::LoadEngineModel();
    // A fatal failure inside LoadEngineModel leaves only that function, so SetUp has to stop by
    // itself here before it builds on a model that did not load.
    if (HasFatalFailure()) return;
    ModelBuilder b;
    b.SetEntry("usersettings");
    b.Class(kSettingsEnvironmentClass, "SettingsEnvironment", {Meta::kUserEnvironment},
            {kUserSettingsAttribute});
    b.Object(kSettingsEnvironment, kSettingsEnvironmentClass);
    // The user is tied to the environment here and logged in below. Without both, the action finds
    // no user environment and answers E_INVALIDARG.
    b.User(kSettingsUser, "settingsuser", {}, kSettingsEnvironment);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(S_OK, CJuxRuntime::Login(Store::Get().MakeObject(kSettingsUser)));
  }

  // The result is kept before the abort, so a test sees the action's own answer. As the aborted
  // caller contributes nothing, whatever Stored finds afterwards came from the action's own
  // commit.
  HRESULT Save(const CJuxValue& settings, const char* name, const char* key) {
    // The caller's transaction is dropped: the settings stay all the same.
    CJuxTransaction caller(CJuxTransaction::kCreateNew);
    const HRESULT hr = SaveIn(caller, settings, name, key);
    caller.Abort();
    return hr;
  }

  // Leaves `caller` open, so that a test can look into it after the save; ending it is up to the
  // test.
  static HRESULT SaveIn(const CJuxTransaction& caller, const CJuxValue& settings, const char* name,
                        const char* key) {
    CJuxValue kind = CJuxEnum::FromInt64(0);
    CJuxValue dictionary = settings;
    CJuxValue branch = CJuxString::FromCStr(name);
    CJuxValue identification = CJuxString::FromCStr(key);
    // The action reads its parameters by position, counted from 1: the dictionary is 2, the name 3
    // and the identification 4. The name comes before the key here, while Stored takes the key
    // first. The null pointers fill positions 5 and 6, which the count in the call includes.
    CJuxValue* arguments[] = {&kind, &dictionary, &branch, &identification, nullptr, nullptr};
    return CallActionEx(CJuxRuntime::GetCurrentUser(), caller,
                        Store::Get().MakeObject(kActionSaveUserSettings), 6, 0, arguments);
  }

  // Reads in a new transaction, so that committed settings show and a caller's pending change does
  // not. The way down is "ox", then the key, then the name, the same levels that KeepSettings
  // writes.
  CJuxValue Stored(const char* key, const char* name) {
    const CJuxDictionary root = CJuxDictionary::FromValue(
        Store::Get()
            .MakeObject(kSettingsEnvironment)
            .GetAttributeValue(CJuxTransaction(CJuxTransaction::kCreateNew),
                               Store::Get().MakeObject(kUserSettingsAttribute), 0));
    const CJuxDictionary scope = CJuxDictionary::FromValue(root.GetEntryValue("ox"));
    return CJuxDictionary::FromValue(scope.GetEntryValue(key)).GetEntryValue(name);
  }
};

// Two dictionaries go under one identification. The second save rebuilds the levels from copies of
// what is stored, so "notes" must still read "12" next to the "3" of "summary".
TEST_F(UserSettingsActionTest, TheSettingsAreKeptUnderTheKeyAndTheName) {
  CJuxDictionary settings = CJuxDictionary::Create();
  ASSERT_EQ(S_OK, settings.SetEntryValue("textheight", CJuxString::FromCStr("12")));
  ASSERT_EQ(S_OK, Save(settings, "notes", "JUX.1.2000.1.30"));
  CJuxDictionary other = CJuxDictionary::Create();
  ASSERT_EQ(S_OK, other.SetEntryValue("textheight", CJuxString::FromCStr("3")));
  ASSERT_EQ(S_OK, Save(other, "summary", "JUX.1.2000.1.30"));
  // A later change of the caller's dictionary is not in the settings.
  ASSERT_EQ(S_OK, settings.SetEntryValue("textheight", CJuxString::FromCStr("99")));
  EXPECT_EQ("12", CJuxString::ConvertToString(
                      CJuxDictionary::FromValue(Stored("JUX.1.2000.1.30", "notes"))
                          .GetEntryValue("textheight")));
  EXPECT_EQ("3", CJuxString::ConvertToString(
                     CJuxDictionary::FromValue(Stored("JUX.1.2000.1.30", "summary"))
                         .GetEntryValue("textheight")));
  // An empty name and a blank in place of the dictionary are both refused before the action opens
  // its transaction.
  EXPECT_EQ(E_INVALIDARG, Save(settings, "", "JUX.1.2000.1.30"));
  EXPECT_EQ(E_INVALIDARG, Save(CJuxValue(), "notes", "JUX.1.2000.1.30"));
}

TEST_F(UserSettingsActionTest, ACallersOwnChangeOfTheUserSettingsKeepsTheSavedOnes) {
  const CJuxObject environment = Store::Get().MakeObject(kSettingsEnvironment);
  const CJuxObject attribute = Store::Get().MakeObject(kUserSettingsAttribute);
  // With true, the caller's commit writes its own dictionary over the attribute, and "sort"
  // survives because the action put it into that change as well. With false, the caller's change
  // is discarded and the committed settings are what Stored reads.
  for (const bool commit : {true, false}) {
    CJuxTransaction caller(CJuxTransaction::kCreateNew);
    CJuxDictionary own = CJuxDictionary::Create();
    ASSERT_EQ(S_OK, own.SetEntryValue("entrylists", CJuxString::FromCStr("kept")));
    // This write has to come before the action: it makes IsChanged answer true, which leads the
    // action to run KeepSettings a second time, on `caller`.
    ASSERT_EQ(S_OK, environment.SetAttributeValue(caller, attribute, own));
    CJuxDictionary settings = CJuxDictionary::Create();
    ASSERT_EQ(S_OK, settings.SetEntryValue("sort", CJuxString::FromCStr("a:UP:")));
    CJuxValue kind = CJuxEnum::FromInt64(0);
    CJuxValue dictionary = settings;
    CJuxValue branch = CJuxString::FromCStr("docs");
    CJuxValue identification = CJuxString::FromCStr("JUX.1.2000.1.31");
    CJuxValue* arguments[] = {&kind, &dictionary, &branch, &identification, nullptr, nullptr};
    ASSERT_EQ(S_OK,
              CallActionEx(CJuxRuntime::GetCurrentUser(), caller,
                           Store::Get().MakeObject(kActionSaveUserSettings), 6, 0, arguments));
    if (commit) {
      ASSERT_EQ(S_OK, caller.Commit());
    } else {
      caller.Abort();
    }
    EXPECT_EQ(
        "a:UP:",
        CJuxString::ConvertToString(
            CJuxDictionary::FromValue(Stored("JUX.1.2000.1.31", "docs")).GetEntryValue("sort")))
        << commit;
  }
}

// A caller's transaction without a change of its own to the user settings
// is given none: a copy of them would hide what others commit after the
// save (a list's sort changed by a later request of the same page).
TEST_F(UserSettingsActionTest, ACallerWithoutAChangeOfItsOwnIsGivenNone) {
  const CJuxObject environment = Store::Get().MakeObject(kSettingsEnvironment);
  const CJuxObject attribute = Store::Get().MakeObject(kUserSettingsAttribute);
  CJuxTransaction caller(CJuxTransaction::kCreateNew);
  CJuxDictionary settings = CJuxDictionary::Create();
  ASSERT_EQ(S_OK, settings.SetEntryValue("sort", CJuxString::FromCStr("!")));
  ASSERT_EQ(S_OK, SaveIn(caller, settings, "docs", "JUX.1.2000.1.32"));
  EXPECT_FALSE(caller.IsChanged(environment, attribute));
  // Another writer replaces the whole attribute while `caller` is still open.
  CJuxTransaction later(CJuxTransaction::kCreateNew);
  CJuxDictionary changed = CJuxDictionary::Create();
  ASSERT_EQ(S_OK, changed.SetEntryValue("entrylists", CJuxString::FromCStr("sorted")));
  ASSERT_EQ(S_OK, environment.SetAttributeValue(later, attribute, changed));
  ASSERT_EQ(S_OK, later.Commit());
  // `caller` was opened before `later` committed and still reads "sorted", because it holds no
  // change of the attribute. Had the action put a copy of the settings into it, this read would
  // give that copy, without the new entry.
  EXPECT_EQ("sorted",
            CJuxString::ConvertToString(
                CJuxDictionary::FromValue(environment.GetAttributeValue(caller, attribute, 0))
                    .GetEntryValue("entrylists")));
  caller.Abort();
}

}  // namespace
}  // namespace JuxLib
