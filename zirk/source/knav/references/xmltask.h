// CXMLTask ("RIDUZI.XMLTask"): the task pane of a view. Each task definition
// of the view (a kernel aggregate) names task objects (ResolveTaskObjects,
// h/taskmenu.h); the engine's menu use case answers each task object's menu
// ("[task:" argument text), and the pane writes it as a group of tasks:
//
//   <DocTasks mode="3">
//     <Header>Tasks</Header>
//     <TaskPane key="JUX..." smartapptype="0" caption="Article tasks"
//               parent="JUX..." object="JUX..." view="JUX..." collapsed="true">
//       <MenuEntry ...><ActivityList><Activity address="..." count="3"/></ActivityList></MenuEntry>
//     </TaskPane>
//     <TaskPane key="JUX..." smartapptype="2"/>        (the widget pane)
//   </DocTasks>
//
// A group is a TaskPane when its menu object is of the class TaskGroup
// (JUX.1.1.1.8273); the task mode (JUX.1.1001.1.156277, of the first
// definition that sets it) decides its form: 1 and 2 without key and
// caption, entries without icons (1) or texts (2); 3 with key, caption and
// the collapsed state, entries without icons; any other both kept. Entries
// carry the bubble counts of the model's CPGetTaskBubbleCnt.
//
// The pane keeps, per user, which groups are collapsed: the client posts
// "sys_branchexpr" ending "1|<group key>|<0 or 1>", and the state lives in
// the user environment's settings (JUX.1.1001.1.32523) under "ox", a
// dictionary by group key of dictionaries with the boolean "collapsed".
#pragma once

#include "framework/controlclasses.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "h/taskmenu.h"

#include <string>

class CMenuCtx;

class CXMLTask : public CXMLTaskBase {
 public:
  // The longest collapse argument read; a longer one stores nothing.
  static constexpr std::size_t kMaxCollapseArgument = 4096;

  // Writes the pane: `tasks` the task definitions, `widget` the widget task
  // object or blank, `editable` whether the object may be changed,
  // `fallback_scope` to read the context variables from the fallback scope,
  // `view` the view, `headers` texts written as Header elements or null.
  // The first failure of a header, a menu request or a group, after which
  // nothing more is written (the failure of the reset: an empty pane).
  [[nodiscard]] HRESULT WriteTasks(const JuxLib::CJuxValue* tasks, const JuxLib::CJuxValue* widget,
                                   std::uint8_t editable, std::uint8_t fallback_scope,
                                   const JuxLib::CJuxValue* view,
                                   const JuxLib::CJuxValueArray* headers) override;
  // Stores the collapsed state of a group for the user: "sys_branchexpr"'s
  // argument "1|<key>|<state>" (parts after the third ignored; a state that
  // is no number or 0 opens the group). Any other argument stores nothing
  // and answers S_OK; a key that is no object address, or an argument
  // longer than kMaxCollapseArgument, E_INVALIDARG. Settings without an
  // "ox" dictionary store nothing (S_OK). The settings are written in a
  // transaction of their own, aborted on any failure, which is returned.
  [[nodiscard]] HRESULT HandleRequest(const JuxLib::CJuxDictionary* request,
                                      const JuxLib::CJuxValue* branch, std::uint8_t* flag) override;

  // What the groups of one WriteTasks share.
  struct GroupContext {
    TaskPaneObjects objects;
    JuxLib::CJuxValue view;
    std::string selection_text;
    std::int64_t mode = 0;
  };

  // Reads the user's collapsed states and whether keys are by application
  // view (its JUX.1.1001.1.91422 is 8).
  void LoadPaneSettings();
  // One menu answered for a task object; see the class comment.
  [[nodiscard]] HRESULT WriteTaskGroup(const JuxLib::CJuxDictionary& menu,
                                       const GroupContext& group, bool show_text, bool show_icon);
  // The entries of a group into the element open; the guided-tour mark
  // after them, also after a failure.
  [[nodiscard]] HRESULT WriteTaskEntries(CMenuCtx& writer, const JuxLib::CJuxValue& entries,
                                         const GroupContext& group, bool show_text, bool show_icon);
  // One entry that runs something ("actact"), with its bubble counts.
  [[nodiscard]] HRESULT WriteTaskEntry(CMenuCtx& writer, JuxLib::CJuxDictionary& entry,
                                       bool show_text, bool show_icon);
  // The widget pane of `widget`. Always S_OK.
  [[nodiscard]] HRESULT WriteWidgetPane(const JuxLib::CJuxObject& widget, bool uncollapsible,
                                        const GroupContext& group);
  // `collapsed` on the open element when the user collapsed the group of
  // `key`. S_OK.
  [[nodiscard]] HRESULT WriteCollapsedState(const std::string& key);
  // The key a group's state is stored under: `key`, after the application
  // view's address and "-" when keys are by application view.
  std::string FullGroupKey(const std::string& key);

 protected:
  ~CXMLTask() override = default;

 private:
  [[nodiscard]] HRESULT StoreCollapsedState(const std::string& key, bool collapsed);
};

// The activities the model's bubble-count method answers for a menu entry:
// "juxobj.OVTMOSKUI@1.1001:CPGetTaskBubbleCnt(<class>, <menu object>)"
// evaluated on `object`, the class and menu object handed to the one parse
// as variables. An empty list for an empty answer; the first
// value's aggregates for an aggregate answer; an error value for a text
// that does not parse, a failing evaluation or an answer of another type.
JuxLib::CJuxValue EvaluateTaskBubbleCount(const JuxLib::CJuxTransaction& transaction,
                                          const JuxLib::CJuxObject& object,
                                          const JuxLib::CJuxObject& class_object,
                                          const JuxLib::CJuxObject& menu_object);
