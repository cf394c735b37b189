/*
 * Two kernel use cases turn an object into an XML content. The first resolves the object in
 * parameter 1, lets the kernel's dump action write into a fresh temporary file and hands that file
 * to a new content; the second gives the file of an object's stored content to the render action
 * and passes on what comes back. Both check their pointers first and boot the runtime before they
 * resolve an object. The first failing step ends the call with its own error, and parameter 2 is
 * written last, so a failed call never sets it from here.
 */
#include "envshared/kernelcalls.h"
#include "envshared/kernelvalues.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "wytgui/file.h"
#include "xmldumps/xmldumpusecases.h"

#include <string>

using JuxLib::CJuxValue;

namespace {

// Parameter 1 as an object, else as the address of one.
JuxLib::CJuxObject ObjectToDump(const JuxLib::CJuxMethod& method) {
  JuxLib::CJuxObject dumped =
      JuxLib::CJuxObject::FromValue(JuxLib::GetParameterValue(method, 1, *JuxRef_ObjectRef()));
  // An object wins; only when none is present is the same parameter read again as text.
  if (EnvShared::IsPresent(dumped)) return dumped;
  return JuxLib::CJuxRuntime::GetObjectA(EnvShared::ReadTextParameter(method, 1).GetChars(), true);
}

// The dump of `dumped` written into `file` and taken into `content`.
HRESULT DumpInto(const JuxLib::CJuxObject& called, const JuxLib::CJuxTransaction& transaction,
                 const JuxLib::CJuxObject& dumped, const WytGuiBase::File& file,
                 JuxLib::CJuxContent& content) {
  const JuxLib::CJuxString path = JuxLib::CJuxString::FromCStr(file.GetPath().c_str());
  CJuxValue fifth = JuxLib::CJuxValueArray();
  CJuxValue seventh;
  if (const HRESULT written = ObjectCallAction_DumpObjectXml(
          called, transaction, CJuxValue(), CJuxValue(), dumped, path, fifth, CJuxValue(), seventh,
          CJuxValue(), CJuxValue(), CJuxValue());
      FAILED(written)) {
    return written;
  }
  // Reached only after the action succeeded, so the content is not given a half-written file.
  return content.SetFile(file.GetPath().c_str(), true);
}

}  // namespace

OVT_MOSK_USE_CASE(OVTMOSKDumpToXMLCont) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  if (const HRESULT booted = JuxLib::CJuxRuntime::BootStatic(); FAILED(booted)) return booted;
  // Not checked here: an address that names no object shows up as the failure of a later step.
  const JuxLib::CJuxObject dumped = ObjectToDump(*method);
  JuxLib::CJuxContent content = JuxLib::CJuxRuntime::CreateContent(*object);
  // CreateContent returns a content either way; its own result tells whether it was made.
  if (const HRESULT made = content.GetResult(); FAILED(made)) return made;
  const WytGuiBase::File file(WytGuiBase::FileType::kTemporary, ".xml", true);
  if (file.GetPath().empty()) return E_FAIL;
  if (const HRESULT dumped_into = DumpInto(*object, *transaction, dumped, file, content);
      FAILED(dumped_into)) {
    // A file that is already gone needs no removal, and a removal that fails is only noted, so the
    // caller still gets the error of the dump itself.
    if (file.Exists() && !file.Remove(true)) DropResult("removing the dump file", E_FAIL);
    return dumped_into;
  }
  return JuxLib::SetParameter(*method, 2, *JuxRef_Content(),
                              JuxLib::CJuxValueArray::FromValue(content));
}

OVT_MOSK_USE_CASE(OVTMOSKTransformToXML) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  const JuxLib::CJuxString address = EnvShared::ReadTextParameter(*method, 1);
  HRESULT result = EnvShared::StatusOf(JuxLib::GetParameterValue(*method, 1));
  // An error already carried by the parameter goes first; only a readable but empty text becomes
  // OLE_E_BLANK.
  if (SUCCEEDED(result) && *address.GetChars() == '\0') result = OLE_E_BLANK;
  if (FAILED(result)) return result;
  if (const HRESULT booted = JuxLib::CJuxRuntime::BootStatic(); FAILED(booted)) return booted;
  const JuxLib::CJuxObject stored = JuxLib::CJuxRuntime::GetObjectA(address.GetChars(), true);
  const JuxLib::CJuxContent content =
      AggregateGetContent_contcontent(ObjectGetAggregate_objcontent(stored, *transaction));
  const CJuxValue path = content.GetFile(*transaction, CJuxValue(), 0);
  CJuxValue transformed;
  if (const HRESULT made = ObjectCallAction_RenderTemplateToFile(
          *object, *transaction, stored, path, CJuxValue(), CJuxValue(), transformed, CJuxValue());
      FAILED(made)) {
    return made;
  }
  return JuxLib::SetParameter(*method, 2, *JuxRef_Content(), transformed);
}
