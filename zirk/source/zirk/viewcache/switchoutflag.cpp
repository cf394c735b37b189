/*
 * Reads the mark before it clears the entry, so a failed clear does not change the answer
 * returned.
 */
#include "viewcache/switchoutflag.h"

#include "h/droppedresult.h"

bool TakeSwitchOutFlag(const JuxLib::CJuxValue& state) {
  JuxLib::CJuxDictionary variables = JuxLib::CJuxDictionary::FromValue(state);
  const bool set = variables.GetEntryValue("sys_isswitchout", 0).ToBoolean();
  if (set) DropResult("clearing the switch-out flag", variables.ClearEntry("sys_isswitchout"));
  return set;
}
