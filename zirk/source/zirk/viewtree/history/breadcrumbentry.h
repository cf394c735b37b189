// One entry of the breadcrumb trail (a kernel aggregate of type
// JUX.1.1001.1.156375): the object shown, the view it was shown in, the
// attribute or form page it leads to (one-element lists), its text and,
// for trails made from a text, its context object. The trail itself is a
// list of entries, kept with the transaction in the engine's transaction
// variable 10 (JUX.1.1001.1.32400).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

#include <cstdint>

inline constexpr std::uint32_t kBreadcrumbTxSlot = 10;

// A new empty entry.
JuxLib::CJuxAggregate CreateBreadcrumbAggregate();
// A new entry for `object` (read again by its address).
JuxLib::CJuxAggregate NewBreadcrumbEntry(const JuxLib::CJuxValue& object);
// Empties the entry's text.
void ClearBreadcrumbEntryText(JuxLib::CJuxAggregate& entry);
// The entry's view becomes `view`, and its form page [view] when `view` is a
// form page (JUX.1.1.1.2624), else its attribute [view].
void AttachBreadcrumbView(JuxLib::CJuxAggregate& entry, const JuxLib::CJuxValue& view);

// The entry's fields as the trail compares them: objects read again by
// their address, so that a stale or ghost handle compares by identity;
// blank when not set.
JuxLib::CJuxObject BreadcrumbEntryObject(const JuxLib::CJuxValue& entry);
JuxLib::CJuxObject BreadcrumbEntryView(const JuxLib::CJuxValue& entry);
JuxLib::CJuxObject BreadcrumbEntryAttribute(const JuxLib::CJuxValue& entry);
JuxLib::CJuxObject BreadcrumbEntryFormPage(const JuxLib::CJuxValue& entry);
// Its attribute when set, else its view.
JuxLib::CJuxObject BreadcrumbEntryTarget(const JuxLib::CJuxValue& entry);

// The trail of the transaction; empty when it holds none.
JuxLib::CJuxValueArray LoadBreadcrumbTrail(const JuxLib::CJuxTransaction& transaction);
// Makes `trail` the trail of the transaction; the kernel's status.
[[nodiscard]] HRESULT StoreBreadcrumbTrail(JuxLib::CJuxTransaction& transaction,
                                           const JuxLib::CJuxValue& trail);

// Has the kernel (action JUX.1.1001.1.156523 on the current user) decode a
// breadcrumb `text` the client sent: the entries into `entries`, and
// whether the trail was cut into `cut`. The kernel's status.
[[nodiscard]] HRESULT DecodePostedBreadcrumb(const JuxLib::CJuxTransaction& transaction,
                                             const JuxLib::CJuxValue& text,
                                             JuxLib::CJuxValueArray& entries, bool& cut);
