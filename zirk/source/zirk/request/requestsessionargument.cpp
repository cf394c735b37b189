#include "request/requestsessionargument.h"

#include "h/droppedresult.h"
#include "h/sessionargument.h"
#include "request/zirkcontrol.h"
#include "win/thread.h"

using WytGuiBase::AnsiStr;

namespace {

constexpr const char* kSessionArgumentHeader = "X-OVT-SESSIONARGUMENT";

// Where a thread keeps its session argument when its slot cannot.
SessionArgumentRecord& OwnRecord() {
  thread_local SessionArgumentRecord own(GetCurrentThreadId());
  return own;
}

// The thread's record: the one in its slot, else the thread's own. No
// record is ever shared by threads.
template <class Use>
auto WithRecord(Use use) {
  ThreadRecord<SessionArgumentRecord> record = SessionArgumentSlot::Get();
  return use(record.IsKept() ? *record : OwnRecord());
}

}  // namespace

AnsiStr GetThreadSessionArgument() {
  return WithRecord([](SessionArgumentRecord& record) { return record.session_argument; });
}

void SetThreadSessionArgument(const AnsiStr& text) {
  WithRecord([&](SessionArgumentRecord& record) { record.session_argument = text; });
}

HRESULT ExchangeSessionArgument(CZIRKControl& control) {
  AnsiStr argument;
  DropResult("reading the session argument", control.GetQueryArgumentStatus("sa", &argument));
  if (argument.IsEmpty()) {
    JuxLib::CJuxValue header;
    DropResult("reading the session argument header",
               control.GetServerVariableValue("HTTP_X_OVT_SESSIONARGUMENT", &header));
    argument = JuxLib::CJuxString::ToAnsiStr(header);
    if (!argument.IsEmpty()) {
      DropResult("echoing the session argument",
                 control.AddResponseHeader(kSessionArgumentHeader, argument.GetChars()));
    }
  }
  SetThreadSessionArgument(argument);
  return S_OK;
}
