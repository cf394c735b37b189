/*
 * Reads a control parameter as a boolean, giving `fallback` when there are no combined parameters
 * or the option is blank.
 */
#include "values/booleanoption.h"

#include "framework/optionreaders.h"

bool GetBooleanOption(UICtx& context, const char* name, bool fallback) {
  if (context.GetCombinedParameters().GetEntryCount() == 0) return fallback;
  JuxLib::CJuxValue option;
  GetControlParameter(context, &option, WytGuiBase::AnsiStr(name));
  return JuxLib::HasValue(option) ? option.ToBoolean() : fallback;
}
