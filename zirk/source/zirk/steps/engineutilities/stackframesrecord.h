// One engine-stack frame as the stack-frames use case lists it: a kernel
// aggregate of type JUX.1.1001.1.439089 with one attribute for each value
// the frame holds.
#pragma once

#include "h/juxvalue.h"

// What a frame holds, each blank when it holds none.
struct StackFrameRecord {
  JuxLib::CJuxValue application;  // JUX.1.1001.1.439090, the running application
  JuxLib::CJuxValue step;         // JUX.1.1001.1.439091, the running step object
  JuxLib::CJuxValue steps;        // JUX.1.1001.1.439092, the chain of step entries
  JuxLib::CJuxValue index_path;   // JUX.1.1001.1.439093, as its text
  JuxLib::CJuxValue path_depth;   // JUX.1.1001.1.439094
  JuxLib::CJuxValue view;         // JUX.1.1001.1.439095, the application view step
  JuxLib::CJuxValue object;       // JUX.1.1001.1.439096, the frame's object
};

// The record's aggregate; a blank value leaves its attribute unset.
JuxLib::CJuxAggregate GetStackFramesRecord(const StackFrameRecord& record);
