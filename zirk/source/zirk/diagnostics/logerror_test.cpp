/*
 * Runs the use case on objects of a small model and reads the events back from a telemetry
 * journal. SetUp builds one error message object and one plain object, which lead to the two ways
 * of logging. Log makes the call, checks what the events have in common and returns their
 * parameter lists, so a test only compares those.
 */
#include "diagnostics/logerror.h"

#include "h/testdata/telemetryjournal.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::json;
namespace Meta = JuxLib::Meta;
using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

constexpr JuxLib::ObjectId kComponent = JuxLib::MakeId(1, 900);
constexpr JuxLib::ObjectId kFailure = JuxLib::MakeId(1, 901);
constexpr JuxLib::ObjectId kPlain = JuxLib::MakeId(1, 902);

class LogErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The metamodel is loaded before the model is built; a fatal failure here ends SetUp at once.
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::LoadMetaModel());
    JuxLib::ModelBuilder b;
    b.Component(kComponent, "LOGTEST", 1, 900);
    b.Error(kFailure, "failure", {});
    b.Object(kPlain, Meta::kObject, "plain");
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // Calls the use case on `target` with parameter 1 and answers the
  // parameter blocks it sent.
  std::vector<json> Log(JuxLib::ObjectId target, const CJuxValue& text) {
    CJuxObject object = JuxLib::Store::Get().MakeObject(target);
    CJuxMethod method = JuxLib::MakeMethod(CJuxObject(), object, {}, {text});
    // The use case ignores its transaction, so null will do.
    EXPECT_EQ(OVTZIRKLogError(&object, nullptr, &method), S_OK);
    std::vector<json> params;
    for (const json& line : journal_.Lines("APMEventParam")) {
      // These three fields are the same whether or not a reference is sent.
      EXPECT_EQ(line["event"], 224);
      EXPECT_EQ(line["level"], 0);
      EXPECT_EQ(line["kind"], 16);
      params.push_back(line["params"]);
    }
    return params;
  }

  // Each test gets a new fixture and with it a journal object of its own.
  TelemetryJournal journal_;
};

TEST_F(LogErrorTest, AnErrorMessageObjectSendsItsIdentityAndReference) {
  const CJuxObject failure = JuxLib::Store::Get().MakeObject(kFailure);
  const std::vector<json> sent = Log(kFailure, CJuxValue::Unset());
  ASSERT_EQ(sent.size(), 1u);
  // An unset text arrives as an empty string in its place, so the list keeps three entries.
  EXPECT_EQ(sent[0], json({kFailure, "", failure.GetReference().GetChars()}));
  // Guards the comparison above, which would also hold if both references were empty.
  EXPECT_NE(sent[0][2], "");
}

TEST_F(LogErrorTest, AnyOtherObjectSendsTheTextOnly) {
  const std::vector<json> sent = Log(kPlain, CJuxString::FromCStr("disk full"));
  ASSERT_EQ(sent.size(), 1u);
  // The lists must match in length too, so a third entry, even an empty one, would fail here.
  EXPECT_EQ(sent[0], json({0, "disk full"}));
}

TEST_F(LogErrorTest, AnEmptyTextOnAnyOtherObjectSendsNothing) {
  EXPECT_TRUE(Log(kPlain, CJuxValue::Unset()).empty());
  EXPECT_TRUE(Log(kPlain, CJuxString::FromCStr("")).empty());
  EXPECT_TRUE(Log(kPlain, CJuxValue()).empty());
}

}  // namespace
