/*
 * Follows the cookie settings from the configured block through the process-wide cache to the
 * overrides of one object. Many tests configure a value, read it, change it and read again, so the
 * order of these steps decides whether a cached or a fresh value is expected. Overrides come from
 * a scripted kernel action.
 */
#include "gate/cookiesettings.h"

#include "gate/testing/cookietest.h"
#include "h/juxrefs.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxValue;

class CookieSettingsTest : public CookieTest {
 protected:
  // Has every object's override action answer `overrides`.
  static void ScriptOverrides(const Settings& overrides) {
    // The override answer is built by the same helper as the configured block, since
    // ApplyOverrides looks up the same attributes in it.
    const JuxLib::CJuxAggregate answer = MakeCookieSettings(overrides);
    JuxLib::ActionRegistry::Get().Script(
        JuxId_GetCookieOverrides, [answer](JuxLib::ActionContext& call) {
          return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(), answer);
        });
  }

  const JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

TEST_F(CookieSettingsTest, ReadsTheConfiguredBlock) {
  const std::string key = NewKey();
  // In order: key, lifetime, session minutes, SameSite mode, secure. The numbers differ so that a
  // mixed-up attribute shows.
  ConfigureCookieSettings({key, 30, 480, 2, true});
  const CookieSettings settings = GetCookieSettings();
  EXPECT_EQ(settings.GetCipherKey(), key);
  EXPECT_EQ(settings.GetLifetimeMinutes(), 30);
  EXPECT_EQ(settings.GetSessionMinutes(), 480);
  EXPECT_EQ(settings.GetSameSiteMode(), 2);
  EXPECT_TRUE(settings.IsSecure());
}

TEST_F(CookieSettingsTest, BlankSettingsHoldNothing) {
  const CookieSettings settings;
  EXPECT_EQ(settings.GetCipherKey(), "");
  EXPECT_EQ(settings.GetLifetimeMinutes(), 0);
  EXPECT_EQ(settings.GetSameSiteMode(), 0);
  EXPECT_FALSE(settings.IsSecure());
}

TEST_F(CookieSettingsTest, AFailedReadIsTriedAgainAndASuccessfulOneKept) {
  CookieSettings built;
  // Nothing is configured yet, so the read itself fails.
  EXPECT_EQ(BuildCookieSettings(built), E_FAIL);
  EXPECT_EQ(GetCookieSettings().GetLifetimeMinutes(), 0);

  ConfigureCookieSettings({.lifetime = 30});
  // Had the cache kept the blank settings of the failed read, this would still be 0.
  EXPECT_EQ(GetCookieSettings().GetLifetimeMinutes(), 30);

  ConfigureCookieSettings({.lifetime = 45});
  // The cache filled at 30 and does not see 45; the uncached read two lines below does.
  EXPECT_EQ(GetCookieSettings().GetLifetimeMinutes(), 30);
  EXPECT_EQ(GetEffectiveCookieSettings(CJuxValue(), false).GetLifetimeMinutes(), 30);
  EXPECT_EQ(GetEffectiveCookieSettings(CJuxValue(), true).GetLifetimeMinutes(), 45);
}

TEST_F(CookieSettingsTest, TheUncachedSwitchShowsEveryChange) {
  EXPECT_FALSE(IsCookieSettingsUncached(transaction_));
  SetUncached();
  // transaction_ was opened before the switch was set, so the switch is read in a new transaction.
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  ASSERT_TRUE(IsCookieSettingsUncached(transaction));
  // Reads the switch anew at each call, the way GetTransactionCookieSettings does.
  auto lifetime = [&transaction] {
    return GetEffectiveCookieSettings(CJuxValue(), IsCookieSettingsUncached(transaction))
        .GetLifetimeMinutes();
  };
  ConfigureCookieSettings({.lifetime = 30});
  EXPECT_EQ(lifetime(), 30);
  ConfigureCookieSettings({.lifetime = 45});
  EXPECT_EQ(lifetime(), 45);
}

TEST_F(CookieSettingsTest, OverridesAdjustOnlyTheReturnedSettings) {
  ConfigureCookieSettings({"k", 30, 480, 1, true});
  // Two of these must have no effect: the key cannot be overridden, and a lifetime of 0 counts as
  // not set, so 30 stays. Session minutes go from 480 to 15, the mode from 1 to 2.
  ScriptOverrides({.key = "other", .lifetime = 0, .session_minutes = 15, .same_site = 2});
  const CookieSettings settings = GetEffectiveCookieSettings(Object(JuxId_TxVarEngine), false);
  EXPECT_EQ(settings.GetSameSiteMode(), 2);
  EXPECT_EQ(settings.GetLifetimeMinutes(), 30);
  EXPECT_EQ(settings.GetSessionMinutes(), 15);
  EXPECT_EQ(settings.GetCipherKey(), "k");
  EXPECT_TRUE(settings.IsSecure());
  // The cached settings must still hold the configured 1 and 480.
  EXPECT_EQ(GetCookieSettings().GetSameSiteMode(), 1);
  EXPECT_EQ(GetCookieSettings().GetSessionMinutes(), 480);
}

TEST_F(CookieSettingsTest, ABlankObjectOrAFailingOverrideChangesNothing) {
  ConfigureCookieSettings({.lifetime = 30, .same_site = 1});
  ScriptOverrides({.lifetime = 5});
  EXPECT_EQ(GetEffectiveCookieSettings(CJuxValue(), false).GetLifetimeMinutes(), 30);
  // The lifetime alone would not tell whether the action was asked and ignored; the empty call
  // list shows it was not asked.
  EXPECT_TRUE(JuxLib::ActionRegistry::Get().GetCalls(JuxId_GetCookieOverrides).empty());

  JuxLib::ActionRegistry::Get().Script(JuxId_GetCookieOverrides,
                                       [](JuxLib::ActionContext&) { return E_FAIL; });
  EXPECT_EQ(GetEffectiveCookieSettings(Object(JuxId_TxVarEngine), false).GetLifetimeMinutes(), 30);
}

TEST_F(CookieSettingsTest, WithoutKeyKeepsTheRest) {
  ConfigureCookieSettings({"k", 30, 480, 2, true});
  const CookieSettings settings = GetCookieSettings();
  const CookieSettings handed_out = settings.WithoutKey();
  EXPECT_EQ(handed_out.GetCipherKey(), "");
  EXPECT_EQ(handed_out.GetLifetimeMinutes(), 30);
  EXPECT_EQ(handed_out.GetSessionMinutes(), 480);
  EXPECT_EQ(handed_out.GetSameSiteMode(), 2);
  EXPECT_TRUE(handed_out.IsSecure());
  // The key is taken out of a copy: neither the source object nor the cached settings lose it.
  EXPECT_EQ(settings.GetCipherKey(), "k");
  EXPECT_EQ(GetCookieSettings().GetCipherKey(), "k");
}

}  // namespace
