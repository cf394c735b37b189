// The parameters a called application (or branch) declares, against which
// BindStepArguments (stepargumentbinding.h) binds what the caller passes.
// Each declaration is an aggregate: the name (JUX.1.1.1.213, a string), the
// definition (JUX.1.1.1.214, a type or attribute definition) and the mode
// (JUX.1.1.1.215; modes 1 and 3 take input values).
//
//   ParameterDeclarations declarations;
//   declarations.LoadForApplication(application, frame, true);
//   BindStepArguments(transaction, caller, variables, declarations, ...);
//
// A record is loaded once; later loads do nothing.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>

class EngineStack;

class ParameterDeclarations {
 public:
  // The status until a load: 1, not loaded.
  static constexpr HRESULT kNotLoaded = 1;

  ParameterDeclarations();
  ParameterDeclarations(const ParameterDeclarations&) = delete;
  ParameterDeclarations& operator=(const ParameterDeclarations&) = delete;

  // The declarations of `application` (JUX.1.1001.1.32424; when it has none,
  // those of the application its JUX.1.1001.1.32516 refers to). With
  // `withDefinitions` the own declarations are counted and the appended
  // definitions (JUX.1.1001.1.156139) follow them, with mode 1.
  void LoadForApplication(const JuxLib::CJuxObject& application, const EngineStack& frame,
                          bool with_definitions);
  // The same for a branch aggregate. A branch without declarations takes
  // those of the application the frame runs, every one with mode 1; with
  // `withDefinitions` the application's appended definitions follow, with
  // mode 3.
  void LoadForBranch(const JuxLib::CJuxAggregate& branch, const EngineStack& frame,
                     bool with_definitions);
  // Appends one declaration per element of the object's JUX.1.1001.1.156139,
  // copying its name, definition, flag and object and setting `mode`; the
  // first failed edit leaves the declarations as they were and is the answer.
  [[nodiscard]] HRESULT AppendDefinitions(const JuxLib::CJuxObject& object,
                                          const EngineStack& frame, std::int64_t mode);

  // 0 once the declarations loaded, else the failure of reading them
  // (OLE_E_BLANK when there were none to read) or of adding the appended
  // definitions; kNotLoaded before.
  [[nodiscard]] HRESULT GetStatus() const { return status_; }
  // The declaration aggregates as a list.
  const JuxLib::CJuxValue& GetDeclarations() const { return declarations_; }
  // The elements of the declarations (0 for none, 1 for a single value).
  std::uint32_t GetDeclaredCount() const { return declarations_.GetValueCount(); }
  // The declarations the object itself declared, before appended ones;
  // counted only by a load with definitions.
  std::uint32_t GetOwnCount() const { return own_count_; }
  // Whether the object declared none, so that the caller's variables are
  // handed on whole.
  bool IsNoneDeclared() const { return none_declared_; }
  // Whether a branch's declarations loaded.
  bool IsLoaded() const { return loaded_; }

 private:
  // The declarations of `holder` (an object or an aggregate), or of the
  // object its reference names when the list is empty.
  void ReadDeclarations(const JuxLib::CJuxValue& holder,
                        const JuxLib::CJuxTransaction& transaction);
  void CountOwn();

  HRESULT status_ = kNotLoaded;
  JuxLib::CJuxValue declarations_;
  bool loaded_ = false;
  std::uint32_t own_count_ = 0;
  bool none_declared_ = true;
};
