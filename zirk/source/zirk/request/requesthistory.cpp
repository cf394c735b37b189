#include "request/requesthistory.h"

#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "request/appcontrol.h"
#include "request/statusrecordlock.h"

#include <cstdint>
#include <string>

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

namespace {

bool IsOneOf(const CJuxObject& object, std::initializer_list<JuxLib::ObjectId> ids) {
  if (!JuxLib::HasValue(object)) return false;
  const JuxLib::ObjectId id = object.GetID();
  for (JuxLib::ObjectId candidate : ids) {
    if (id == candidate) return true;
  }
  return false;
}

// Applications the history never sets as the request's application.
bool IsUnrecorded(const CJuxObject& application) {
  return IsOneOf(application, {JuxId_HistoryUnrecorded, JuxId_HistoryUnrecordedStart});
}

CJuxString TextValue(const std::string& text) { return CJuxString::FromCStr(text.c_str()); }

// The use-case text of an application call: "name (reference)", or the one
// of them there is, or the address.
std::string ApplicationCallText(const CJuxTransaction& transaction, const CJuxObject& application) {
  const std::string name = application.GetStr(transaction, *JuxRef_objcaption()).GetChars();
  const std::string reference = application.GetReference().GetChars();
  if (!name.empty() && !reference.empty()) return name + " (" + reference + ")";
  if (!name.empty()) return name;
  if (!reference.empty()) return reference;
  return application.GetAddress().GetChars();
}

// The fields and events of one side of an application-view change.
struct ViewSide {
  const char* site;
  EngineEvent view_event;
  EngineEvent object_event;
  std::uint64_t RequestStatusRecord::*object;
  std::uint64_t RequestStatusRecord::*object_class;
  std::uint64_t RequestStatusRecord::*view;
};

constexpr ViewSide kSource = {"HistorySetSrcAppView",
                              kEventSourceAppView,
                              kEventSourceObject,
                              &RequestStatusRecord::source_object,
                              &RequestStatusRecord::source_class,
                              &RequestStatusRecord::source_view};
constexpr ViewSide kDestination = {"HistorySetDstAppView",
                                   kEventDestinationAppView,
                                   kEventDestinationObject,
                                   &RequestStatusRecord::destination_object,
                                   &RequestStatusRecord::destination_class,
                                   &RequestStatusRecord::destination_view};

void SendObjectEvent(const CJuxTransaction& transaction, const ViewSide& side,
                     const CJuxObject& object) {
  const TelemetryModule& module = GetEngineTelemetryModule();
  const std::int64_t class_id = object.GetClass().GetID();
  CJuxValue context_object, context_type, context_text, category;
  if (FAILED(ObjectCallAction_GetObjectContext(object, transaction, context_object, context_type,
                                               context_text, category))) {
    module.SendObjects(side.object_event, kTelemetryLevelRequest, kTelemetrySingle,
                       {object.GetID(), class_id});
    return;
  }
  const std::string text = JuxLib::HasValue(context_text) ? CJuxString::GetChars(context_text) : "";
  const std::string category_text =
      JuxLib::HasValue(category) ? CJuxString::GetChars(category) : "";
  module.SendParams(side.object_event, kTelemetryLevelRequest, kTelemetrySingle,
                    {object.GetID(), class_id, CJuxObject::FromValue(context_object).GetID(),
                     CJuxObject::FromValue(context_type).GetID(), text, category_text});
}

// Steps 1 and 2 of an application-view change: the view, then the object
// with its context when one is given.
void SetAppView(RequestStatusRecord* status, const ViewSide& side,
                const CJuxTransaction& transaction, const CJuxObject& view,
                const CJuxValue& object) {
  StatusRecordLock record(status, side.site);
  if (!record) return;
  GetEngineTelemetryModule().SendObjects(side.view_event, kTelemetryLevelRequest, kTelemetrySingle,
                                         {view.GetID()});
  StoreStatusValue((*record).*side.view, view.GetReference());
  const CJuxObject shown = CJuxObject::FromValue(object);
  if (!JuxLib::HasValue(shown)) return;
  SendObjectEvent(transaction, side, shown);
  StoreStatusValue((*record).*side.object, shown.GetAddress());
  StoreStatusValue((*record).*side.object_class, shown.GetClass().GetReference());
}

}  // namespace

void HistorySetOperation(CZIRKControl& control, char letter, std::string_view method) {
  StatusRecordLock record(control.GetHostLock(), "ProcessRequest");
  if (!record) return;
  record->operation = letter;
  if (letter == 'D') StoreStatusValue(record->method, TextValue(std::string(method)));
}

RequestStatusRecord* APPControl::HistoryRecord() const {
  return control_ != nullptr && child_ == nullptr ? control_->GetHostLock() : nullptr;
}

HRESULT APPControl::HistoryAttachApplication(const CJuxValue& application) {
  StatusRecordLock record(HistoryRecord(), "HistoryAttachApplication");
  const CJuxObject object = CJuxObject::FromValue(application);
  if (!record || IsOneOf(object, {JuxId_HistoryUnattached}) || IsUnrecorded(object)) return S_OK;
  StoreStatusValue(record->application, application);
  return S_OK;
}

HRESULT APPControl::HistorySetApplication(const CJuxValue& application) {
  StatusRecordLock record(HistoryRecord(), "HistorySetApplication");
  if (!record || record->application_reference != 0) return S_OK;
  const CJuxObject chosen = CJuxObject::FromValue(
      record->application != 0 ? ReadStatusValue(record->application) : application);
  if (!JuxLib::HasValue(chosen) || IsUnrecorded(chosen)) return S_OK;
  GetEngineTelemetryModule().SendObjects(kEventApplication, kTelemetryLevelRequest,
                                         kTelemetrySingle, {chosen.GetID()});
  StoreStatusValue(record->application_reference, chosen.GetReference());
  return S_OK;
}

HRESULT APPControl::HistorySetUseCase(std::string_view use_case, bool overwrite,
                                      bool send_telemetry) {
  StatusRecordLock record(HistoryRecord(), "HistorySetUseCase");
  if (!record) return S_OK;
  if (overwrite || record->use_case == 0) {
    StoreStatusValue(record->use_case, TextValue(std::string(use_case)));
  }
  if (send_telemetry) {
    const std::string stored = CJuxString::GetChars(ReadStatusValue(record->use_case));
    GetEngineTelemetryModule().SendText(kEventUseCase, kTelemetryLevelRequest, kTelemetrySingle,
                                        stored.c_str());
  }
  return S_OK;
}

HRESULT APPControl::HistorySetApplicationCall(const CJuxTransaction& transaction,
                                              const CJuxObject& application, bool overwrite,
                                              bool send_telemetry) {
  if (HistoryRecord() == nullptr) return S_OK;
  return HistorySetUseCase(ApplicationCallText(transaction, application), overwrite,
                           send_telemetry);
}

HRESULT APPControl::HistorySetSrcAppView(const CJuxTransaction& transaction, const CJuxObject& view,
                                         const CJuxValue& object) {
  SetAppView(HistoryRecord(), kSource, transaction, view, object);
  return S_OK;
}

HRESULT APPControl::HistorySetDstAppView(const CJuxTransaction& transaction, const CJuxObject& view,
                                         const CJuxValue& object) {
  SetAppView(HistoryRecord(), kDestination, transaction, view, object);
  return S_OK;
}
