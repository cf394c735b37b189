// Task objects and task menus: the two steps between a task definition of a
// view (a kernel aggregate) and a group of the task pane. ResolveTaskObjects
// finds the task objects whose menus are shown and the object the tasks act
// on, and may set the pane's parent object and selection; BuildTaskMenu asks
// the engine's menu use case (the kernel's menu action on the current user)
// for one task object's menu with a "[task:" argument text:
//
//   "[task:JUX.1.2000.1.450][explore:1][create:0];JUX.1.2000.1.9;JUX.1.2000.1.8;;JUX.1.2000.1.7;;;0;0;64"
//
// The prefixes come in the order explore, create, search; the nine context
// fields are those of JoinKeyParts: 1 the selected objects' identifications
// joined by ",", 2 the parent's identification, 4 the view's address, 7 "0"
// when the pane is not editable, 8 the drop flags, 9 the flag number (1 the
// context flag, 2 the object flags, 4 search available, 8 creation
// available, always 64).
//
// The controls' task pane and the environment library's task targets
// (GetTaskTargets, GetTaskMenu) call these, one copy in both.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

#include <string>

// What a pane hands ResolveTaskObjects besides the definition.
struct TaskDefinitionContext {
  JuxLib::CJuxValue current;   // the control's current object
  JuxLib::CJuxValue app_view;  // the application view
  JuxLib::CJuxValue scope;     // the pane's scope dictionary
  JuxLib::CJuxValue version;   // the view item's version value, or blank
  bool use_version = false;    // the view item's version flag
};

// The pane's objects that ResolveTaskObjects may replace.
struct TaskPaneObjects {
  JuxLib::CJuxValue parent;
  JuxLib::CJuxValueArray selected;
};

// Appends the task objects of `definition` to `task_objects` (never
// cleared): its task objects expression (JUX.1.1001.1.156186) evaluated for
// the current object, else its task object (JUX.1.1001.1.116522). Its
// target expression (JUX.1.1001.1.116525) gives `target` when current
// object and parent are both set, else the parent (which becomes the only
// selected object when none is). With a version, the selection, target and
// parent become their versions. Without task objects, the target's command
// for the application view is the only one. A failing evaluation leaves its
// output as it was; the status is that of the task objects' evaluation.
[[nodiscard]] HRESULT ResolveTaskObjects(const JuxLib::CJuxTransaction& transaction,
                                         const JuxLib::CJuxValue& definition,
                                         const TaskDefinitionContext& context,
                                         JuxLib::CJuxValueArray& task_objects,
                                         TaskPaneObjects& pane, JuxLib::CJuxValue& target);

// The flag bits of the pane's control that decide a task text.
struct TaskMenuFlags {
  bool editable = false;
  bool explore = false;       // flag bit 56
  bool search = false;        // flag bit 21
  bool create = false;        // flag bit 17
  bool object_flags = false;  // flag bits 34 and 32 both
  bool context_flag = false;  // flag bit 31
};

// The "[task:" text of `task` for the pane's objects and `view`: the
// search and creation availabilities follow `flags` and editable, or, with
// parent and view both set, the kernel's available classes (kinds 3 and 1)
// for them. `selection_text` receives field 1.
[[nodiscard]] std::string TaskMenuText(const JuxLib::CJuxTransaction& transaction,
                                       const JuxLib::CJuxValue& task, const TaskPaneObjects& pane,
                                       const JuxLib::CJuxValue& view, const TaskMenuFlags& flags,
                                       const std::string& drop_flags, std::string* selection_text);

// Asks the menu use case for the menu of `task` (TaskMenuText) into `menu`.
// S_OK and nothing changed when `task` holds no value; else the call's
// status (`menu` stays as it was on failure).
[[nodiscard]] HRESULT BuildTaskMenu(const JuxLib::CJuxTransaction& transaction,
                                    const JuxLib::CJuxValue& task, const TaskPaneObjects& pane,
                                    const JuxLib::CJuxValue& view, const TaskMenuFlags& flags,
                                    const std::string& drop_flags, JuxLib::CJuxValue& menu,
                                    std::string& selection_text);

// `object` as its version for `version` (GetObjectVersion) when `version`
// holds a value; unchanged otherwise. S_OK.
[[nodiscard]] HRESULT VersionObjectIfGiven(const JuxLib::CJuxTransaction& transaction,
                                           const JuxLib::CJuxValue& version, bool use_version,
                                           JuxLib::CJuxValue& object);
