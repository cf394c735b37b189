/*
 * Writes the pages shown in place of a shared object: the not-found page and the password page.
 * Both start with the frame from WritePublicPageData, which leaves DocBody open, put their content
 * into it and end with WritePublicPageShell. The exception is a script request that already has a
 * message, which gets a short error answer without a frame.
 */
#include "public/publicrefusal.h"

#include "h/juxrefs.h"
#include "public/publicframe.h"
#include "public/publicshell.h"
#include "public/publicui.h"

using CmGen::OVTZIRK_1_1001_Page;
using JuxLib::CJuxValue;

namespace {

constexpr std::string_view kPasswordHeader = "X-OVT-PUBLICAUTH";

// The two closes match DocError and then the control container, so the tree is complete before
// TakePublicPageData fills out.
HRESULT WriteErrorAnswer(PublicUI& page, const WytGuiBase::AnsiStr& message,
                         WytGuiBase::AnsiStr* out) {
  HRESULT hr = page.page.WriteControlContainer();
  if (SUCCEEDED(hr)) hr = page.page.WriteDocError(ElementValue::FromAnsiStr(message));
  if (SUCCEEDED(hr)) hr = CloseSchemaElement(page.page);
  if (SUCCEEDED(hr)) hr = CloseSchemaElement(page.page);
  if (SUCCEEDED(hr)) hr = TakePublicPageData(page, out);
  return hr;
}

// Leaves the form's Page, DocBody and PageData open on success; WritePasswordField relies on
// exactly that nesting and closes all three. An empty message means a first request, so no
// DocError is written.
HRESULT WritePasswordForm(PublicUI& page, const WytGuiBase::AnsiStr& message) {
  const JuxLib::CJuxString caption =
      JuxRef_PublicPasswordPage()->GetStr(page.transaction, *JuxRef_objcaption());
  WytGuiBase::AnsiStr uribase = page.token_path;
  uribase.AppendChar('/');
  HRESULT hr = page.page.WritePage(ElementValue::FromString(caption), {},
                                   ElementValue::FromAnsiStr(uribase), ElementValue::Int64(5), {},
                                   ElementValue::Int32(1), ElementValue::Int64(10));
  if (SUCCEEDED(hr)) hr = page.page.WriteDocBody(ElementValue::Int32(0));
  if (SUCCEEDED(hr) && !message.IsEmpty()) {
    hr = page.page.WriteDocError(ElementValue::FromAnsiStr(message));
    if (SUCCEEDED(hr)) hr = CloseSchemaElement(page.page);
  }
  if (SUCCEEDED(hr)) hr = page.page.WritePageData({}, ElementValue::Int32(0));
  return hr;
}

// Must follow WritePasswordForm, whose open elements it closes. The password element belongs in
// PageData, while the Open button belongs beside it in DocBody, so PageData is closed between the
// two. Afterwards the frame's DocBody is innermost again, ready for the shell.
HRESULT WritePasswordField(PublicUI& page) {
  CRpcCtx<CmGen::OVTZIRK_1_1001_SchemaPassword> password(&page.page, &page.page);
  CRpcCtx<CmGen::CommonBranch> branch(&page.page, &page.page);
  const JuxLib::CJuxString caption = JuxStringRef_StrOpenShare()->GetString();
  HRESULT hr = password.WriteElement(CmGen::OVTZIRK_1_1001_SchemaPassword::Element::kPasswordEdit,
                                     nullptr, {});
  if (SUCCEEDED(hr)) hr = CloseSchemaElement(password);
  if (SUCCEEDED(hr)) hr = CloseSchemaElement(page.page);  // PageData
  if (SUCCEEDED(hr)) {
    hr = branch.WriteElement(
        CmGen::CommonBranch::Element::kBranch, nullptr,
        {{CmGen::CommonBranch::Attribute::kArg1, ElementValue::Int32(0)},
         {CmGen::CommonBranch::Attribute::kCaption, ElementValue::FromString(caption)},
         {CmGen::CommonBranch::Attribute::kXheadername,
          ElementValue::Text(kPasswordHeader.data(), kPasswordHeader.size())},
         {CmGen::CommonBranch::Attribute::kXheadervalue, ElementValue::Text("1")}});
  }
  if (SUCCEEDED(hr)) hr = CloseSchemaElement(branch);
  if (SUCCEEDED(hr)) hr = CloseSchemaElement(page.page);  // DocBody
  if (SUCCEEDED(hr)) hr = CloseSchemaElement(page.page);  // Page
  return hr;
}

}  // namespace

// A failing text call does not touch hr: the page is then written without a text, and the caller
// still gets a success.
HRESULT WritePublicNotFoundPage(PublicUI& page, WytGuiBase::AnsiStr* out) {
  const WytGuiBase::AnsiStr caption(JuxStringRef_StrPublicNotFound()->GetChars());
  HRESULT hr = WritePublicPageData(page, caption, CJuxValue());
  CJuxValue text;
  // Without a text the page is the frame alone.
  if (SUCCEEDED(hr) &&
      SUCCEEDED(ObjectCallAction_GetNotFoundText(page.user, page.transaction, text)) &&
      JuxLib::HasValue(text)) {
    CRpcCtx<CmGen::OVTZIRK_1_1001_RawText> raw(&page.page, &page.page);
    hr = page.page.WritePageData({}, ElementValue::Int32(0));
    if (SUCCEEDED(hr))
      hr = raw.WriteRawText(ElementValue::FromString(text), ElementValue::Boolean(true));
    if (SUCCEEDED(hr)) hr = CloseSchemaElement(raw);
    if (SUCCEEDED(hr)) hr = CloseSchemaElement(page.page);
  }
  if (SUCCEEDED(hr)) hr = WritePublicPageShell(page, out, CJuxValue());
  return hr;
}

HRESULT WritePublicPasswordPage(PublicUI& page, const WytGuiBase::AnsiStr& message,
                                WytGuiBase::AnsiStr* out) {
  // Both conditions are needed: without a message a script request still gets the whole form, and
  // so does any other request that has a message.
  if (!message.IsEmpty() && page.IsScriptRequest()) {
    return WriteErrorAnswer(page, message, out);
  }
  HRESULT hr = WritePublicPageData(page, WytGuiBase::AnsiStr(), CJuxValue());
  if (SUCCEEDED(hr)) hr = WritePasswordForm(page, message);
  page.AddClientFiles(*JuxRef_ControlStdText());
  if (SUCCEEDED(hr)) hr = WritePasswordField(page);
  if (SUCCEEDED(hr)) hr = WritePublicPageShell(page, out, CJuxValue());
  return hr;
}
