/*
 * Answers a method call with the text to show for a role group, read within the caller's
 * transaction.
 */
#include "envshared/kernelcalls.h"
#include "envshared/kernelvalues.h"
#include "h/juxrefs.h"
#include "juxlib/method.h"
#include "roles/roleusecases.h"

OVT_DRELL_USE_CASE(OVTDRELLGetUserRoleGroupName) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  const auto group =
      JuxLib::CJuxObject::FromValue(JuxLib::GetParameterValue(*method, 1, *JuxRef_Object()));
  JuxLib::CJuxValue name;
  // Without a group `name` stays blank and is still written, so the out parameter is set either
  // way.
  if (EnvShared::IsPresent(group)) {
    name = group.GetAttributeValue(*transaction, *JuxRef_groupdisplayname());
    if (!EnvShared::IsPresent(name)) name = group.GetName(*transaction);
  }
  return EnvShared::WriteSingleParameter(*method, 2, *JuxRef_String(), name);
}
