#include "input/inputerror.h"

#include "h/droppedresult.h"
#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "juxlib/kernelerror.h"

#include <fmt/format.h>

#include <string>

HRESULT ReportUnreadableInput(std::string_view reason) {
  DropResult("the generic engine error", ReportEngineErrorText(std::string(reason).c_str()));
  // The engine's generic error carries no text; this one names the reason.
  return JuxLib::RaiseKernelError(JuxId_ErrUnreadableInput, {reason});
}

HRESULT ReportZeroByte(std::uint64_t offset) {
  return ReportUnreadableInput(fmt::format("zero byte at byte {}", offset));
}
