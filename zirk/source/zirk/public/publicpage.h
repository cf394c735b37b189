// The page of a shared object (PublicUI's Write). Least form: the frame
// with the object's name as caption and breadcrumb, then the shell; the
// object's information, its children and its buttons come with the page
// writer. Telemetry event 501 ("PublicUI::Write") spans it.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

struct PublicUI;

[[nodiscard]] HRESULT WritePublicObjectPage(PublicUI& page, const JuxLib::CJuxObject& object,
                                            WytGuiBase::AnsiStr* out);
