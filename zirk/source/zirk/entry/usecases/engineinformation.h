// The engine information: a kernel dictionary that describes the request
// running on the calling thread, for applications and diagnostics that
// adapt to it. Every entry is a one-element list, written in this order:
//   "op"                   the request entry's operation letter, when set
//   "dispatcher"           the request's dispatcher object, when set
//   "application"          the running object, when it is an application
//   "topappview"           the view of the outermost frame that shows one
//                          (blank when none does)
//   "topappviewisexplore"  whether that view has an explore branch
//   "servertype"           the engine state's server type ("IIS")
//   "serverplatform"       the operating system's name
//   "fxflags"              the state dictionary's "fx" as an integer
//   "replicationdir"       the host's REPLICATIONDIRECTORY (200 characters
//                          at most)
//   "isportlet"            the request's "pt" flag
//   "isplugininst"         the query argument "pv" is not empty
//   "isovtclientcall"      the query argument "cc" is the number 1
//   "isdotrigger"          the posted "p1" is 5010
//   "isdodefault"          the posted "p1" is 5002 or 5020
//   "branchid", "branchindex", "branchexpr"   the posted "p1", "p2", "p3"
//   "buildtype"            "BUILD_RELEASE"
// The entries from "dispatcher" to "branchexpr" need an engine state on the
// thread whose request has a host channel; without the branch arguments
// the last five of them are false and empty.
#pragma once

#include "com/hresult.h"
#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

class EngineState;

// Writes the engine-state entries of `state` into `dictionary`; the first
// failing write stops the rest and is the result. A request without a host
// channel answers E_NOINTERFACE and writes nothing.
[[nodiscard]] HRESULT FillEngineInformation(EngineState& state, JuxLib::CJuxDictionary& dictionary,
                                            bool without_branch);

// Parameter 2 (boolean, blank is false): leave out the branch arguments.
// Parameter 1 receives the dictionary (JUX.1.1.1.5438); its result is the
// use case's.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetZIRKInformation(JuxLib::CJuxObject* object,
                                                       JuxLib::CJuxTransaction* transaction,
                                                       JuxLib::CJuxMethod* method);
