// Test support for the cookie code: InputTest's kernel with the engine's
// model, cookie settings in the scripted configuration, and a cipher key.
#pragma once

#include "gate/settingscache.h"
#include "h/juxrefs.h"
#include "input/testing/inputtest.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/modelfile.h"
#include "juxlib/testing/metamodel.h"
#include "wytsec/cipher.h"
#include "wytsec/secencoding.h"

#include <cstdint>
#include <string>

class CookieTest : public InputTest {
 protected:
  struct Settings {
    std::string key = {};
    std::int64_t lifetime = 0;
    std::int64_t session_minutes = 0;
    std::int64_t same_site = 0;
    bool secure = false;
  };

  void SetUp() override {
    InputTest::SetUp();
    ResetSettingsCachesForTesting();
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::AddEngineModel());
  }

  static JuxLib::CJuxObject Object(JuxLib::ObjectId id) {
    return JuxLib::Store::Get().MakeObject(id);
  }

  // An aggregate of the cookie settings' type; zero and empty fields stay
  // unset.
  static JuxLib::CJuxAggregate MakeCookieSettings(const Settings& settings) {
    JuxLib::CJuxAggregate aggregate = JuxLib::CJuxAggregate::Create(Object(JuxId_cookiesettings));
    auto set = [&aggregate](JuxLib::ObjectId field, const JuxLib::CJuxValue& value) {
      EXPECT_EQ(aggregate.SetAttributeValue(Object(field), value), S_OK);
    };
    if (!settings.key.empty())
      set(JuxId_cookiekey, JuxLib::CJuxString::FromCStr(settings.key.c_str()));
    if (settings.lifetime != 0) {
      set(JuxId_cookielifetime, JuxLib::CJuxInteger::FromInt64(settings.lifetime));
    }
    if (settings.session_minutes != 0) {
      set(JuxId_cookiesessionminutes, JuxLib::CJuxInteger::FromInt64(settings.session_minutes));
    }
    if (settings.same_site != 0)
      set(JuxId_cookiesamesite, JuxLib::CJuxEnum::FromInt64(settings.same_site));
    if (settings.secure) set(JuxId_cookiesecure, JuxLib::CJuxBoolean::FromBool(true));
    return aggregate;
  }

  void ConfigureCookieSettings(const Settings& settings) {
    Configure(JuxId_cookiesettings, MakeCookieSettings(settings));
  }

  // Turns the uncached switch of the kernel's settings object on: every use
  // reads the cookie settings afresh.
  static void SetUncached() {
    JuxLib::ModelBuilder b;
    b.SetEntry("uncached");
    b.AddClassAttributes(JuxLib::Meta::kComponentObject, {JuxId_cookiesuncached});
    b.Set(JuxId_SettingsCacheSwitch, JuxId_cookiesuncached, JuxLib::CJuxBoolean::FromBool(true));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // A fresh cipher key as the configuration holds it.
  static std::string NewKey() {
    WytOssSec::Cipher cipher(WytOssSec::kCipherAes256Gcm);
    EXPECT_EQ(cipher.GenKey(), S_OK);
    return cipher.GetKey(WytOssSec::kSecEncodingBase64Url);
  }
};
