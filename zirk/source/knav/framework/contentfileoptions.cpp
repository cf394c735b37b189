#include "framework/contentfileoptions.h"

#include "framework/changeoption.h"
#include "framework/optionreaders.h"
#include "h/contract/engineservices.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/objectbooleanmethods.h"
#include "juxlib/valueconvert.h"

#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

constexpr std::uint64_t Bit(int n) { return std::uint64_t{1} << n; }

CJuxValue Option(UICtx& context, const char* name) {
  CJuxValue value;
  GetControlParameter(context, &value, AnsiStr(name));
  return value;
}
bool OptionOn(UICtx& context, const char* name) { return Option(context, name).ToBoolean(); }

// A label without its access-key marks.
std::string Label(const JuxLib::CJuxStringCache* label) {
  std::string text = label->GetChars();
  std::erase(text, '&');
  return text;
}

CJuxValue ParentValue(UICtx& context) {
  CJuxValue value;
  ComPtr<IParentValueService> service;
  if (SUCCEEDED(context.GetParentValueService(service)) &&
      FAILED(service->GetParentValue(&value))) {
    value = CJuxValue();
  }
  return value;
}

// The content is superseded when the kernel names a newer version of the
// document behind its owner.
bool IsSuperseded(const CJuxObject& owner, const JuxLib::CJuxTransaction& transaction) {
  CJuxObject document = ObjectGetObject_versionsource(owner, transaction);
  if (!JuxLib::HasValue(document)) document = ObjectGetObject_versionorigin(owner, transaction);
  if (!JuxLib::HasValue(document)) return false;
  CJuxValue newest, current, third, fourth;
  const CJuxValue zero = JuxLib::CJuxInteger::FromInt64(0);
  // Numbers that cannot be read leave `current` blank: no newer version.
  DropResult("reading the content's version numbers",
             ObjectCallAction_ContentVersionNumbers(document, transaction, newest, current, zero,
                                                    third, fourth, zero));
  return JuxLib::HasValue(current.Scalar()) && newest.ToInteger() > current.ToInteger();
}

}  // namespace

HRESULT WriteContentFileOptions(const ContentField& field, bool value_is_empty) {
  UICtx& context = field.context;
  const std::uint64_t flags = context.GetFlags();
  const JuxLib::CJuxTransaction& transaction = context.GetTransaction();
  const CJuxValue parent = ParentValue(context);
  const CJuxObject owner = CJuxObject::FromValue(
      ((flags & Bit(58)) != 0 ? parent : context.GetCurrentObject()).Scalar());
  const bool parent_aggregate = JuxLib::HasValue(CJuxAggregate::FromValue(parent.Scalar()));
  bool editable = !OptionOn(context, "ReadOnly") && (flags & Bit(5)) != 0 &&
                  (flags & Bit(55)) == 0 && owner.GetVersNr().ToInteger() == 0 &&
                  (!value_is_empty || parent_aggregate);
  const bool superseded = JuxLib::HasValue(owner) && IsSuperseded(owner, transaction);
  if (superseded) editable = false;

  std::string read_label, export_label, edit_label;
  if (!value_is_empty) {
    read_label = Label(JuxStringRef_StrReadFile());
    export_label = Label(JuxStringRef_StrExportFile());
  }
  if (editable && (flags & Bit(10)) != 0) edit_label = Label(JuxStringRef_StrEditFile());

  const bool edit_file =
      context.edit_byte != 0 && !superseded &&
      (!QueryObjectBooleanMethods(transaction, owner) || OptionOn(context, "IsAllowEditEncrypted"));
  HRESULT hr = S_OK;
  if (edit_file) {
    CJuxValue width;
    if (IContextService* service = context.ContextService()) {
      DropResult("reading the column width", service->GetProperty(3, &width));
    }
    const std::string column_width = width.Scalar().GetTag() == JuxLib::JuxTag::kString
                                         ? std::string(JuxLib::CJuxString::GetChars(width.Scalar()))
                                         : std::string();
    CJuxValue use_stub;
    GetControlParameterOr(context, &use_stub, AnsiStr("UseStub"),
                          JuxLib::CJuxBoolean::FromBool(true));
    const AnsiStr change = GetChangeOption(context);
    const CJuxValue accept = BuildFileAcceptList(field);
    hr = field.writer.WriteEditFile(
        ElementValue::FromText(edit_label), ElementValue::FromText(read_label),
        ElementValue::FromText(export_label), ElementValue::Boolean(use_stub.ToBoolean()),
        ElementValue::Boolean(OptionOn(context, "IsMultiple")), ElementValue::FromAnsiStr(change),
        ElementValue::FromText(column_width),
        ElementValue::Boolean(OptionOn(context, "IsAutomatic")), ElementValue::FromString(accept));
  } else {
    using Schema = CmGen::OVTZIRK_1_1001_SchemaBase;
    const ElementValue edit = ElementValue::FromText(edit_label);
    const ElementValue read = ElementValue::FromText(read_label);
    const ElementValue export_text = ElementValue::FromText(export_label);
    hr = field.writer.WriteElement(Schema::Element::kViewFile, nullptr,
                                   {{Schema::Attribute::kFileeditstring, edit},
                                    {Schema::Attribute::kFilereadstring, read},
                                    {Schema::Attribute::kFileexportstring, export_text}});
  }
  if (FAILED(hr)) return hr;
  return CmGen::CloseSchemaElement(field.writer);
}

JuxLib::CJuxValue BuildFileAcceptList(const ContentField& field) {
  UICtx& context = field.context;
  const JuxLib::CJuxTransaction& transaction = context.GetTransaction();
  std::string accept = JuxLib::CJuxString::GetChars(Option(context, "Accept").Scalar());
  auto append = [&accept](std::string_view dot, std::string_view text) {
    if (!accept.empty()) accept += ',';
    accept.append(dot).append(text);
  };
  if (OptionOn(context, "AcceptClass")) {
    const CJuxObject type = CJuxObject::FromValue(context.GetCurrentObject().Scalar()).GetClass();
    const CJuxValue entries = type.GetAttribute(transaction, *JuxRef_acceptedfiletypes());
    for (std::uint32_t i = 0; i < entries.GetValueCount(); ++i) {
      const CJuxAggregate entry = CJuxAggregate::FromValue(JuxLib::GetListElement(entries, i));
      const std::int64_t kind = AggregateGetEnum_filetypekind(entry).ToInteger();
      if (kind != 1 && kind != 3) continue;
      append(kind == 1 ? "." : "",
             JuxLib::CJuxString::GetChars(AggregateGetString_filetypetext(entry)));
    }
  }
  if (OptionOn(context, "AcceptAttr") &&
      field.attribute.HasClass(*JuxRef_ContentAttribute()).ToBoolean()) {
    const JuxLib::CJuxString extension =
        ObjectGetString_fileextension(field.attribute, transaction);
    if (JuxLib::HasValue(extension)) append(".", JuxLib::CJuxString::GetChars(extension));
  }
  return accept.empty() ? CJuxValue() : CJuxValue(JuxLib::CJuxString::FromCStr(accept.c_str()));
}
