#include "values/contentvaluecontext.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/uploadfolder.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsimport.h"
#include "juxlib/juxtoolstext.h"
#include "juxlib/method.h"
#include "query/refusedinput.h"
#include "wytgui/file.h"

#include <string_view>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxContent;
using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

constexpr std::string_view kCheckEventSource = "Quorvane Vexil OVTZIRK@1.1001";
constexpr std::string_view kCheckEventComponent = "OVTKNAV";
constexpr DWORD kCheckEventCategory = 5;

// A content check's outcome that refuses the file.
constexpr std::int64_t kOutcomeRejected = 155703;

// Reports the text of the thread's error `code` as an event of `type`.
void ReportCheckEvent(HRESULT code, DWORD type, DWORD id) {
  const JuxLib::CJuxString text = JuxTools::GetErrorText(code);
  const char* chars = text.GetChars();
  DropResult("reporting a content check",
             JuxLib::CJuxRuntime::ReportEventA(kCheckEventSource, kCheckEventComponent, id,
                                               chars != nullptr ? chars : "", CJuxValue(), type,
                                               kCheckEventCategory));
}

// The aggregate parameter `index` of `method` read as `type`; blank when
// it holds none.
CJuxAggregate AggregateParameter(const CJuxMethod& method, std::uint32_t index,
                                 const CJuxObject& type) {
  return CJuxAggregate::FromValue(JuxLib::GetParameterValue(method, index, type).Scalar());
}

}  // namespace

HRESULT ContentValueContext::ReadUpload(const char* path, CJuxValue* content) {
  if (content == nullptr) return E_POINTER;
  if (path == nullptr || *path == '\0') return S_OK;
  // The posted text comes from the client: only a file the upload store
  // made is read, never another file of the server.
  if (!IsStoredUpload(path)) return RefusePostedText();
  const WytGuiBase::File file(path);
  const CJuxValue object = context_.GetCurrentObject();
  const JuxLib::CJuxTransaction& transaction = context_.GetTransaction();
  if (const HRESULT hr = JuxTools::CheckImportLimit(transaction, object,
                                                    JuxLib::CJuxInteger::FromInt64(file.GetSize()),
                                                    file.GetBasename(), true);
      FAILED(hr))
    return hr;
  if (const HRESULT hr = JuxTools::CheckImportExtension(transaction, object, file.GetExtension());
      FAILED(hr))
    return hr;
  CJuxContent created;
  if (const HRESULT hr = context_.CreateContent(&created); FAILED(hr)) return hr;
  if (const HRESULT hr = created.SetFile(path, true); FAILED(hr)) return hr;
  if (const HRESULT hr = CheckContent(file.GetTail(), created); FAILED(hr)) return hr;
  *content = created;
  return S_OK;
}

bool ContentValueContext::ContentCheckApplies(const CJuxObject& object) {
  CJuxMethod applies =
      JuxLib::GetMethod(object, context_.GetTransaction(), *JuxRef_ContentCheckApplies());
  if (applies.GetImp() == nullptr) return false;
  if (FAILED(JuxLib::CallMethod(object, context_.GetTransaction(), applies))) return false;
  return JuxLib::HasValue(AggregateParameter(applies, 2, *JuxRef_ContentCheckSetting()));
}

HRESULT ContentValueContext::CheckContent(const std::string& name, CJuxContent& content) {
  const CJuxObject object = CJuxObject::FromValue(context_.GetCurrentObject().Scalar());
  if (!ContentCheckApplies(object)) return S_OK;
  const JuxLib::CJuxTransaction& transaction = context_.GetTransaction();
  CJuxMethod check = JuxLib::GetMethod(object, transaction, *JuxRef_CheckContent());
  if (check.GetImp() == nullptr) return S_OK;
  CJuxAggregate submitted;
  HRESULT status = context_.CreateAggregate(&submitted, *JuxRef_ContentAggregate());
  if (SUCCEEDED(status)) status = submitted.SetAttributeValue(*JuxRef_contcontent(), content);
  if (SUCCEEDED(status)) {
    const std::string extension = WytGuiBase::File(name).GetExtension();
    status = submitted.SetAttributeValue(*JuxRef_contextension(),
                                         JuxLib::CJuxString::FromCStr(extension.c_str()));
  }
  if (SUCCEEDED(status)) {
    status = JuxLib::SetParameter(check, 1, *JuxRef_ContentAggregate(), submitted);
  }
  if (SUCCEEDED(status)) status = JuxLib::CallMethod(object, transaction, check);
  CJuxValue outcome;
  if (SUCCEEDED(status)) {
    outcome = AggregateParameter(check, 2, *JuxRef_ContentCheckOutcome())
                  .GetAttributeValue(*JuxRef_checkoutcome(), 0);
    if (!JuxLib::HasValue(outcome)) status = OLE_E_BLANK;
  }
  if (FAILED(status)) {
    // A check that cannot say fails the upload: unchecked content is not
    // taken.
    const JuxLib::CJuxString reason = JuxTools::GetErrorText(status);
    const char* reason_chars = reason.GetChars();
    const HRESULT failed = JuxTools::ErrorSub(*JuxRef_ErrContentCheckFailed(), name,
                                              reason_chars != nullptr ? reason_chars : "");
    ReportCheckEvent(failed, 1, 0);
    return failed;
  }
  if (outcome.ToInteger() == kOutcomeRejected) {
    const HRESULT rejected = JuxTools::ErrorSub(*JuxRef_ErrContentRejected(), name);
    ReportCheckEvent(rejected, 2, 1);
    return rejected;
  }
  // The check may hand back the content to keep instead.
  const CJuxValue kept = AggregateParameter(check, 1, *JuxRef_ContentAggregate())
                             .GetAttributeValue(*JuxRef_contcontent(), 0);
  if (JuxLib::HasValue(kept)) content = CJuxContent::FromValue(kept);
  return S_OK;
}
