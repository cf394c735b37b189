#include "steps/engineutilities/stackframesrecord.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"

#include <utility>

namespace {

void SetIfHeld(JuxLib::CJuxAggregate& aggregate, const JuxLib::CJuxObject& attribute,
               const JuxLib::CJuxValue& value) {
  if (!JuxLib::HasValue(value) || JuxLib::IsEmptyValue(value)) return;
  const JuxLib::CJuxValue list =
      value.IsArray() ? value : JuxLib::CJuxValueArray::FromValues(&value, 1);
  DropResult("noting a field of the stack frame", aggregate.SetAttribute(attribute, list));
}

}  // namespace

JuxLib::CJuxAggregate GetStackFramesRecord(const StackFrameRecord& record) {
  JuxLib::CJuxAggregate frame = JuxLib::CJuxAggregate::Create(*JuxRef_StackFrame());
  const std::pair<JuxLib::CJuxObject, const JuxLib::CJuxValue*> fields[] = {
      {*JuxRef_frameapplication(), &record.application},
      {*JuxRef_framestep(), &record.step},
      {*JuxRef_framesteps(), &record.steps},
      {*JuxRef_frameindexpath(), &record.index_path},
      {*JuxRef_framedepth(), &record.path_depth},
      {*JuxRef_frameview(), &record.view},
      {*JuxRef_frameobject(), &record.object},
  };
  for (const auto& [attribute, value] : fields) SetIfHeld(frame, attribute, *value);
  return frame;
}
