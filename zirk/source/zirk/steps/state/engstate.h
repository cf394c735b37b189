// EngineState: one run of an application inside one request. The request
// entry and the use cases build one on their own stack; while it lives it
// is the top of the thread's stack of engine states (state/enginestatecache.h),
// so that code deep inside the run finds the running request.
#pragma once

#include "appstate/clientstateparts.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "request/appcontrol.h"
#include "steps/stack/engstack.h"
#include "wytgui/version.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class EngineState : public EngineContext {
 public:
  // With the index path and state dictionary to resume from; an unset state
  // dictionary is replaced by a new empty one.
  EngineState(HRESULT call_kind, const JuxLib::CJuxTransaction& transaction,
              const JuxLib::CJuxValue& call_value, const JuxLib::CJuxObject& application,
              const JuxLib::CJuxValue& index_path, const JuxLib::CJuxValue& state_dictionary);
  // For the request entry: an empty index path and a blank state dictionary
  // (the state restore fills them), with the server's type text ("IIS") and
  // argument.
  EngineState(HRESULT call_kind, const JuxLib::CJuxTransaction& transaction,
              const JuxLib::CJuxValue& call_value, const JuxLib::CJuxObject& application,
              const char* server_type, std::int32_t server_argument);
  // Leaves the thread's stack; states nest strictly.
  ~EngineState();
  EngineState(const EngineState&) = delete;
  EngineState& operator=(const EngineState&) = delete;

  [[nodiscard]] HRESULT GetCallKind() const { return call_kind_; }
  // The request object as a kernel interface value (tag 10).
  const JuxLib::CJuxValue& GetCallValue() const { return call_value_; }
  // Another request object for the rest of the run; the adapter stays bound
  // to the one it was bound to.
  void SetCallValue(const JuxLib::CJuxValue& call_value) { call_value_ = call_value; }
  const JuxLib::CJuxTransaction& GetTransaction() const { return transaction_; }
  const JuxLib::CJuxObject& GetApplication() const { return application_; }
  const JuxLib::CJuxValue& GetIndexPath() const { return index_path_; }
  const JuxLib::CJuxValue& GetStateDictionary() const { return state_dictionary_; }
  APPControl& GetAppControl() { return app_control_; }
  const std::string& GetServerType() const { return server_type_; }
  std::int32_t GetServerArgument() const { return server_argument_; }
  // The state that was the thread's newest before this one.
  EngineState* GetPrevious() const { return previous_; }
  // The innermost frame of the run; null while none runs.
  EngineStack* GetTopFrame() const { return top_frame_; }

  // The page request's run of the application: restore the request state,
  // check the client and the rights, run the application on a root frame and
  // end it; on failure roll back and answer with the error application or
  // the fatal-error page. `object` and `dictionary` go to the state restore
  // unchanged. (steps/state/engstate.cpp)
  [[nodiscard]] HRESULT ProcessRequest(const JuxLib::CJuxValue& object,
                                       const JuxLib::CJuxValue& dictionary);
  // Whether ProcessRequest ended the application (its root frame stopped)
  // rather than leaving it to wait for the user.
  bool Ended() const { return ended_; }
  // Brings the state back to where the previous request left the running
  // application: `*new_start` is true when no step path came back.
  // (steps/state/requeststaterestore.cpp)
  [[nodiscard]] HRESULT RestoreRequestState(const JuxLib::CJuxValue& object,
                                            const JuxLib::CJuxValue& dictionary, bool* new_start);
  // Turns the request's step trace on when the state dictionary's
  // "sys_trace" is true. S_OK always. (steps/state/requeststaterestore.cpp)
  [[nodiscard]] HRESULT ApplyTraceSetting();
  // Checks the requirement text ("sys_swcreq": "name:value,...") the client
  // sent with its state: "cd" against `client_debug`, any other name a
  // component whose version code must equal the value. (steps/state/engstate.cpp)
  [[nodiscard]] static HRESULT SetupState(const JuxLib::CJuxTransaction& transaction,
                                          std::string_view requirement, bool client_debug);

  // The start applications admit only user agents that match the configured
  // pattern (JUX.1.1001.1.156122): the error JUX.1.1001.1.91484 with the user
  // agent for one that does not; S_OK without a pattern or a user agent,
  // and for a pattern that does not compile, which is traced.
  // (steps/engstatecheck.cpp)
  [[nodiscard]] HRESULT CheckUserAgentPattern();
  // The client's server version against the engine's own, the build number
  // aside: S_OK when they agree or the client sent 0.0.0.0, else the traced
  // error JUX.1.1001.1.116745.
  [[nodiscard]] static HRESULT SetupState(const WytGuiBase::Version& version);

  // Records a user-interface entry to follow a commit on the request control
  // (its preferred control when there is one; nothing without a control):
  // the entry of `first` and `second` takes `third`, or one is appended. The
  // control also keeps the length of the state's index path. S_OK always.
  // (steps/scopes/postcommitui.cpp)
  [[nodiscard]] HRESULT SetPostCommitUIParameters(const JuxLib::CJuxValue& first,
                                                  const JuxLib::CJuxValue& second,
                                                  const JuxLib::CJuxValue& third);
  // The third value of the request's entry of `first` and `second`; when
  // there is none, `first` and `second` become blank and so does `third`.
  // (steps/scopes/postcommitui.cpp)
  void FindUIParameters(JuxLib::CJuxValue& first, JuxLib::CJuxValue& second,
                        JuxLib::CJuxValue& third);

 private:
  EngineState(HRESULT call_kind, const JuxLib::CJuxTransaction& transaction,
              const JuxLib::CJuxValue& call_value, const JuxLib::CJuxObject& application);

  // The checks and settings before the run: the user agent of a start
  // application, the run rights, the start action of a new start, the
  // "evalexpr" request values, the call context of a new start and the
  // request's switches.
  [[nodiscard]] HRESULT Prepare(bool new_start, const JuxLib::CJuxValue& dispatcher);
  // ProcessRequest's road before the continued states are settled.
  [[nodiscard]] HRESULT RunRequest(const JuxLib::CJuxValue& object,
                                   const JuxLib::CJuxValue& dictionary);
  // The failure road: the transaction is rolled back, and the failure is
  // answered by the error application or the fatal-error page unless it is
  // a setup error the client answers by reloading.
  [[nodiscard]] HRESULT FailRequest(HRESULT failure);

  const HRESULT call_kind_;
  JuxLib::CJuxValue call_value_;
  const JuxLib::CJuxTransaction transaction_;
  const JuxLib::CJuxObject application_;
  JuxLib::CJuxValue index_path_;
  JuxLib::CJuxValue state_dictionary_;
  // The state-service entries of the page this request continues: taken at
  // its restore, settled once it has answered or ended the run, given back
  // when it fails.
  ContinuedStates continued_states_;
  APPControl app_control_;
  EngineStack* top_frame_ = nullptr;
  std::string server_type_;
  std::int32_t server_argument_ = 0;
  EngineState* const previous_;
  bool ended_ = false;
};
