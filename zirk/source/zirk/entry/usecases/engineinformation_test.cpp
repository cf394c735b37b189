/*
 * Checks the information dictionary as an ordered list of "key=value" texts, so a wrong order or
 * an extra key fails as clearly as a wrong value. Run builds a host request, attaches it to the
 * fixture's control and starts an engine state over it; Information then calls the use case, which
 * finds that state through the engine state cache. The state must therefore stay alive in
 * state_run_ while Information is called. The operation letter sits in the same cache and is set
 * by a test directly.
 */
#include "entry/usecases/engineinformation.h"

#include "host/hostrequest.h"
#include "state/enginestatecache.h"
#include "steps/state/engstate.h"
#include "steps/testing/steptest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;

class EngineInformationTest : public StepTest {
 protected:
  // The engine state goes first because it was built over the base fixture's transaction and
  // control. The letter is cleared because the cache is not part of the fixture and would carry it
  // into the next test.
  void TearDown() override {
    state_run_.reset();
    GetEngineStateCache()->operation = 0;
    StepTest::TearDown();
  }

  // A request posting `body` with `query` runs `application` on the thread.
  // With `server_type`, the request entry's state: no state dictionary yet.
  void Run(const std::string& query, const std::string& body, ObjectId application,
           const char* server_type = nullptr) {
    HostRequestInput input;
    input.method = "POST";
    input.query = query;
    input.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    input.body = body;
    // Longer than the 200 characters the use case allows, so the cut shows in the result.
    input.server_directory = std::string(250, 'd');
    host_ = HostRequest::Create(std::move(input));
    control_->AttachRequest(host_.Get());
    // Must follow the attach, since the flags come from the attached request; "pt=1" in the query
    // turns into "isportlet=true".
    control_->ReadRequestFlags(nullptr);
    state_.SetEntryValue("fx", JuxLib::CJuxInteger::FromInt64(3));
    const CJuxValue request = JuxLib::CJuxInterface::FromPointer(control_->AsUnknown());
    // The two constructors differ in what the state knows. The first gets a server type but not
    // state_, so "servertype" is "IIS" and "fxflags" is blank; the second gets state_ with "fx" 3
    // but no server type.
    if (server_type != nullptr) {
      state_run_.emplace(S_OK, transaction_, request, Object(application), server_type, 0);
    } else {
      state_run_.emplace(S_OK, transaction_, request, Object(application), JuxLib::CJuxValueArray(),
                         state_);
    }
  }

  // The use case's dictionary as "key=value" texts in order.
  std::vector<std::string> Information(const CJuxValue& without_branch = CJuxValue()) {
    // Parameter 1 is the blank slot for the answer and parameter 2 the option. Left at its
    // default, the option is blank, which counts as false, so the branch arguments are read.
    JuxLib::CJuxMethod method = JuxLib::MakeMethod(JuxLib::CJuxObject(), JuxLib::CJuxObject(), {},
                                                   {CJuxValue(), without_branch});
    JuxLib::CJuxObject object;
    EXPECT_EQ(OVTZIRKGetZIRKInformation(&object, &transaction_, &method), S_OK);
    const JuxLib::CJuxDictionary answer =
        JuxLib::CJuxDictionary::FromValue(JuxLib::GetParameterValue(method, 1));
    std::vector<std::string> entries;
    for (std::uint32_t i = 0; i < answer.GetEntryCount(); ++i) {
      const std::string key = answer.GetEntryKey(i).GetChars();
      // Checks that an entry is a list of exactly one value; reading index 0 alone would hide
      // further ones.
      EXPECT_EQ(answer.GetEntryValueCount(key.c_str()), 1u) << key;
      entries.push_back(key + "=" + Shown(answer.GetEntryValue(key.c_str(), 0)));
    }
    return entries;
  }

