#include "steps/engineutilities/stackframesrecord.h"

#include "h/juxrefs.h"
#include "steps/testing/steptest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using JuxLib::CJuxValue;

class StackFramesRecordTest : public StepTest {};

TEST_F(StackFramesRecordTest, OnlyTheValuesTheFrameHoldsAreSet) {
  const std::vector<ObjectId> attributes = {
      JuxId_frameapplication, JuxId_framestep, JuxId_framesteps, JuxId_frameindexpath,
      JuxId_framedepth,       JuxId_frameview, JuxId_frameobject};
  StackFrameRecord full;
  full.application = Object(kPlainApp);
  full.step = Object(kApp);
  full.steps = List({JuxLib::CJuxAggregate::Create(Object(JuxId_ParameterDeclaration)),
                     JuxLib::CJuxAggregate::Create(Object(JuxId_ParameterDeclaration))});
  full.index_path = JuxLib::CJuxString::FromCStr("03.00/12");
  full.path_depth = JuxLib::CJuxInteger::FromInt64(2);
  full.view = Object(kView);
  full.object = Object(kThing);
  StackFrameRecord partial;
  partial.application = Object(kPlainApp);
  partial.steps = JuxLib::CJuxValueArray();  // an empty chain is none
  const struct {
    const StackFrameRecord* record;
    std::vector<bool> set;
  } cases[] = {{&full, {true, true, true, true, true, true, true}},
               {&partial, {true, false, false, false, false, false, false}}};
  for (const auto& c : cases) {
    const JuxLib::CJuxAggregate frame = GetStackFramesRecord(*c.record);
    EXPECT_TRUE(frame.GetTypeDefinition() == Object(JuxId_StackFrame));
    for (std::size_t i = 0; i < attributes.size(); ++i) {
      EXPECT_EQ(frame.HasAttributeValue(Object(attributes[i])), c.set[i]) << i;
    }
  }
  const JuxLib::CJuxAggregate frame = GetStackFramesRecord(full);
  EXPECT_EQ(frame.GetAttribute(Object(JuxId_framesteps)).GetValueCount(), 2u);
  EXPECT_EQ(std::string(JuxLib::CJuxString::GetChars(
                frame.GetAttributeValue(Object(JuxId_frameindexpath), 0))),
            "03.00/12");
  EXPECT_EQ(frame.GetAttributeValue(Object(JuxId_framedepth), 0).ToInteger(), 2);
}

}  // namespace
