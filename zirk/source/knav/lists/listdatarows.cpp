// The list's data rows: ListData of one row decorated from the row's
// object (its identification, image, encryption, state display, action
// options, activity, card style, change stamp and mobile link).
#include "framework/objectoptions.h"
#include "framework/optionreaders.h"
#include "h/droppedresult.h"
#include "h/elementvalue.h"
#include "h/juxrefs.h"
#include "h/mobileuseragent.h"
#include "h/rpcctx.h"
#include "lists/objectactionoptions.h"
#include "lists/statedisplay.h"
#include "lists/writerarguments.h"
#include "lists/xmllistview.h"
#include "wytsec/digest.h"
#include "wytsec/secencoding.h"

#include <string>

using ListSchema = CmGen::OVTZIRK_1_1001_List;
using ListAttr = ListSchema::Attribute;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using ListWriterArguments::Int;
using ListWriterArguments::Text;

namespace {

// Flag bit 40 asks for the rows' links as on a mobile client.
constexpr std::uint64_t kFlagRowLinks = 1ull << 40;

// The attributes of the open row with the row's running result: each is
// set only while no earlier step failed, and the first failure stays.
struct RowAttributes {
  IElementStackService* stack;
  HRESULT result;

  void Set(std::uint8_t attribute, const ElementValue& value) {
    if (FAILED(result)) return;
    result = stack != nullptr ? stack->SetAttribute(attribute, value) : E_UNEXPECTED;
  }
};

// The card views that show a row's image as a card, without its class name.
bool IsCardViewKind(const std::string& view_kind) {
  return view_kind == "co" || view_kind == "pg" || view_kind == "cv";
}

// Page counting is on unless the display settings of a plain list turn it
// off for the row's class.
bool CountsPages(const JuxLib::CJuxTransaction& transaction, const CJuxObject& row,
                 const std::string& view_kind) {
  const CJuxObject settings = *JuxRef_ClassDisplaySettings();
  if (!view_kind.empty() || !JuxLib::HasValue(settings)) return true;
  CJuxValue entry;
  CJuxValue sixth;
  CJuxValue seventh;
  DropResult("list rows: the class's display settings",
             ObjectCallAction_GetSettingsEntry(settings, transaction, *JuxRef_PageCountSetting(),
                                               entry, JuxLib::CJuxInteger::FromInt64(0),
                                               row.GetClass(), CJuxValue(), sixth, seventh));
  if (!JuxLib::HasValue(entry)) return true;
  return AggregateGetBoolean_pagecounting(JuxLib::CJuxAggregate::FromValue(entry)).ToBoolean();
}

// The digest of the object's change stamp; empty without a stamp.
std::string ChangeDigest(const JuxLib::CJuxTransaction& transaction, const CJuxObject& row) {
  CJuxValue stamp;
  DropResult("list rows: the change stamp",
             ObjectCallAction_GetChangeStamp(row, transaction, stamp));
  const std::string text = CJuxString::ToString(stamp);
  return text.empty() ? std::string()
                      : WytOssSec::CreateDigest(text, WytOssSec::kDigestSha256,
                                                WytOssSec::kSecEncodingBase64Url);
}

// "imgalttext" (the class's name, not for a card view) and "pagescount" of
// a row that shows an image.
void WriteRowImage(RowAttributes& row_attributes, const JuxLib::CJuxTransaction& transaction,
                   const CJuxObject& row, const std::string& view_kind) {
  if (!IsCardViewKind(view_kind)) {
    row_attributes.Set(ListAttr::kImgalttext,
                       ElementValue::FromString(row.GetClass().GetName(transaction)));
  }
  if (!CountsPages(transaction, row, view_kind)) return;
  CJuxValue pages;
  DropResult("list rows: the page count",
             ObjectCallAction_GetObjectStateCount(
                 row, transaction, CJuxString::FromCStr(view_kind == "pg" ? "pg" : "co"), pages));
  row_attributes.Set(ListAttr::kPagescount, Int(static_cast<std::int32_t>(pages.ToInteger())));
}

// "isencrypted" and the state display.
void WriteRowState(RowAttributes& row_attributes, const JuxLib::CJuxTransaction& transaction,
                   const CJuxObject& row, StateNames& names) {
  CJuxValue encrypted;
  DropResult("list rows: the encryption mark",
             ObjectCallAction_ObjectEncrypted(row, transaction, encrypted));
  row_attributes.Set(ListAttr::kIsencrypted, ElementValue::Boolean(encrypted.ToBoolean()));
  const StateDisplay state = ReadStateDisplay(transaction, row, names);
  row_attributes.Set(ListAttr::kDisplayeffectname, ElementValue::FromString(state.name));
  row_attributes.Set(ListAttr::kDisplayeffect, Int(state.state));
  row_attributes.Set(ListAttr::kFonteffect, Int(state.font_effect));
}

// An activity with a count as an Activity element of the common schema,
// whatever the row's result; one without as "hasactivity".
void WriteRowActivity(UICtx& context, RowAttributes& row_attributes, const CJuxValue& activity) {
  const JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::FromValue(activity);
  const CJuxString count = AggregateGetString_activitycount(entry);
  if (!JuxLib::HasValue(count)) {
    row_attributes.Set(ListAttr::kHasactivity, ElementValue::Boolean(true));
    return;
  }
  CRpcCtx<CmGen::CommonSchema> common(context);
  const HRESULT written =
      common.WriteActivity(ElementValue::FromString(AggregateGetString_activitytext(entry)), {},
                           ElementValue::FromString(count));
  DropResult("list rows: the activity",
             FAILED(written) ? written : CmGen::CloseSchemaElement(common));
}

// "url", the object's link, for a user who may read it.
void WriteRowLink(RowAttributes& row_attributes, const JuxLib::CJuxTransaction& transaction,
                  const CJuxObject& row) {
  if (!row.CheckAccess(transaction, *JuxRef_AccessRead()).ToBoolean()) return;
  CJuxValue link;
  DropResult("list rows: the mobile link", ObjectCallAction_GetMobileLink(row, transaction, link));
  row_attributes.Set(ListAttr::kUrl, ElementValue::FromString(link));
}

}  // namespace

