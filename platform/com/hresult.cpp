#include "com/hresult.h"

#include <fmt/format.h>

std::string HResultMessage(HRESULT hr) {
  switch (hr) {
    case S_OK:
      return "The operation completed successfully.";
    case E_NOTIMPL:
      return "Not implemented";
    case E_NOINTERFACE:
      return "No such interface supported";
    case E_POINTER:
      return "Invalid pointer";
    case E_ABORT:
      return "Operation aborted";
    case E_FAIL:
      return "Unspecified error";
    case E_UNEXPECTED:
      return "Catastrophic failure";
    case E_ACCESSDENIED:
      return "Access is denied.";
    case E_OUTOFMEMORY:
      return "Not enough memory resources are available to complete this operation.";
    case E_INVALIDARG:
      return "The parameter is incorrect.";
    case OLE_E_BLANK:
      return "Uninitialized object";
    case CLASS_E_NOAGGREGATION:
      return "Class does not support aggregation (or class object is remote)";
    case CLASS_E_CLASSNOTAVAILABLE:
      return "ClassFactory cannot supply requested class";
    case REGDB_E_CLASSNOTREG:
      return "Class not registered";
    case DISP_E_TYPEMISMATCH:
      return "Type mismatch.";
    case DISP_E_OVERFLOW:
      return "Out of present range.";
    case DISP_E_BADINDEX:
      return "Invalid index.";
    case DISP_E_EXCEPTION:
      return "Exception occurred.";
    case DISP_E_PARAMNOTFOUND:
      return "Parameter not found.";
    case DISP_E_DIVBYZERO:
      return "Division by zero.";
    case HRESULT_CLIENT_CLOSED:
      return "An existing connection was forcibly closed by the remote host.";
    default:
      return fmt::format("Error 0x{:08X}", static_cast<std::uint32_t>(hr));
  }
}
