/*
 * Holds the host's component model as one JSON text built into the program. It declares the
 * component, the Credential class with its two attributes, a right on that class without subjects,
 * and the objects that the host addresses by id.
 */
#include "host/hostmodel.h"

namespace HostModel {

// The numbers must agree with the constants in the header: "JUX.1.3000.1.30" is MakeId(3000, 30),
// kProcessRequest, and the attribute type "JUX.1.1.1.38" is MakeId(1, 38), kObjectType. An address
// changed on one side only makes the constant name another object or none. The raw literal ends at
// the first closing parenthesis followed by a quote, so the JSON must not contain that pair.
const std::string_view kText = R"({
  "format": 1,
  "components": [
    {"address": "JUX.1.3000.1.1", "name": "OVTHOST", "version": "1.3000"}
  ],
  "attributes": [
    {"address": "JUX.1.3000.1.10", "name": "credentialuser", "kind": "object", "type": "JUX.1.1.1.38"},
    {"address": "JUX.1.3000.1.11", "name": "passwordhash", "kind": "string", "type": "JUX.1.1.1.11"}
  ],
  "classes": [
    {"address": "JUX.1.3000.1.20", "name": "Credential", "base": ["JUXSYSTEM@1.1:ComponentObject"],
     "attributes": ["OVTHOST:credentialuser", "OVTHOST:passwordhash"]}
  ],
  "rights": [
    {"address": "JUX.1.3000.1.21", "subjects": [], "targets": ["OVTHOST:Credential"],
     "rights": ["JUXSYSTEM@1.1:AccessRead", "JUXSYSTEM@1.1:AccessChange"]}
  ],
  "objects": [
    {"address": "JUX.1.3000.1.30", "class": "JUXSYSTEM@1.1:ComponentObject", "name": "ProcessRequest"},
    {"address": "JUX.1.3000.1.31", "class": "JUXSYSTEM@1.1:ComponentObject", "name": "ProcessPublicRequest"},
    {"address": "JUX.1.3000.1.32", "class": "JUXSYSTEM@1.1:ComponentObject", "name": "Configure"},
    {"address": "JUX.1.3000.1.33", "class": "JUXSYSTEM@1.1:ComponentObject", "name": "ServiceStarted"},
    {"address": "JUX.1.3000.1.34", "class": "JUXSYSTEM@1.1:ComponentObject", "name": "SetErrorApplication"},
    {"address": "JUX.1.3000.1.35", "class": "JUXSYSTEM@1.1:ComponentObject", "name": "CacheClear"},
    {"address": "JUX.1.3000.1.36", "class": "JUXSYSTEM@1.1:ComponentObject", "name": "PrepareDispatcher"},
    {"address": "JUX.1.3000.1.37", "class": "JUXSYSTEM@1.1:ComponentObject", "name": "PrepareTheme"},
    {"address": "JUX.1.3000.1.38", "class": "JUXSYSTEM@1.1:ComponentObject", "name": "PrepareClientLibrary"},
    {"address": "JUX.1.3000.1.39", "class": "JUXSYSTEM@1.1:ComponentObject", "name": "PrepareSymbol"},
    {"address": "JUX.1.3000.1.40", "class": "JUXSYSTEM@1.1:ComponentObject", "name": "web"}
  ]
})";

}  // namespace HostModel
