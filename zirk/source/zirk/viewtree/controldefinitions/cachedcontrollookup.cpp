/*
 * Finds or builds a control in a cache and hands it to a container. LookupCachedControl lets
 * FindOrBuildCachedControl choose the entry, with BuildContainerEntryControl as the builder, and
 * passes the entry to HandOutControl. A build failure is not returned by the builder but stays in
 * the entry's status, and the hand-out reports it. The context's current_entry links nested
 * builds: a control built while another is being created is recorded under that one and replayed
 * at its later hand-outs.
 */
#include "viewtree/controldefinitions/cachedcontrollookup.h"

#include "com/cocreate.h"
#include "com/comptr.h"
#include "h/engineerror.h"
#include "juxlib/result.h"
#include "state/controlclassid.h"
#include "state/threadengineservice.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/vc.h"
#include "wytgui/trace.h"

#include <fmt/format.h>

#include <utility>

namespace {

using JuxLib::CJuxValue;

// The line the trace names for a failed entry.
constexpr int kEntryTraceLine = 235;

// The returned pointer refers to the text in `holder`, so it is good only while the caller keeps
// that string unchanged.
const char* ResultText(HRESULT hr, JuxLib::CJuxString& holder) {
  holder = JuxLib::CJuxResult::GetResultString(hr);
  return JuxLib::CJuxString::GetChars(holder);
}

void TraceFailure(int line, const char* operation, HRESULT hr) {
  JuxLib::CJuxString reason;
  WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, "viewcache", line, "%s failed with: %s",
                        operation, ResultText(hr, reason));
}

// The context's current entry is `entry` until the scope ends.
class CurrentEntryScope {
 public:
  // The exchange saves the outer entry and sets the new one in one step; the destructor puts the
  // outer one back, so nested scopes must end in reverse order.
  CurrentEntryScope(ViewProcessContext& context, ContainerEntry& entry)
      : context_(context), outer_(std::exchange(context.current_entry, &entry)) {}
  ~CurrentEntryScope() { context_.current_entry = outer_; }
  CurrentEntryScope(const CurrentEntryScope&) = delete;
  CurrentEntryScope& operator=(const CurrentEntryScope&) = delete;

  ContainerEntry* Outer() const { return outer_; }

 private:
  ViewProcessContext& context_;
  ContainerEntry* outer_;
};

HRESULT CreateEntryControl(ContainerEntry& entry) {
  if (!entry.control_id.empty()) {
    CLSID class_id = GUID_NULL;
    const HRESULT hr = ResolveControlClassId(entry.control_id, &class_id);
    return FAILED(hr) ? hr : CreateClassControl(class_id, entry);
  }
  // Without a ProgID the attribute's own failure becomes the entry's status, and no object is
  // created for it.
  const HRESULT status = entry.attribute.GetResult();
  return FAILED(status) ? status : CreateClassControl(kBaseControlClassId, entry);
}

void AddSubEntry(ContainerEntry& outer, const ContainerEntry& inner) {
  // The copy holds its own counted reference to the control, so the sub-entry stays usable when
  // the inner entry leaves its cache.
  outer.sub_entries.push_back({inner.control, inner.attribute, inner.control_object,
                               inner.control_id, inner.control_name, inner.parameters});
}

HRESULT ReportFailedEntry(const ContainerEntry& entry, ViewProcessContext& context) {
  const JuxLib::CJuxString attribute =
      JuxLib::CJuxObject::FromValue(entry.attribute).GetName(context.transaction);
  JuxLib::CJuxString reason;
  const char* result = ResultText(entry.status, reason);
  if (!entry.control_id.empty()) {
    return ReportEngineError(WytGuiBase::AnsiStr(
        fmt::format("cannot create custom control \"{}\" for attribute \"{}\": {}",
                    entry.control_id, attribute.GetChars(), result)));
  }
  return ReportEngineError(WytGuiBase::AnsiStr(fmt::format(
      "cannot create builtin control for attribute \"{}\": {}", attribute.GetChars(), result)));
}

HRESULT ReplaySubEntries(const ContainerEntry& entry, const ChildContainerFactory& create_child) {
  if (!create_child) return S_OK;
  HRESULT hr = S_OK;
  for (const ControlSubEntry& sub_entry : entry.sub_entries) {
    // The first failing child ends the replay and its result is returned; with no sub-entries the
    // result is S_OK.
    hr = create_child(sub_entry);
    if (FAILED(hr)) break;
  }
  return hr;
}

}  // namespace

HRESULT EnsureSited(IControl& control) {
  ComPtr<IUnknown> site;
  // A GetSite that succeeds but yields null counts as not sited. The service pointer fetched below
  // is not released, as it is treated as borrowed.
  if (SUCCEEDED(control.GetSite(IUnknown::kIid, site.PutVoid())) && site) return S_OK;
  IUnknown* service = nullptr;
  const HRESULT hr = GetThreadEngineService(&service);
  return FAILED(hr) ? hr : control.SetSite(service);
}

