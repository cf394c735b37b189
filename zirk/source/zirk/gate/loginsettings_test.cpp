#include "gate/loginsettings.h"

#include "gate/testing/cookietest.h"
#include "h/juxrefs.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace {

using JuxLib::CJuxValue;

constexpr JuxLib::ObjectId kValueKeys[] = {JuxId_loginvalue1, JuxId_dispatcher,  JuxId_loginvalue3,
                                           JuxId_loginvalue4, JuxId_loginvalue5, JuxId_loginvalue6};

class LoginSettingsTest : public CookieTest {
 protected:
  // The value left out of the configuration at first.
  static constexpr std::size_t kUnreadable = 4;

  void SetUp() override {
    CookieTest::SetUp();
    SetSetting("OVTPLOM_AUTHMETH", std::nullopt);
    for (std::size_t index = 0; index < std::size(kValueKeys); ++index) {
      if (index != kUnreadable) ConfigureValue(index);
    }
  }

  // Value k holds the text "value<k>".
  void ConfigureValue(std::size_t index) {
    const std::string text = "value" + std::to_string(index + 1);
    Configure(kValueKeys[index], JuxLib::CJuxString::FromCStr(text.c_str()));
  }

  void ConfigureMethod(std::int64_t method) {
    Configure(JuxId_authenticationmethod, JuxLib::CJuxEnum::FromInt64(method));
  }

  // The numbers (1 to 6) of the values that hold their text.
  static std::vector<int> ValuesRead(const FormBasedLoginSettings& settings) {
    std::vector<int> read;
    for (std::size_t index = 0; index < settings.values.size(); ++index) {
      if (JuxLib::CJuxString::EqualsCStr(settings.values[index],
                                         ("value" + std::to_string(index + 1)).c_str())) {
        read.push_back(static_cast<int>(index + 1));
      }
    }
    return read;
  }

  const JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

struct MethodCase {
  const char* host_method;  // null: unset
  std::int64_t configured;
  bool form_login;
  std::vector<int> read;
};

void PrintTo(const MethodCase& c, std::ostream* out) {
  *out << "host " << (c.host_method != nullptr ? c.host_method : "(unset)") << ", configured "
       << c.configured;
}

class AuthenticationMethodTest : public LoginSettingsTest,
                                 public testing::WithParamInterface<MethodCase> {};

TEST_P(AuthenticationMethodTest, DecidesTheFormAndTheValuesItNeeds) {
  const MethodCase& c = GetParam();
  ConfigureValue(kUnreadable);
  if (c.host_method != nullptr) SetSetting("OVTPLOM_AUTHMETH", c.host_method);
  ConfigureMethod(c.configured);
  FormBasedLoginSettings settings;
  settings.form_login = !c.form_login;
  ASSERT_EQ(GetAuthenticationMethod(transaction_, settings), S_OK);
  EXPECT_EQ(settings.form_login, c.form_login);
  EXPECT_EQ(ValuesRead(settings), c.read);
}

INSTANTIATE_TEST_SUITE_P(Methods, AuthenticationMethodTest,
                         testing::Values(MethodCase{"SAML", 0, true, {1, 2, 3, 4, 5, 6}},
                                         MethodCase{"saml", 0, true, {1, 2, 3, 4, 5, 6}},
                                         MethodCase{"Oidc", 0, true, {1, 2, 3, 4, 5, 6}},
                                         MethodCase{"ldap_cookie", 0, true, {1, 2, 3, 5, 6}},
                                         MethodCase{"KERBEROS_BASIC", 0, true, {1, 2, 3, 5, 6}},
                                         MethodCase{"NTLM", 13, false, {}},
                                         MethodCase{"", 9, true, {1, 2, 3, 5, 6}},
                                         MethodCase{nullptr, 5, true, {1, 2, 3, 4, 5, 6}},
                                         MethodCase{nullptr, 9, true, {1, 2, 3, 5, 6}},
                                         MethodCase{nullptr, 11, true, {1, 2, 3, 5, 6}},
                                         MethodCase{nullptr, 13, true, {1, 2, 3, 4, 5, 6}},
                                         MethodCase{nullptr, 1, false, {}}));

TEST_F(LoginSettingsTest, AFailedBuildLeavesTheRecordAndIsTriedAgain) {
  ConfigureMethod(13);
  FormBasedLoginSettings settings;
  settings.values[0] = JuxLib::CJuxString::FromCStr("mine");
  EXPECT_EQ(GetFormBasedLoginSettings(transaction_, settings), E_FAIL);
  EXPECT_FALSE(settings.form_login);
  EXPECT_TRUE(JuxLib::CJuxString::EqualsCStr(settings.values[0], "mine"));

  ConfigureValue(kUnreadable);
  ASSERT_EQ(GetFormBasedLoginSettings(transaction_, settings), S_OK);
  EXPECT_TRUE(settings.form_login);
  EXPECT_EQ(ValuesRead(settings), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(LoginSettingsTest, ASuccessfulBuildIsKeptForTheProcess) {
  ConfigureValue(kUnreadable);
  ConfigureMethod(9);
  FormBasedLoginSettings settings;
  ASSERT_EQ(GetFormBasedLoginSettings(transaction_, settings), S_OK);
  ConfigureMethod(1);
  FormBasedLoginSettings again;
  ASSERT_EQ(GetFormBasedLoginSettings(transaction_, again), S_OK);
  EXPECT_TRUE(again.form_login);
  EXPECT_EQ(ValuesRead(again), (std::vector<int>{1, 2, 3, 5, 6}));

  FormBasedLoginSettings fresh;
  ASSERT_EQ(GetAuthenticationMethod(transaction_, fresh), S_OK);
  EXPECT_FALSE(fresh.form_login);
}

TEST_F(LoginSettingsTest, AnUnreadableMethodIsTheResult) {
  FormBasedLoginSettings settings;
  settings.form_login = true;
  EXPECT_EQ(GetAuthenticationMethod(transaction_, settings), E_FAIL);
  EXPECT_TRUE(settings.form_login);
}

TEST_F(LoginSettingsTest, ACopyAndAClearTouchTheValuesAndOnlyACopyTheFlag) {
  FormBasedLoginSettings source;
  for (std::size_t index = 0; index < source.values.size(); ++index) {
    source.values[index] =
        JuxLib::CJuxString::FromCStr(("value" + std::to_string(index + 1)).c_str());
  }
  source.form_login = true;
  FormBasedLoginSettings copy;
  copy = source;
  copy = *&copy;
  EXPECT_TRUE(copy.form_login);
  EXPECT_EQ(ValuesRead(copy), (std::vector<int>{1, 2, 3, 4, 5, 6}));

  copy.Clear();
  EXPECT_TRUE(copy.form_login) << "the flag is kept";
  for (const CJuxValue& value : copy.values) EXPECT_EQ(value.GetTag(), JuxLib::JuxTag::kUnset);
  EXPECT_EQ(ValuesRead(source), (std::vector<int>{1, 2, 3, 4, 5, 6})) << "the source keeps its own";
}

}  // namespace
