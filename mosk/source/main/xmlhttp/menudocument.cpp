/*
 * Runs the menu context through a chain of steps, each taken only while the status is still a
 * success, and finally takes the JSON out of the context's buffer.
 */
#include "xmlhttp/menudocument.h"

#include "h/menuctx.h"
#include "h/menuentry.h"
#include "h/strbuffer.h"

HRESULT WriteMenuDocument(CMenuCtx& menu, const JuxLib::CJuxValue& dictionary,
                          WytGuiBase::AnsiStr& text) {
  HRESULT status = menu.WriteMenu(ElementValue());
  if (SUCCEEDED(status)) {
    status = ReadMenuEntries(menu, JuxLib::CJuxDictionary::FromValue(dictionary), false,
                             WytGuiBase::AnsiStr(), 0);
  }
  if (SUCCEEDED(status)) status = menu.PopElement(nullptr, true);
  if (SUCCEEDED(status)) status = menu.GenerateOutput(ElementStack::kOutputJson, &menu);
  StrBuffer* buffer = nullptr;
  if (SUCCEEDED(status)) status = menu.GetBuffer(&buffer);
  if (SUCCEEDED(status)) {
    status = buffer->GetString(&text);
    // Emptied whether or not the text could be taken, so the context keeps nothing of this
    // document.
    buffer->Reset();
  }
  return status;
}
