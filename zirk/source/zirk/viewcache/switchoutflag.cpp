#include "viewcache/switchoutflag.h"

bool TakeSwitchOutFlag(const JuxLib::CJuxValue& state) {
  JuxLib::CJuxDictionary variables = JuxLib::CJuxDictionary::FromValue(state);
  const bool set = variables.GetEntryValue("sys_isswitchout", 0).ToBoolean();
  if (set) variables.ClearEntry("sys_isswitchout");
  return set;
}
