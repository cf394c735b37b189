// Controls through the thread's control caches: the lookup both caches
// share, the creation of a control class, and the hand-out of a cached
// control to a container.
//
//   IControl* control = nullptr;
//   HRESULT hr = LookupCachedControl(*GetCustomControlCache(), &control, context,
//                                    {attribute, control_object, prog_id, name, parameters,
//                                     owner_tag},
//                                    nullptr);
#pragma once

#include "com/guid.h"
#include "com/hresult.h"
#include "h/contract/controlcontract.h"
#include "state/cachedcontrol.h"
#include "state/controlcaches.h"
#include "state/controlsite.h"
#include "state/findorbuildcachedcontrol.h"

#include <functional>

struct ViewProcessContext;

// The class id of the base control ("RIDUZI.XMLBase").
inline constexpr CLSID kBaseControlClassId = MakeGuid("CEBDF668-3D2A-428B-89E3-93C7012E493F");

// Gives the context's current container a child container for the control
// of `sub_entry`.
using ChildContainerFactory = std::function<HRESULT(const ControlSubEntry& sub_entry)>;

// The factory that asks the context's current container
// (IControlContainer::CreateChildContainer) for each child; S_OK and
// nothing done while no container is current.
ChildContainerFactory ChildContainersOf(ViewProcessContext& context);

// The control for `request` out of `cache` into `control` (one counted
// reference; the old one released). A cached entry is used unless the
// context's `no_control_cache` or the control object refuses the cache
// (state/findorbuildcachedcontrol.h); otherwise the control is created
// (BuildContainerEntryControl) and, when it may be cached, kept at the
// front. Then handed out (HandOutControl). The request's `no_cache` is
// taken from the context.
[[nodiscard]] HRESULT LookupCachedControl(ControlCache& cache, IControl** control,
                                          ViewProcessContext& context, ControlCacheRequest request,
                                          const ChildContainerFactory& create_child);

// A context's end clears the site of the controls it listed while the
// caches and cached views keep them: such a control is sited again on the
// thread's engine service before it is used. A cached view's control is
// left as it is on a thread without an engine service; one that `check`
// saw sited is not asked again until a site has been cleared.
[[nodiscard]] HRESULT EnsureSited(IControl& control);
[[nodiscard]] HRESULT ResiteCachedControl(IControl& control, ControlSiteCheck& check);

// Creates the control of a new `entry` while it is the context's current
// entry: its class from the ProgID (else the class id text; see
// state/controlclassid.h), or the base control's class when there is no
// ProgID and the attribute is neither blank nor an error (whose status is
// kept). A failed creation is traced ("ContainerEntry::ctor: failed with:
// %s", source "viewcache"); a control made while another entry's control
// was being created becomes a sub-entry of that entry.
void BuildContainerEntryControl(ContainerEntry& entry, ViewProcessContext& context);

// CoCreateInstance of `class_id` for IControl into the entry's control,
// IControl::InitializeEx with the entry's attribute, control object,
// ProgID, name and parameters, then IControl::SetSite with the thread's
// engine service object. Each failed step is traced
// ("CreateClassControl: <step> failed with: %s"); the last result.
[[nodiscard]] HRESULT CreateClassControl(const CLSID& class_id, ContainerEntry& entry);

// Hands the control of `entry` to a container: a failed entry reports
// "cannot create custom control \"%s\" for attribute \"%s\": %s" (with a
// ProgID) or "cannot create builtin control for attribute \"%s\": %s" as
// engine error. Otherwise keeps `change_time`, puts the control into
// `control`, notes `owner_tag` (when not null), sites a control that lost
// its site on the thread's service object, and replays the sub-entries
// through `create_child` while the results stay non-negative (none when
// it is empty).
[[nodiscard]] HRESULT HandOutControl(ContainerEntry& entry, const JuxLib::CJuxValue& change_time,
                                     ViewProcessContext& context, IControl** control,
                                     const void* owner_tag,
                                     const ChildContainerFactory& create_child);