  // Picks the text by the value's tag. Values without a case of their own show as "blank" when
  // they hold nothing and as an integer otherwise, so "fxflags" reads "3".
  static std::string Shown(const CJuxValue& value) {
    switch (value.GetTag()) {
      case JuxLib::JuxTag::kBoolean:
        return value.ToBoolean() ? "true" : "false";
      case JuxLib::JuxTag::kString:
        return JuxLib::CJuxString::GetChars(value);
      case JuxLib::JuxTag::kObject:
        return "object";
      default:
        return JuxLib::HasValue(value) ? std::to_string(value.ToInteger()) : "blank";
    }
  }

  // Declared before the state, so that the host request is destroyed after it.
  ComPtr<ComObject<HostRequest>> host_;
  std::optional<EngineState> state_run_;
};

// The list below has seventeen texts, because the eighteenth key, "dispatcher", is left out for a
// request without one. The posted "a%3Db" arrives decoded as "a=b", and 5020 makes "isdodefault"
// true but "isdotrigger" false.
TEST_F(EngineInformationTest, TheEighteenKeysDescribeTheRunningRequest) {
  GetEngineStateCache()->operation = 'V';
  Run("pt=1&pv=x&cc=1", "p1=5020&p2=4&p3=a%3Db", kApp);
  EngineStack outer(*state_run_, S_OK, transaction_, &app_, Object(kThing),
                    JuxLib::CJuxValueArray(), state_, 0, 0, state_, CJuxValue());
  // The view is set on the outer of two nested frames, to show that the search does not stop at
  // the innermost one.
  outer.current_view = Object(kView);
  EngineStack inner(outer, JuxLib::CJuxValueArray(), 1, state_, CJuxValue());
  const std::vector<std::string> expected = {
      "op=V",
      "application=object",
      "topappview=object",
      "topappviewisexplore=false",
      "servertype=blank",  // a use case's state has none
      "serverplatform=Linux",
      "fxflags=3",
      "replicationdir=" + std::string(200, 'd'),
      "isportlet=true",
      "isplugininst=true",
      "isovtclientcall=true",
      "isdotrigger=false",
      "isdodefault=true",
      "branchid=5020",
      "branchindex=4",
      "branchexpr=a=b",
      "buildtype=BUILD_RELEASE",
  };
  EXPECT_EQ(Information(), expected) << "no dispatcher: the request has none";
}

TEST_F(EngineInformationTest, TheBranchArgumentsMayBeLeftOut) {
  Run("cc=2", "p1=5010&p2=4&p3=x", kThing, "IIS");
  const std::vector<std::string> entries = Information(JuxLib::CJuxBoolean::FromBool(true));
  // The last six entries are the five that depend on the branch arguments, followed by the build
  // type.
  const std::vector<std::string> tail(entries.end() - 6, entries.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"isdotrigger=false", "isdodefault=false",
                                            "branchid=blank", "branchindex=blank",
                                            "branchexpr=blank", "buildtype=BUILD_RELEASE"}));
  // The first possible keys all drop out here: no letter is set, the request has no dispatcher and
  // kThing is not an application.
  EXPECT_EQ(entries.front(), "topappview=blank") << "no application, no op letter";
  for (const char* entry : {"servertype=IIS", "fxflags=blank", "isovtclientcall=false"}) {
    EXPECT_NE(std::find(entries.begin(), entries.end(), entry), entries.end()) << entry;
  }
  // Reading the branch arguments changes values but not the number of entries, so the same index
  // finds "isdotrigger", now true for the posted 5010.
  EXPECT_EQ(Information().at(entries.size() - 6), "isdotrigger=true");
}

// Covers two ways to have no engine entries: first no engine state at all, then a state whose
// blank call value yields no host channel. The second relies on the use case accepting
// E_NOINTERFACE.
TEST_F(EngineInformationTest, WithoutARunningRequestOnlyTheBuildTypeIsGiven) {
  EXPECT_EQ(Information(), (std::vector<std::string>{"buildtype=BUILD_RELEASE"}));
  state_run_.emplace(S_OK, transaction_, CJuxValue(), Object(kApp), JuxLib::CJuxValueArray(),
                     state_);
  EXPECT_EQ(Information(), (std::vector<std::string>{"buildtype=BUILD_RELEASE"}))
      << "no host channel";
}

}  // namespace
