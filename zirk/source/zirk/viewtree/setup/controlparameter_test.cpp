// Control parameters: collecting them for an item and reading them back
// through its control writer.
#include "viewtree/setup/controlparameter.h"

#include "viewtree/setup/controldefinition.h"
#include "viewtree/testing/propertymodel.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

using namespace PropertyModel;

// A null pointer is turned into an empty text because a std::string must not be built from null.
std::string TextOf(const CJuxValue& value) {
  const char* chars = JuxLib::CJuxString::GetChars(value);
  return chars != nullptr ? chars : "";
}

// Owns the parameters that the tests put into pointer lists. A deque is used because emplace_back
// leaves its existing elements where they are, so pointers taken from earlier Add calls stay
// valid.
class ControlParameterTest : public Fixture {
 protected:
  ControlParameter& Add(const char* name, const char* value,
                        std::initializer_list<CJuxValue> targets = {}) {
    ControlParameter& parameter = parameters_storage_.emplace_back();
    parameter.name = WytGuiBase::AnsiStr(name);
    parameter.value = Text(value);
    // Without targets nothing is loaded and target_count stays 0, which is what makes the
    // parameter match every item.
    if (targets.size() > 0) {
      EXPECT_EQ(LoadBranchTargets(parameter.targets, parameter.target_count,
                                  Property(20, nullptr, {}, targets)),
                S_OK);
    }
    return parameter;
  }
  std::deque<ControlParameter> parameters_storage_;
};

TEST_F(ControlParameterTest, CollectsTheParametersForTheItem) {
  WytGuiBase::LinkedList<ControlParameter*> parameters;
  parameters.Append(&Add("a", "every item"));
  parameters.Append(&Add("b", "other item", {Target({}, "other", nullptr)}));
  parameters.Append(&Add("c", "this item", {Target({}, "page_field", nullptr)}));
  // The item is known as "field" and "page_field". This target matches the first and that of "c"
  // the second, while "other" matches neither. That leaves the entries "a" and "c", with "a"
  // holding the later text.
  parameters.Append(&Add("a", "replaced", {Target({}, "field", nullptr)}));
  const JuxLib::CJuxDictionary collected =
      CollectControlParameters(parameters, Object(kFirst), "field", "page_field");
  EXPECT_EQ(collected.GetEntryCount(), 2u);
  EXPECT_EQ(TextOf(collected.GetEntry("a")), "replaced");
  EXPECT_EQ(TextOf(collected.GetEntry("c")), "this item");
}

TEST_F(ControlParameterTest, WriterOrFirstDefinitionForModeOne) {
  auto dictionary = [](const char* value) {
    JuxLib::CJuxDictionary d = JuxLib::CJuxDictionary::Create();
    d.SetEntryValue("BranchApps", Text(value));
    return d;
  };
  ControlDefinition other_mode;
  other_mode.options = List({JuxLib::CJuxInteger::FromInt64(2)});
  other_mode.parameters = dictionary("mode 2");
  ControlDefinition overridden;
  overridden.options = List({JuxLib::CJuxInteger::FromInt64(1)});
  // This definition also lists mode 1 and stands before mode_one, so the answer "mode 1" below
  // shows that a disabled definition is passed over.
  overridden.disabled = true;
  overridden.parameters = dictionary("overridden");
  ControlDefinition mode_one;
  mode_one.options = List({JuxLib::CJuxInteger::FromInt64(2), JuxLib::CJuxInteger::FromInt64(1)});
  mode_one.parameters = dictionary("mode 1");

  VCControlWriter writer;
  writer.definitions.Append(&other_mode);
  writer.definitions.Append(&overridden);
  writer.definitions.Append(&mode_one);
  writer.parameters = dictionary("own");
  // The writer already has a dictionary here, but without a ProgID it is not used.
  EXPECT_EQ(TextOf(GetControlParameter(writer, "BranchApps")), "mode 1") << "no ProgID";
  writer.control_id = WytGuiBase::AnsiStr("RIDUZI.Custom");
  EXPECT_EQ(TextOf(GetControlParameter(writer, "BranchApps")), "own");
  EXPECT_FALSE(JuxLib::HasValue(GetControlParameter(writer, "Other")));
  writer.parameters = CJuxValue();
  EXPECT_EQ(TextOf(GetControlParameter(writer, "BranchApps")), "mode 1") << "no own dictionary";
  // A default writer has neither a dictionary nor definitions, so the answer is a blank value.
  EXPECT_FALSE(JuxLib::HasValue(GetControlParameter(VCControlWriter(), "BranchApps")));
}

}  // namespace
