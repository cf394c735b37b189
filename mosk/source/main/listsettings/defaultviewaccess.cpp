#include "listsettings/defaultviewaccess.h"

#include "envshared/kernelvalues.h"
#include "h/juxrefs.h"

namespace MoskListSettings {

bool MayWriteDefaultView(const JuxLib::CJuxTransaction& transaction,
                         const JuxLib::CJuxObject& holder, const JuxLib::CJuxObject& attribute) {
  if (!JuxLib::HasValue(holder)) return false;
  if (!EnvShared::IsTrue(holder.CheckAccess(transaction, *JuxRef_AccessRead()))) return false;
  return holder.CheckSetAccess(transaction, attribute);
}

}  // namespace MoskListSettings
