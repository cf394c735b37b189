#include "generation/pagesupport/taskwritercalls.h"

#include "viewtree/containers/writercalls.h"

HRESULT InvokeWriteTasks(VCTaskWriter& container, ViewProcessContext& context,
                         const JuxLib::CJuxValueArray& tasks, const JuxLib::CJuxValue& task,
                         bool changeable, bool context_flag, const JuxLib::CJuxValue& task_object,
                         const JuxLib::CJuxValueArray& extra_tasks) {
  const JuxLib::CJuxValue* task_list = &tasks;
  return CallWriter(context, container, &ITaskWriter::WriteTasks, task_list, &task,
                    static_cast<std::uint8_t>(changeable ? 1 : 0),
                    static_cast<std::uint8_t>(context_flag ? 1 : 0), &task_object, &extra_tasks);
}
