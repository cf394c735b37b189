#include "appstate/stateserviceconfig.h"

#include "appstate/testing/statetest.h"
#include "com/comobject.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/method.h"
#include "juxlib/store.h"
#include "request/zirkcontrol.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using Parameters = StateTest::ConfigureParameters;

std::string TextOf(const CJuxValue& value) { return CJuxString::GetChars(value); }

class StateServiceConfigTest : public StateTest {
 protected:
  std::vector<JuxLib::ObjectId> ServiceObjects() const {
    return JuxLib::Store::Get().GetObjectsOfClass(CJuxTransaction(),
                                                  JuxId_StateServiceConfiguration, false);
  }

  CJuxObject Service() const {
    return ObjectGetObject_stateservice(*JuxRef_DefaultWebConfiguration(), CJuxTransaction());
  }

  std::string CookieKey() const {
    const CJuxTransaction committed;
    const CJuxAggregate cookies = CJuxAggregate::FromValue(
        JuxRef_DefaultWebConfiguration()->GetAttributeValue(committed, *JuxRef_cookiesettings()));
    return TextOf(AggregateGetString_cookiekey(cookies));
  }

  StateServiceSettings Read() {
    StateServiceSettings settings;
    EXPECT_EQ(GetStateServiceSettings(control_.Get(), CJuxTransaction(), settings), S_OK);
    return settings;
  }

  bool IsConfigured() {
    JuxLib::CJuxMethod method = JuxLib::MakeMethod(CJuxObject(), CJuxObject(), {}, {CJuxValue()});
    CJuxObject object;
    CJuxTransaction transaction(CJuxTransaction::kCreateNew);
    EXPECT_EQ(OVTZIRKIsStateserverConfigured(&object, &transaction, &method), S_OK);
    return JuxLib::GetParameterValue(method, 1).ToBoolean();
  }

  ComPtr<ComObject<CZIRKControl>> control_{ComObject<CZIRKControl>::Create()};
};

TEST_F(StateServiceConfigTest, NothingConfiguredMeansNoService) {
  const StateServiceSettings settings = Read();
  EXPECT_FALSE(settings.use);
  EXPECT_EQ(settings.address, "");
  EXPECT_FALSE(IsConfigured());
  EXPECT_EQ(ReadStateServiceAddress(CJuxTransaction()), "");
  EXPECT_FALSE(control_->StateService().use);
}

TEST_F(StateServiceConfigTest, BaseAloneGivesTheDerivedAddresses) {
  ASSERT_EQ(Configure(Parameters{"http://svc.example:9090"}), S_OK);
  const CJuxObject service = Service();
  ASSERT_TRUE(JuxLib::HasValue(service));
  EXPECT_EQ(TextOf(service.GetStr(CJuxTransaction(), *JuxRef_objlabel())), "zIrk State Service");
  EXPECT_EQ(TextOf(service.GetStr(CJuxTransaction(), *JuxRef_stateservicehealth())),
            "http://svc.example:9090/healthcheck/alive");

  const StateServiceSettings settings = Read();
  EXPECT_TRUE(settings.use);
  EXPECT_EQ(settings.address, "http://svc.example:9090/stateserver");
  EXPECT_TRUE(JuxLib::IsNullValue(settings.state_validity)) << "validities stay unset";
  EXPECT_TRUE(JuxLib::IsNullValue(settings.transaction_validity));
  EXPECT_TRUE(IsConfigured());
  EXPECT_TRUE(control_->StateService().use);
}

TEST_F(StateServiceConfigTest, SecondConfigureUpdatesTheOneObject) {
  ASSERT_EQ(Configure(Parameters{"http://first", "", "", 60, std::nullopt}), S_OK);
  ASSERT_EQ(Configure(Parameters{"http://second", "http://second/alive", "http://second/state", 300,
                                 900}),
            S_OK);
  EXPECT_EQ(ServiceObjects().size(), 1u);
  EXPECT_EQ(TextOf(Service().GetStr(CJuxTransaction(), *JuxRef_stateservicehealth())),
            "http://second/alive");

  const StateServiceSettings settings = Read();
  EXPECT_EQ(settings.address, "http://second/state");
  EXPECT_EQ(settings.state_validity.ToInteger(), 300);
  EXPECT_EQ(settings.transaction_validity.ToInteger(), 900);
  EXPECT_EQ(control_->StateService().state_validity.ToInteger(), 300);
  EXPECT_EQ(control_->StateService().transaction_validity.ToInteger(), 900);
}

