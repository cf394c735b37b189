/*
 * Overwrites a writer's attribute, ProgID, parameters and two values with those given, and leaves
 * its other fields, such as its definitions, as they were.
 */
#include "viewtree/setup/itemcontrolwriter.h"

void SetupItemControlWriter(VCControlWriter& writer, const JuxLib::CJuxObject& definition,
                            const WytGuiBase::AnsiStr& control_id,
                            const JuxLib::CJuxValue& parameters,
                            const std::array<JuxLib::CJuxValue, 2>& values) {
  writer.attribute = definition;
  writer.control_id = control_id;
  writer.parameters = parameters;
  writer.control_values = values;
}
