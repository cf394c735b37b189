// IEngineViewScope: what a view scope (the view manager, an application view
// or one of its items) answers for the control being written in it. The
// engine service object forwards the scope operations of its services here,
// the current view processing context first, the control's arguments after
// it unchanged. The slot order (0 GetProperty ... 17 SetSelection) is the
// contract with the callers; viewtree/tree/viewmanager.h implements it.
#pragma once

#include "com/hresult.h"
#include "com/unknown.h"
#include "h/juxvalue.h"

#include <cstdint>

namespace JuxLib {
class CJuxValueArray;
}
struct ViewProcessContext;

struct IEngineViewScope {
  // 0, 1: the property `id` of the scope as a text, and its flag.
  [[nodiscard]] virtual HRESULT GetProperty(ViewProcessContext* context, std::int32_t id,
                                            JuxLib::CJuxValue* value) = 0;
  [[nodiscard]] virtual HRESULT GetPropertyFlag(ViewProcessContext* context, std::int32_t id,
                                                JuxLib::CJuxValue* value) = 0;
  // 2: writes the template branches whose names match `pattern`; the six
  // arguments between pass unchanged to the branch writer; `mode` is a text
  // (null as empty).
  [[nodiscard]] virtual HRESULT WriteBranch(
      ViewProcessContext* context, const JuxLib::CJuxValue& pattern, std::int32_t argument1,
      const JuxLib::CJuxValue& argument2, const JuxLib::CJuxValue& argument3,
      const JuxLib::CJuxValue& argument4, const JuxLib::CJuxValue& argument5,
      const JuxLib::CJuxValue& argument6, const char* mode, std::uint32_t last) = 0;
  // 3: ends the open template branch.
  [[nodiscard]] virtual HRESULT DetachControl(ViewProcessContext* context) = 0;
  // 4 to 6: the scope's hint variable.
  [[nodiscard]] virtual HRESULT GetVariable(ViewProcessContext* context,
                                            JuxLib::CJuxValue* value) = 0;
  [[nodiscard]] virtual HRESULT SetVariable(ViewProcessContext* context,
                                            const JuxLib::CJuxValue& value) = 0;
  [[nodiscard]] virtual HRESULT SetVariableWithHint(ViewProcessContext* context,
                                                    const JuxLib::CJuxValue& value,
                                                    std::uint8_t store) = 0;
  // 7: the scope's state dictionary.
  [[nodiscard]] virtual HRESULT GetState(ViewProcessContext* context, JuxLib::CJuxValue* state) = 0;
  // 8: the 64-bit flag word the controls test.
  [[nodiscard]] virtual HRESULT GetFlags(ViewProcessContext* context, std::uint64_t* flags) = 0;
  // 9 to 11: the current value and the context value.
  [[nodiscard]] virtual HRESULT GetValue(ViewProcessContext* context, JuxLib::CJuxValue* value) = 0;
  [[nodiscard]] virtual HRESULT SetValue(ViewProcessContext* context,
                                         const JuxLib::CJuxValue& value) = 0;
  [[nodiscard]] virtual HRESULT GetContextValue(ViewProcessContext* context,
                                                JuxLib::CJuxValue* value) = 0;
  // 12: appends the attribute path (definitions and row indices) to both
  // lists.
  [[nodiscard]] virtual HRESULT GetAttributePath(ViewProcessContext* context,
                                                 JuxLib::CJuxValueArray* definitions,
                                                 JuxLib::CJuxValueArray* indices) = 0;
  // 13, 14: appends the posted fields' values and names; `use_first` takes
  // the first texts instead of the second.
  [[nodiscard]] virtual HRESULT GetVariables(ViewProcessContext* context,
                                             JuxLib::CJuxValueArray* values,
                                             JuxLib::CJuxValueArray* names,
                                             std::uint8_t use_first) = 0;
  [[nodiscard]] virtual HRESULT GetVariableValues(ViewProcessContext* context,
                                                  JuxLib::CJuxValueArray* values,
                                                  JuxLib::CJuxValueArray* names) = 0;
  // 15: checks a value for the scope; `skip` passes it unchecked.
  [[nodiscard]] virtual HRESULT ValidateValue(ViewProcessContext* context,
                                              const JuxLib::CJuxValue& value,
                                              std::int32_t skip) = 0;
  // 16, 17: the scope's selection; `clear_column` also forgets the
  // selected column.
  [[nodiscard]] virtual HRESULT GetSelection(ViewProcessContext* context,
                                             JuxLib::CJuxValue* selection) = 0;
  [[nodiscard]] virtual HRESULT SetSelection(ViewProcessContext* context,
                                             const JuxLib::CJuxValue& selection,
                                             std::int32_t clear_column) = 0;

 protected:
  ~IEngineViewScope() = default;
};

// The view and the context the thread's engine service object answers for.
struct EngineViewPair {
  IEngineViewScope* scope = nullptr;
  ViewProcessContext* context = nullptr;
};

// How code below the entry makes a pair current in the engine service
// object it reaches through its context (viewcache/viewpagescope.h).
struct IEngineViewBinding : IUnknown {
  static constexpr IID kIid = MakeGuid("5B0D8C47-2E61-4F3A-9C1E-7A4D2B9E6F13");
  // Sets `pair` and answers the pair it replaces.
  virtual EngineViewPair BindView(EngineViewPair pair) = 0;

 protected:
  ~IEngineViewBinding() = default;
};