TEST_F(StateServiceConfigTest, EmptyAddressMeansNoServiceAndNoValidities) {
  ASSERT_EQ(Configure(Parameters{"http://svc", "", "", 60, 120}), S_OK);
  CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  ASSERT_EQ(ObjectSet_stateserviceaddress(Service(), transaction, CJuxValue()), S_OK);
  ASSERT_EQ(transaction.Commit(), S_OK);

  const StateServiceSettings settings = Read();
  EXPECT_FALSE(settings.use);
  EXPECT_TRUE(JuxLib::IsNullValue(settings.state_validity));
  EXPECT_TRUE(JuxLib::IsNullValue(settings.transaction_validity));
  EXPECT_FALSE(IsConfigured());
  EXPECT_FALSE(control_->StateService().use);
  EXPECT_EQ(control_->StateService().state_validity.ToInteger(), 60) << "recorded as read";
}

TEST_F(StateServiceConfigTest, ReadsFollowCommitsAndATransactionsOwnChanges) {
  ASSERT_EQ(Configure(Parameters{"http://first"}), S_OK);
  EXPECT_EQ(Read().address, "http://first/stateserver");
  ASSERT_EQ(Configure(Parameters{"http://second", "", "", 30, std::nullopt}), S_OK);
  EXPECT_EQ(Read().address, "http://second/stateserver") << "the next read after a commit";
  EXPECT_EQ(control_->StateService().state_validity.ToInteger(), 30);

  CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  ASSERT_EQ(
      ObjectSet_stateserviceaddress(Service(), transaction, CJuxString::FromCStr("http://own")),
      S_OK);
  StateServiceSettings own;
  EXPECT_EQ(GetStateServiceSettings(nullptr, transaction, own), S_OK);
  EXPECT_EQ(own.address, "http://own") << "a transaction reads its own change";
  EXPECT_EQ(Read().address, "http://second/stateserver") << "which others do not see";
}

TEST_F(StateServiceConfigTest, WithoutBaseNothingOfTheServiceChanges) {
  ASSERT_EQ(Configure(std::nullopt), S_OK);
  ASSERT_EQ(Configure(Parameters{""}), S_OK);
  EXPECT_TRUE(ServiceObjects().empty());
  ASSERT_EQ(Configure(Parameters{"http://kept"}), S_OK);
  ASSERT_EQ(Configure(std::nullopt), S_OK);
  EXPECT_EQ(Read().address, "http://kept/stateserver");
}

TEST_F(StateServiceConfigTest, CookieKeyIsMadeOnceAndNeverShown) {
  ASSERT_EQ(Configure(std::nullopt), S_OK);
  const std::string key = CookieKey();
  EXPECT_EQ(key.size(), 43u) << "32 bytes in base64url";
  ASSERT_EQ(Configure(Parameters{"http://svc"}), S_OK);
  EXPECT_EQ(CookieKey(), key) << "a key that is there stays";

  std::string everything;
  for (const nlohmann::json& line : journal_.Lines()) everything += line.dump();
  for (const nlohmann::json& record : events_.Records()) everything += record.dump();
  EXPECT_EQ(everything.find(key), std::string::npos);
}

TEST_F(StateServiceConfigTest, FirstFailingStepEndsTheUseCase) {
  JuxLib::ActionRegistry::Get().Script(JuxId_ConfigureDefaults, [](JuxLib::ActionContext&) {
    return JuxLib::CJuxResult().SetError(*JuxRef_ErrEngine(), "refused");
  });
  EXPECT_TRUE(FAILED(Configure(Parameters{"http://svc"})));
  EXPECT_TRUE(ServiceObjects().empty());
  EXPECT_EQ(CookieKey(), "");

  JuxLib::ActionRegistry::Get().Reset();
  JuxLib::ActionRegistry::Get().Script(JuxId_PrepareChange, [](JuxLib::ActionContext& call) {
    return call.target == *JuxRef_DefaultWebConfiguration() ? E_ACCESSDENIED : S_OK;
  });
  EXPECT_EQ(Configure(Parameters{"http://svc"}), E_ACCESSDENIED);
  EXPECT_TRUE(JuxLib::IsNullValue(Service()));
}

}  // namespace
