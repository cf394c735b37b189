// Which version of an object a view shows: under time travel the version
// at the request's date, otherwise the one the user chose for the list
// (h/objectversions.h holds the kernel side).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

struct ViewProcessContext;

// The request's time-travel date and flag, read through the context's
// request adapter; blank and false without a request.
struct TimeTravel {
  JuxLib::CJuxValue date;
  bool travelling = false;
};
TimeTravel GetTimeTravel(const ViewProcessContext& context);

// Under time travel the context object becomes its version at the
// request's date (GetObjectVersion). S_OK.
[[nodiscard]] HRESULT TimeTravelContextObject(ViewProcessContext& context);

// Replaces the objects of `list` by the versions to show. Travelling with a
// date: each element's version at that date, whatever the user chose.
// Otherwise the user's choice for the list `key` of the context object's
// view (`selection`, read from the user settings when not set yet and kept
// there for the caller), applied by ReadVersionSelection to the objects of
// `restrict_to` (all when empty). S_OK.
[[nodiscard]] HRESULT ResolveObjectVersions(ViewProcessContext& context, const char* key,
                                            JuxLib::CJuxValueArray& list,
                                            const JuxLib::CJuxValue& restrict_to,
                                            JuxLib::CJuxValue& selection);

// user_settings["versions"][address of `object`][`key`] into `selection`,
// each step a dictionary; a missing step leaves `selection` as it was. S_OK.
[[nodiscard]] HRESULT ReadVersionSettings(const JuxLib::CJuxValue& user_settings,
                                          const JuxLib::CJuxValue& object, const char* key,
                                          JuxLib::CJuxValue& selection);
