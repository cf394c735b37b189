// The recording controls: a COM library for tests (libovtrecordingcontrols.so)
// whose one control class answers every control interface of the controls
// contract (h/contract/controlcontract.h) and records each call it gets. The library
// serves that class under the ProgIDs and class ids of the container
// controls and of the base control (kRecordingClasses), so that the engine
// creates it wherever it would create one of those.
//
// The record. Every call of a contract operation (not QueryInterface,
// AddRef or Release) appends one RecordedCall to a record of the process:
// the ProgID the control was created for, the serial number of the control
// object (from 1, in creation order), the operation's bare name
// ("EnterDocument"), its input arguments as texts and the HRESULT it
// answered. The arguments read:
//   numbers and flags    decimal ("-1", "0")
//   texts                as they are; a null text as ""
//   values               the kernel's text of a scalar (an object: its
//                        address); a list "[a,b]"; a dictionary "{k=v,...}"
//                        with each entry's values as a list; no value
//                        "(null)"
//   the comparers' transaction, reserved words and out arguments are left
//   out; SetSite records "site" or "(null)".
// The comparers order their values by these texts.
//
// The knobs, one text for the process: rules separated by ";", each of
// words separated by blanks. "*" as a ProgID means every control.
//   write                          writing mode (below)
//   write xml                      writing mode, the document serialised
//                                  as XML
//   read                           IEditValue::ReadValue reads the posted
//                                  text into a value of the kind it holds
//                                  (generation/testdata/recordingread.h);
//                                  a success a fail rule gives (1: nothing
//                                  changed) is answered after the read;
//                                  IEditQuery::ReadQuery answers
//                                  "$ = " and the posted text quoted
//                                  (nothing for an empty text)
//   unrecorded                     calls are not added to the record; they
//                                  still answer as the knobs say and are
//                                  still written in writing mode
//   fail <ProgID> <Operation> <HRESULT>
//                                  that operation answers the HRESULT
//                                  (decimal or "0x..."); the call is still
//                                  recorded, with that result
//   refuse <ProgID> <Interface>    QueryInterface refuses the interface
//                                  ("IInplaceWriter"), E_NOINTERFACE
//   layout <ProgID> <word>         ILayout::GetLayout answers the word
//                                  (decimal or "0x..."); 0 without one
//   default <ProgID> <address>    IDoDefault::DoDefault names the
//                                  object of that address as the
//                                  application to start; without one it
//                                  names none
//   look <ProgID> <component> <base name>
//                                  ITemplate::GetTemplateLook answers the
//                                  object of that address and the base name
//                                  ("-" leaves one unset: S_FALSE); without
//                                  a look it answers S_FALSE
// The library reads the knobs from the environment variable
// OVT_RECORDING_CONTROLS when it is loaded; OvtRecordingSetKnobs replaces
// them. A knob acts on the calls that follow it, on every control alive.
// A rule it cannot read is ignored.
//
// Writing mode. Each recorded call made while an element is open on the
// site's element stack (IElementStackService through the site's
// IServiceProvider) is written there as one Call element of the recording
// schema (prefix "rec"): attributes control and op, and one Arg child per
// argument. EnterDocument first clears the stack and opens the root Page of
// the page schema (ControlContainerEnter: ControlContainer), then writes its
// own Call. LeaveDocument writes its Call, closes what is open down to the
// root, sets the state texts S1 to S5 of its arguments on it as state1 to
// state5 (a non-empty S5 in place of state3 and state4), closes it and
// serialises the tree as JSON into the site's string buffer, as the page
// control does. ControlContainerLeave does the same, except that the state
// texts come from the site's ICustomizeService::FixState when its save
// switch is set (only state1 and state2 with the abort switch). A failed
// leave writes nothing. The document reads:
//   {"p$state1":"...","rec$call":[{"rec$control":"RIDUZI.XMLPage",
//    "rec$op":"EnterDocument","rec$arg":["1","0",...]},...]}
#pragma once

#include "com/guid.h"
#include "com/hresult.h"

#include <cstdint>
#include <string>
#include <vector>

struct RecordingClass {
  CLSID clsid;
  const char* prog_id;
  const char* versioned_prog_id;
};

inline constexpr RecordingClass kRecordingClasses[] = {
    {MakeGuid("9E20EDAE-F978-4EEF-B6D4-B2B8D25E6D9C"), "RIDUZI.XMLPage", "RIDUZI.XMLPage.1"},
    {MakeGuid("8B557AA8-4A4A-4FE0-B45F-DE0A41019B3E"), "RIDUZI.XMLFlatView",
     "RIDUZI.XMLFlatView.1"},
    {MakeGuid("5C616454-ECB8-4EE6-B96D-B9E9A8D8F6EA"), "RIDUZI.XMLInplace", "RIDUZI.XMLInplace.1"},
    {MakeGuid("A344EA49-7536-47BA-8BAA-50237DCB9BD3"), "RIDUZI.XMLTask", "RIDUZI.XMLTask.1"},
    {MakeGuid("4472ACDD-4656-4E8A-84BF-4E796D1A8E6B"), "RIDUZI.XMLXPortal", "RIDUZI.XMLXPortal.1"},
    {MakeGuid("93BC781F-94CB-394C-AC2C-9645738737C7"), "RIDUZI.XMLStackDashboard",
     "RIDUZI.XMLStackDashboard.1"},
    {MakeGuid("761AFB78-256D-44A0-B1E9-406C17257F39"), "RIDUZI.XMLBaseList",
     "RIDUZI.XMLBaseList.1"},
    {MakeGuid("968E6714-27CB-4A5B-B053-8B5CD20E34F0"), "RIDUZI.XMLListView",
     "RIDUZI.XMLListView.1"},
    {MakeGuid("3CACC869-1381-4AE6-B8A2-8E147CAE1636"), "RIDUZI.XMLMenubar", "RIDUZI.XMLMenubar.1"},
    {MakeGuid("CEBDF668-3D2A-428B-89E3-93C7012E493F"), "RIDUZI.XMLBase", "RIDUZI.XMLBase.1"},
};

inline constexpr char kRecordingControlsLibrary[] = "libovtrecordingcontrols.so";
inline constexpr char kRecordingKnobsVariable[] = "OVT_RECORDING_CONTROLS";

struct RecordedCall {
  std::string control;  // the ProgID
  std::uint32_t serial = 0;
  std::string operation;
  std::vector<std::string> arguments;
  HRESULT result = S_OK;
};

// The library's exports, for dlsym.
using RecordedCallVisitor = void (*)(void* context, const char* control, std::uint32_t serial,
                                     const char* operation, const char* const* arguments,
                                     std::uint32_t count, HRESULT result);
// Calls `visit` for each recorded call, in order.
using OvtRecordingVisitFunc = void (*)(RecordedCallVisitor visit, void* context);
inline constexpr char kOvtRecordingVisit[] = "OvtRecordingVisit";
// Empties the record; serial numbers go on.
using OvtRecordingClearFunc = void (*)();
inline constexpr char kOvtRecordingClear[] = "OvtRecordingClear";
// Replaces the knobs; null or "" for none.
using OvtRecordingSetKnobsFunc = void (*)(const char* knobs);
inline constexpr char kOvtRecordingSetKnobs[] = "OvtRecordingSetKnobs";
