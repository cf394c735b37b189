// Copies of control containers: counted interfaces, texts and values are
// shared through their wrappers, so every copy takes its own references and
// every overwritten field releases the old ones.
#include "viewtree/setup/controldefinition.h"
#include "viewtree/vc.h"

VC::VC(const VC& source) : IControlContainer() { *this = source; }

VC& VC::operator=(const VC& source) {
  // Onto itself nothing changes: its children are not doubled.
  if (&source == this) return *this;
  state = source.state;
  multiple = source.multiple;
  data_layout_word = source.data_layout_word;
  control = source.control;
  page_element = source.page_element;
  do_default = source.do_default;
  layout = source.layout;
  data_layout = source.data_layout;
  template_itf = source.template_itf;
  template_branch = source.template_branch;
  template_object = source.template_object;
  template_path = source.template_path;
  template_component = source.template_component;
  template_base_name = source.template_base_name;
  // A copy is never made for a definition.
  definition = nullptr;
  has_definition = false;
  own_definition.reset();
  attribute = source.attribute;
  control_object = source.control_object;
  control_id = source.control_id;
  control_name = source.control_name;
  parameters = source.parameters;
  template_name = source.template_name;
  owner_tag = nullptr;
  word = source.word;
  // Behind the children the target has already.
  for (auto* node = source.children.GetHead(); node != nullptr; node = node->next) {
    VC* child = new VC(*node->element);
    if (child != nullptr && !children.Append(child)) delete child;
  }
  return *this;
}

namespace {

// What a control writer adds to its container: the definitions (shared, not
// owned) and the interfaces of the control's roles.
void CopyWriterFields(VCControlWriter& target, const VCControlWriter& source) {
  target.definitions.CopyFrom(source.definitions);
  target.control_values = source.control_values;
  target.control_ref = source.control_ref;
  target.view_value = source.view_value;
  target.view_query = source.view_query;
  target.edit_value = source.edit_value;
  target.edit_query = source.edit_query;
  target.view_group = source.view_group;
  target.view_value_read_only = source.view_value_read_only;
  target.compare_values = source.compare_values;
  target.compare_groups = source.compare_groups;
  target.control_request = source.control_request;
}

}  // namespace

VCControlWriter::VCControlWriter(const VCControlWriter& source) : VC(source) {
  CopyWriterFields(*this, source);
}

VCControlWriter& VCControlWriter::operator=(const VCControlWriter& source) {
  if (&source == this) return *this;
  VC::operator=(source);
  CopyWriterFields(*this, source);
  return *this;
}
