// Joined scripts of client libraries and of control classes. A client
// library is prepared into {root}/lib as {reference}.js, or, when it has
// language parts (JUX.1.1.1.4598), as one {reference}_{language code}.js
// per served language; its images and archives go to
// {root}/lib/{owner reference}/. A control class is prepared into its
// dispatcher's directory as {reference}.js (constants substituted) and,
// per served language, {reference}_{language code}.js holding the language's
// script; all its single files go to {target}/{owner reference}/.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/ovtexport.h"
#include "juxlib/transaction.h"
#include "resources/clientfiles/preparecontext.h"
#include "resources/startpage/stringscript.h"

#include <string>

[[nodiscard]] HRESULT PrepareClientLibrary(PrepareContext& context,
                                           const JuxLib::CJuxObject& library,
                                           const std::string& root);

// The class's file entries as the dispatcher sees them (EffectiveLookFileList).
[[nodiscard]] HRESULT PrepareControlClassScripts(PrepareContext& context,
                                                 const JuxLib::CJuxObject& control_class,
                                                 const JuxLib::CJuxObject& dispatcher,
                                                 const std::string& target,
                                                 const ClientConstants& constants);

// Called on a client library. 1 (in, string): the root directory;
// E_INVALIDARG when it is not a present string.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKPrepareClientLibrary(JuxLib::CJuxObject* object,
                                                         JuxLib::CJuxTransaction* transaction,
                                                         JuxLib::CJuxMethod* method);
