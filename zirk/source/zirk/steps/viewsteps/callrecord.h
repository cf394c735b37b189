// CallRecord: what a step or use case hands the view layer for one view
// call: the call kind of its engine state, its transaction, the object and
// application view to show, and the request adapter. The view calls build
// the view processing context over it (steps/flow/viewcalls.h). It holds its
// values and transaction counted and releases them at its end.
//
//   const CallRecord record = CallRecord::ForFrame(frame, view);
//   HRESULT hr = GenerateView(record, input);
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

class APPControl;
class EngineStack;
struct ViewResult;

// The caller's part of a view call: the run's state dictionary, which the
// context reads as its `values` (the "sys_" engine variables, the flags the
// steps leave for the page), the scope dictionary of the calling step, which
// is the context's `variables` and `scope` (zoom stack, list selections,
// "sys_refresh"), and the running step's index and overlay paths.
struct ViewCallInput {
  JuxLib::CJuxValue values;
  JuxLib::CJuxValue variables;
  JuxLib::CJuxValue index_path;
  JuxLib::CJuxValue overlay_path;
  // The posted view the page answers in place (its client command, the page
  // and item it addresses); null when none reaches the page.
  const ViewResult* posted = nullptr;
};

struct CallRecord {
  HRESULT call_kind = S_OK;
  JuxLib::CJuxTransaction transaction;
  JuxLib::CJuxObject object;
  APPControl* adapter = nullptr;
  JuxLib::CJuxObject view;
  // Set by the steps: the frame's chain of step objects.
  const void* data = nullptr;

  // The record of a step of `frame` that shows `view`: the frame's call
  // kind, transaction, object, request adapter and step-object chain.
  static CallRecord ForFrame(const EngineStack& frame, const JuxLib::CJuxObject& view);

  // The object the view shows: the record's, else the this-object of the
  // calling step's `scope` (an application called for an object carries it
  // there), so that the page, its controls and its menus see that object.
  JuxLib::CJuxValue ContextObject(const JuxLib::CJuxValue& scope) const;

  // Processes the posted page of the view in place: the view's branch
  // target is written with `full_page` and `partial`, and `result` gets the
  // view's result. `query` is the caller's dictionary, whose "sys_query"
  // becomes the context's query text.
  [[nodiscard]] HRESULT ProcessViewPage(const ViewCallInput& input, const JuxLib::CJuxValue& query,
                                        bool full_page, bool partial,
                                        JuxLib::CJuxValue& result) const;
  // The values of the view's entry list, in list order, as a value list that
  // replaces `values`. So far the view's branch definitions
  // (JUX.1.1001.1.32413).
  [[nodiscard]] HRESULT CollectViewValues(const ViewCallInput& input,
                                          JuxLib::CJuxValue& values) const;
};
