// The engine stack: one frame of the step interpreter per running step. A
// run begins with one frame; each nested step runs in a child frame that
// copies what the step shares with its parent (transaction, request,
// object, state dictionary) and takes its own place in the step path.
//
//   EngineStack root(&current, runtime, transaction, &control, object, path,
//                    stateDictionary);
//   EngineStack child(root, path, root.path_depth + 1, parameters, CJuxValue());
//
// Frames live on the machine stack and nest strictly; while a frame lives it
// is the current frame of its owner slot.
//
// So far: the frames, their bookkeeping and the sub-steps an expression
// application runs; the interpreter's dispatch of step kinds, the steps of
// an application and the view generation come with the step interpreter.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "request/maxstackdepth.h"

#include <cstdint>

class APPControl;
class CZIRKControl;

// Step modes: attach re-enters a running step path after a page went to the
// browser and came back; execute starts a step.
enum StepMode : std::int64_t {
  kStepAttach = 1,
  kStepExecute = 2,
};

// How a step ends: detach (it waits for the user), stop, return, to next.
enum LeaveCode : std::int64_t {
  kLeaveDetach = 1,
  kLeaveStop = 2,
  kLeaveReturn = 3,
  kLeaveToNext = 4,
};

// Sets entry `depth` of the integer list `indexPath` to `index`: a longer
// path is first cut behind it, a path of exactly `depth` entries grows by
// it. A shorter path is inconsistent: the engine error "Cannot set
// inconsistenten index: count %ld pathdepth %ld index %ld".
HRESULT SetPathIndex(JuxLib::CJuxValue& index_path, std::uint32_t depth, std::int64_t index);

class EngineStack {
 public:
  // The first frame of a run, current in `*owner` (when given) while it
  // lives. `control` may be null (no request). The overlay path comes from
  // the entry "sys_overlaypath" of the state dictionary.
  EngineStack(EngineStack** owner, HRESULT runtime, const JuxLib::CJuxTransaction& transaction,
              APPControl* control, const JuxLib::CJuxObject& object,
              const JuxLib::CJuxValue& index_path, const JuxLib::CJuxValue& state_dictionary);
  // A child frame of `parent`: runtime, transaction, request, object, state
  // dictionary, overlay path and scope depth are the parent's; the index
  // path, path depth, parameter dictionary and frame value are the given
  // ones; everything else starts empty.
  EngineStack(EngineStack& parent, const JuxLib::CJuxValue& index_path, std::uint32_t path_depth,
              const JuxLib::CJuxValue& parameters, const JuxLib::CJuxValue& frame_value);
  // The frame that was current before becomes current again.
  ~EngineStack();
  EngineStack(const EngineStack&) = delete;
  EngineStack& operator=(const EngineStack&) = delete;

  EngineStack* GetParent() const { return parent_; }
  // The request's control; null without a request.
  CZIRKControl* GetControl() const;

  // The application this frame or its nearest parent records; blank when
  // none does.
  JuxLib::CJuxObject FindApplication() const;
  // The application or application view that this frame or its nearest
  // parent records; blank when none does.
  JuxLib::CJuxObject FindRecordedStep() const;

  // Adds the objects to delete of the transaction (engine variables 9 and
  // 7) to "sys_objectstodelete" of the state dictionary, each object once.
  HRESULT MergeObjectsToDelete();

  // Runs `application` as a step of this frame: a new application
  // dictionary gets the arguments (the positional `argumentText` «(a, b)»
  // or the dictionary `namedArguments`, else the caller's variables by
  // name), then the application runs in a frame of its own one scope
  // deeper. So far: an application runs its expression (an expression
  // application); its steps come with the interpreter.
  HRESULT ProcessApplicationStep(const JuxLib::CJuxObject& application, const char* argument_text,
                                 const JuxLib::CJuxValue& named_arguments,
                                 JuxLib::CJuxValue& leave_code);
  // Runs the view step `view`, keeping the expression state out of the
  // outer dictionary meanwhile. So far: in execute mode the page goes to
  // the browser (leave code detach); in attach mode the user's answer came
  // back: the objects to delete are merged and the step ends (to next).
  HRESULT ProcessApplicationView(const JuxLib::CJuxObject& view, JuxLib::CJuxValue& leave_code);
  // Runs a call-application step. With `stateDictionary` the object and
  // the application or action come from its "zirkexpr_zirkobject" and
  // "zirkexpr_zirkappact": an application runs as ProcessApplicationStep
  // with `arguments`, an action is called on the object. So far: step
  // texts are not read yet (E_NOTIMPL).
  HRESULT ProcessAppStep(const JuxLib::CJuxObject& call_object, const char* text,
                         const JuxLib::CJuxValue& arguments,
                         const JuxLib::CJuxValue& state_dictionary, JuxLib::CJuxValue& leave_code);

  // Runs the expression of an application, when it has one (its text
  // JUX.1.1001.1.439305, else its content JUX.1.1001.1.116539), as an
  // expression application of this frame; a text that does not parse ends
  // the run with its parse status.
  HRESULT ProcessApplication(const JuxLib::CJuxObject& application, JuxLib::CJuxValue& leave_code);

  // ---- The frame's values, read and written by the interpreter.
  HRESULT runtime = S_OK;
  JuxLib::CJuxTransaction transaction;
  APPControl* control = nullptr;
  JuxLib::CJuxObject object;
  // Integer list: the step's place in the application's steps.
  JuxLib::CJuxValue index_path;
  std::uint32_t path_depth = 0;
  std::uint32_t scope_depth = 0;
  // A StepMode.
  JuxLib::CJuxValue mode;
  JuxLib::CJuxValue frame_value;
  JuxLib::CJuxValue state_dictionary;
  // Travels with the application's saved state.
  JuxLib::CJuxValue step_dictionary;
  // The dictionary of the application the frame runs in.
  JuxLib::CJuxValue outer_dictionary;
  JuxLib::CJuxValue parameter_dictionary;
  // Integer list.
  JuxLib::CJuxValue overlay_path;
  JuxLib::CJuxObject application;
  JuxLib::CJuxObject application_view;
  // Set only while an expression application evaluates: the step use
  // cases that the expression calls read them.
  JuxLib::CJuxObject current_this_object;
  JuxLib::CJuxValue current_global_dictionary;

 private:
  EngineStack** const owner_;
  EngineStack* const parent_;
  EngineStack* const previous_;
};
