#include "appstate/statesettingsreader.h"

#include "h/juxrefs.h"
#include "input/configreader.h"

void GetStateServiceSettings(CZIRKControl*, const JuxLib::CJuxTransaction& transaction,
                             StateServiceSettings& settings) {
  settings = StateServiceSettings();
  JuxLib::CJuxValue value;
  ReadConfigValue(transaction, *JuxRef_DefaultWebConfiguration(), *JuxRef_stateservice(), value);
  const JuxLib::CJuxObject service = JuxLib::CJuxObject::FromValue(value.Scalar());
  if (!JuxLib::HasValue(service)) return;
  settings.address =
      JuxLib::CJuxString::GetChars(service.GetAttribute(transaction, *JuxRef_stateserviceaddress()));
  settings.use = !settings.address.empty();
  if (!settings.use) return;
  settings.view_validity = service.GetAttribute(transaction, *JuxRef_statevalidity());
  settings.transaction_validity = service.GetAttribute(transaction, *JuxRef_txvalidity());
}
