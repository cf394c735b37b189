#include "h/engstacktrace.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/steppath.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/result.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "juxlib/transaction.h"
#include "wytgui/testing/tempenvtest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The engine's step code is not part of the foundation: a stand-in.
std::string StepPathText(const JuxLib::CJuxObject& step) {
  return "STEP:" + std::to_string(step.GetID());
}

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
namespace Meta = JuxLib::Meta;

constexpr JuxLib::ObjectId kParameterType = JuxLib::MakeId(1, 920);

class EngineStackTraceTest : public TempEnvTest {
 protected:
  void SetUp() override {
    TempEnvTest::SetUp();
    SetSetting("OVT_TRACE", (Dir() / "trace.log").string());
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::LoadMetaModel());
    JuxLib::ModelBuilder b;
    b.Attribute(JuxId_paramname, "parametername", Meta::kStringAttribute);
    b.Attribute(JuxId_parammode, "parametermode", Meta::kIntegerAttribute);
    b.AggregateType(kParameterType, "parameter", {JuxId_paramname, JuxId_parammode});
    ASSERT_TRUE(b.Commit()) << b.GetError();

    JuxLib::CJuxValueArray list;
    for (const auto& [name, mode] : {std::pair{"in", 1}, {"out", 2}, {"both", 3}}) {
      CJuxAggregate parameter =
          CJuxAggregate::Create(JuxLib::Store::Get().MakeObject(kParameterType));
      EXPECT_EQ(S_OK, parameter.SetAttributeValue(JuxLib::Store::Get().MakeObject(JuxId_paramname),
                                                  JuxLib::CJuxString::FromCStr(name)));
      EXPECT_EQ(S_OK, parameter.SetAttributeValue(JuxLib::Store::Get().MakeObject(JuxId_parammode),
                                                  JuxLib::CJuxInteger::FromInt64(mode)));
      EXPECT_EQ(S_OK, list.Append(parameter));
    }
    parameters_ = list;
    arguments_ = CJuxDictionary::Create();
    EXPECT_EQ(S_OK, arguments_.SetEntryValue("in", JuxLib::CJuxInteger::FromInt64(5)));
    EXPECT_EQ(S_OK, arguments_.SetEntryValue("out", JuxLib::CJuxString::FromCStr("done")));
  }

  // The trace lines as "<source>: <text>", the text's indentation included.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    std::ifstream in(Dir() / "trace.log");
    for (std::string line; std::getline(in, line);) {
      std::istringstream fields(line);
      std::string timestamp, thread, source;
      fields >> timestamp >> thread >> source;
      const std::size_t level = line.find(" L1 ");
      EXPECT_NE(level, std::string::npos) << line;
      texts.push_back(source.substr(0, source.find(':')) + ": " + line.substr(level + 4));
    }
    return texts;
  }

  CJuxValue parameters_;
  CJuxDictionary arguments_;
  JuxLib::CJuxTransaction transaction_;
};

TEST_F(EngineStackTraceTest, AttachAndDetachTraceTheirParameters) {
  TraceEngineStackAttach(parameters_, transaction_, 1, arguments_, "OVTZIRK:order");
  TraceEngineStackDetach(parameters_, transaction_, 1, arguments_, "OVTZIRK:order", S_OK);
  // The values go through the kernel's value trace.
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "engstack: OVTZIRK:order --> ATTACHING",
                         "juxlib:     >[1]in = [5]",
                         "juxlib:     >[3]both = blank",
                         "juxlib:     <[2]out = [\"done\"]",
                         "juxlib:     <[3]both = blank",
                         "engstack: OVTZIRK:order < -- DETACHING",
                     }));
}

TEST_F(EngineStackTraceTest, OtherKindsAndFailures) {
  const CJuxValue none = JuxLib::CJuxValueArray();
  TraceEngineStackAttach(none, transaction_, 2, arguments_, "a");
  TraceEngineStackDetach(none, transaction_, 2, arguments_, "a", S_OK);
  TraceEngineStackAttach(none, transaction_, 1, arguments_, "b");
  TraceEngineStackDetachChild(none, transaction_, 1, arguments_, JuxLib::CJuxObject(), E_FAIL);
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "engstack: a -->",
                         "engstack: a < --",
                         "engstack: b --> ATTACHING",
                         "engstack: STEP:0 < -- FAILED " +
                             std::string(JuxLib::CJuxResult::GetResultString(E_FAIL).GetChars()),
                     }));
}

}  // namespace