HRESULT ResiteCachedControl(IControl& control, ControlSiteCheck& check) {
  if (check.Holds(&control)) return S_OK;
  // The count is read before the control is sited, so a clearing that happens in between is not
  // noted as already seen.
  const std::uint64_t clearings = ControlSiteClearings();
  IUnknown* service = nullptr;
  // Nothing is noted here, so the next call asks for the service again.
  if (FAILED(GetThreadEngineService(&service))) return S_OK;
  const HRESULT hr = EnsureSited(control);
  if (SUCCEEDED(hr)) check.Note(&control, clearings);
  return hr;
}

HRESULT CreateClassControl(const CLSID& class_id, ContainerEntry& entry) {
  HRESULT hr = CoCreateInstance(class_id, nullptr, CLSCTX_INPROC_SERVER, IControl::kIid,
                                entry.control.PutVoid());
  if (FAILED(hr)) {
    TraceFailure(__LINE__, "CreateClassControl: CoCreateInstance", hr);
    return hr;
  }
  const JuxLib::CJuxDictionary parameters = JuxLib::CJuxDictionary::FromValue(entry.parameters);
  hr = entry.control->InitializeEx(
      &entry.attribute, &entry.control_object, entry.control_id.c_str(), entry.control_name.c_str(),
      JuxLib::IsEmptyValue(entry.parameters) ? nullptr : &parameters, 0);
  // From here on a failure leaves entry.control set. Whether the entry is usable must therefore be
  // read from the result, not from the pointer.
  if (FAILED(hr)) {
    TraceFailure(__LINE__, "CreateClassControl: InitializeEx", hr);
    return hr;
  }
  IUnknown* service = nullptr;
  hr = GetThreadEngineService(&service);
  if (FAILED(hr)) {
    TraceFailure(__LINE__, "CreateClassControl: GetService", hr);
    return hr;
  }
  hr = entry.control->SetSite(service);
  if (FAILED(hr)) TraceFailure(__LINE__, "CreateClassControl: SetSite", hr);
  return hr;
}

void BuildContainerEntryControl(ContainerEntry& entry, ViewProcessContext& context) {
  entry.status = S_OK;
  const CurrentEntryScope current(context, entry);
  entry.status = CreateEntryControl(entry);
  // A failed control returns before AddSubEntry, so an outer entry never lists it.
  if (FAILED(entry.status)) {
    TraceFailure(kEntryTraceLine, "ContainerEntry::ctor:", entry.status);
    return;
  }
  if (current.Outer() != nullptr) AddSubEntry(*current.Outer(), entry);
}

HRESULT HandOutControl(ContainerEntry& entry, const CJuxValue& change_time,
                       ViewProcessContext& context, IControl** control, const void* owner_tag,
                       const ChildContainerFactory& create_child) {
  if (control == nullptr) return E_POINTER;
  if (FAILED(entry.status)) return ReportFailedEntry(entry, context);
  // Status and site are settled before the container's pointer is touched, so a failure up to here
  // leaves the container with its old control and notes no owner.
  if (const HRESULT hr = EnsureSited(*entry.control.Get()); FAILED(hr)) return hr;
  entry.change_time = change_time;
  // Takes over the caller's old reference and releases it on return. The new reference is counted
  // first, so handing out the same control again cannot drop it to zero.
  ComPtr<IControl> old = ComPtr<IControl>::Adopt(*control);
  *control = ComPtr<IControl>(entry.control).Detach();
  if (owner_tag != nullptr) entry.owners.push_back(owner_tag);
  // A failing child is reported although `control` already holds the new control, so the caller
  // still owns that reference.
  return ReplaySubEntries(entry, create_child);
}

HRESULT LookupCachedControl(ControlCache& cache, IControl** control, ViewProcessContext& context,
                            ControlCacheRequest request,
                            const ChildContainerFactory& create_child) {
  if (control == nullptr) return E_POINTER;
  request.no_cache = context.no_control_cache;
  FoundContainerEntry found;
  const HRESULT hr = FindOrBuildCachedControl(
      cache.Entries(), context.transaction, request,
      [&](ContainerEntry& entry) { BuildContainerEntryControl(entry, context); }, &found);
  if (FAILED(hr)) return hr;
  return HandOutControl(*found.entry, found.change_time, context, control, request.owner_tag,
                        create_child);
}

ChildContainerFactory ChildContainersOf(ViewProcessContext& context) {
  // The context is captured by reference and must outlive the factory. Its container is read at
  // each call, so a change of current container takes effect at once.
  return [&context](const ControlSubEntry& sub_entry) -> HRESULT {
    IControlContainer* container = context.current_container;
    if (container == nullptr) return S_OK;
    return container->CreateChildContainer(context, sub_entry.control.Get(), sub_entry.attribute,
                                           sub_entry.control_object, sub_entry.control_id.c_str(),
                                           sub_entry.control_name.c_str(), sub_entry.parameters);
  };
}
