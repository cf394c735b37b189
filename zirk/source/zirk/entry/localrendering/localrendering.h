// The local rendering use cases: the engine renders without a request from
// the web server. Each call builds a request object of its own, gives it the
// request data of its parameters, runs an application (or the value-view
// writer) and answers the text of the response. Every call starts the
// kernel runtime on its thread and answers an HRESULT; E_POINTER without a
// transaction or method, E_OUTOFMEMORY when no request object can be made.
//
//   OVTZIRKGetHTML            1 in: request ("path?query", all of it the path
//                             without "?"); 3 in: engine-state argument text
//                             (not read: the engine state has none); 4, 5
//                             in: start and end marker; 2 out: the HTML of
//                             the application "ax" (a page request named
//                             "GetHTML"), after the start marker and before
//                             the end marker when they occur; blank when
//                             empty. "cs" names a theme, "fx" the page's fx.
//   OVTZIRKProcessLocal       1 in: application; 2 in: query; 3 in: body
//                             stream (an interface answering
//                             ISequentialStream); 5 in: content type of the
//                             body; 4 out: the path of the response file.
//                             The page ("Canvas", kernel thread flags 0x30
//                             added while it runs) goes to a new file
//                             "zirk-XXXXXX.htm" of the temporary resource
//                             directory, owner only, which the caller owns;
//                             it is removed when the run fails or writes
//                             nothing (then parameter 4 stays unset).
//   OVTZIRKGetValueView       1 in: value-view application (unset: the
//                             default dispatcher); 2, 3 in: objects; 4, 5
//                             in: texts; 6 in: values; 7 out: a content
//                             holding the value view of parameter 2, taken
//                             over from a new file "zirkvg-XXXXXX.htm" of the
//                             temporary resource directory as last prepared.
//   OVTZIRKTransformToXml     1 in: object; 2 in: form object (its
//                             reference is passed); 3 out: the response of
//                             the transformation application (request kind
//                             4, the engine's transaction variable 14 true
//                             while it runs, cleared after).
//   OVTZIRKGetFeededListData  1 in: encoded request (empty: 2 is blank and
//                             nothing runs); 2 out: the encoded answer. The
//                             request is decoded by the kernel
//                             (JUX.1.1001.1.145736) into "keys", "objectkey"
//                             and "attrdefkey", the feeded-list application
//                             runs (request kind 2) and its response goes
//                             back encoded (JUX.1.1001.1.145737) as
//                             "response".
//
// The last two run the application on an engine stack of their own, with
// the engine's transaction variable 11 (else the default dispatcher) as the
// request's dispatcher, and answer the alternative response when it holds
// text, else the response.
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"

OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetHTML(JuxLib::CJuxObject* object,
                                            JuxLib::CJuxTransaction* transaction,
                                            JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKProcessLocal(JuxLib::CJuxObject* object,
                                                 JuxLib::CJuxTransaction* transaction,
                                                 JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetValueView(JuxLib::CJuxObject* object,
                                                 JuxLib::CJuxTransaction* transaction,
                                                 JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKTransformToXml(JuxLib::CJuxObject* object,
                                                   JuxLib::CJuxTransaction* transaction,
                                                   JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetFeededListData(JuxLib::CJuxObject* object,
                                                      JuxLib::CJuxTransaction* transaction,
                                                      JuxLib::CJuxMethod* method);