HRESULT CXMLListView::BeginListData(std::int32_t index, const CJuxValue* object, const char* args,
                                    const char* image, std::int32_t card_style,
                                    const CJuxValue* activity, const CJuxValue* owner) {
  Reset();
  RowAttributes row_attributes{ListSchema::GetElementStack(),
                               WriteListData(Int(index), {}, Text(args), Text(image))};
  CJuxValue state_options;
  GetControlParameter(*this, &state_options, WytGuiBase::AnsiStr("StateDisplay"));
  if (state_options.GetValueCount() > 0) {
    DropResult("list rows: the state display options", WriteObjectOptions(*this, state_options));
  }
  const CJuxObject row = object != nullptr ? CJuxObject::FromValue(*object) : CJuxObject();
  if (!JuxLib::HasValue(row)) return row_attributes.result;
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  CJuxValue view_kind_value;
  DropResult("list rows: the view kind", GetDisplayMode(&view_kind_value));
  const std::string view_kind = CJuxString::ToString(view_kind_value);
  // The key is set whatever the row's result, and its own result is not kept.
  RowAttributes key{row_attributes.stack, S_OK};
  key.Set(ListAttr::kKey, ElementValue::FromString(row.GetIdentification()));
  DropResult("list rows: the row's key", key.result);
  if (image != nullptr && *image != '\0') {
    WriteRowImage(row_attributes, transaction, row, view_kind);
  }
  GetContextNumber();  // asked before the kernel's user environment
  WriteRowState(row_attributes, transaction, row, state_names_);
  if (SUCCEEDED(row_attributes.result)) {
    row_attributes.result =
        WriteObjectActionOptions(*this, transaction, row, owner != nullptr ? *owner : CJuxValue(),
                                 attribute_definition, CJuxValue(), false);
  }
  if (activity != nullptr && JuxLib::HasValue(*activity)) {
    WriteRowActivity(*this, row_attributes, *activity);
  }
  row_attributes.Set(ListAttr::kCardstyle, Int(card_style));
  if (!view_kind.empty() || card_style > 0 || show_icon != 0) {
    row_attributes.Set(ListAttr::kChangedat,
                       ElementValue::FromText(ChangeDigest(transaction, row)));
  }
  if ((GetFlags() & kFlagRowLinks) != 0 ||
      IsMobileUserAgent(CJuxString::ToString(GetUserAgentInfo()))) {
    WriteRowLink(row_attributes, transaction, row);
  }
  return row_attributes.result;
}
