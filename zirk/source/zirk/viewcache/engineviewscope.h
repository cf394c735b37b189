// IEngineViewScope: what a view scope (the view manager, an application view
// or one of its items) answers for the control being written in it. The
// engine service object forwards the scope operations of its services here,
// the current view processing context first, the control's arguments after
// it unchanged.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>

struct ViewProcessContext;

struct IEngineViewScope {
  virtual HRESULT GetProperty(ViewProcessContext* context, std::int32_t id,
                              JuxLib::CJuxValue* value) = 0;
  virtual HRESULT GetPropertyFlag(ViewProcessContext* context, std::int32_t id,
                                  JuxLib::CJuxValue* value) = 0;
  virtual HRESULT WriteBranch(ViewProcessContext* context, const JuxLib::CJuxValue& caption,
                              std::int32_t reserved, const JuxLib::CJuxValue& verb,
                              const JuxLib::CJuxValue& target, const JuxLib::CJuxValue& first,
                              const JuxLib::CJuxValue& second, const JuxLib::CJuxValue& text,
                              const void* options, std::uint32_t flags) = 0;
  virtual HRESULT DetachControl(ViewProcessContext* context) = 0;
  virtual HRESULT GetVariable(ViewProcessContext* context, JuxLib::CJuxValue* value) = 0;
  virtual HRESULT SetVariable(ViewProcessContext* context, const JuxLib::CJuxValue& value) = 0;
  virtual HRESULT SetVariableWithHint(ViewProcessContext* context, const JuxLib::CJuxValue& value,
                                      std::uint8_t flag) = 0;
  virtual HRESULT GetState(ViewProcessContext* context, JuxLib::CJuxValue* state) = 0;
  virtual HRESULT GetFlags(ViewProcessContext* context, std::uint64_t* flags) = 0;
  virtual HRESULT GetValue(ViewProcessContext* context, JuxLib::CJuxValue* value) = 0;
  virtual HRESULT SetValue(ViewProcessContext* context, const JuxLib::CJuxValue& value) = 0;
  virtual HRESULT GetContextValue(ViewProcessContext* context, JuxLib::CJuxValue* value) = 0;
  virtual HRESULT GetAttributePath(ViewProcessContext* context, const JuxLib::CJuxValue& value,
                                   JuxLib::CJuxValue* path) = 0;
  virtual HRESULT GetVariables(ViewProcessContext* context, const JuxLib::CJuxValue& names,
                               JuxLib::CJuxValue* values, std::uint8_t flag) = 0;
  virtual HRESULT GetVariableValues(ViewProcessContext* context, const JuxLib::CJuxValue& names,
                                    JuxLib::CJuxValue* values) = 0;
  virtual HRESULT ValidateValue(ViewProcessContext* context, const JuxLib::CJuxValue& value,
                                std::int32_t number) = 0;
  virtual HRESULT SetSelection(ViewProcessContext* context, const JuxLib::CJuxValue& selection) = 0;
  virtual HRESULT SetSelectionColumn(ViewProcessContext* context, const JuxLib::CJuxValue& column,
                                     std::int32_t flag) = 0;

 protected:
  ~IEngineViewScope() = default;
};
