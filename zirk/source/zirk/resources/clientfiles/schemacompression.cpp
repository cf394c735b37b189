#include "resources/clientfiles/schemacompression.h"

#include "com/cocreate.h"
#include "com/comptr.h"
#include "h/cmgenschemas.h"
#include "h/contract/controlcontract.h"
#include "h/schemanames.h"
#include "state/controlclassid.h"
#include "wytgui/ansistr.h"

#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kMarker = "CompressJSON(";

std::vector<std::string> MarkedNames(const std::string& text) {
  std::vector<std::string> names;
  for (std::size_t at = text.find(kMarker); at != std::string::npos;
       at = text.find(kMarker, at + kMarker.size())) {
    const std::size_t begin = at + kMarker.size();
    const std::size_t end = text.find(')', begin);
    if (end == std::string::npos) break;
    names.push_back(text.substr(begin, end - begin));
  }
  return names;
}

HRESULT ShortenCommon(const CmGen::SchemaInfo& schema, std::string& text) {
  WytGuiBase::AnsiStr names(text);
  const HRESULT hr = ShortenSchemaNames(schema, &names);
  text.assign(names.View());
  return hr;
}

HRESULT ShortenByControl(std::string_view prog_id, std::string& text) {
  CLSID clsid = GUID_NULL;
  if (HRESULT resolved = ResolveControlClassId(prog_id, &clsid); FAILED(resolved)) return resolved;
  ComPtr<IControl> control;
  if (HRESULT created =
          CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IControl::kIid, control.PutVoid());
      FAILED(created)) {
    return created;
  }
  WytGuiBase::AnsiStr names(text);
  const HRESULT hr = control->ShortenSchemaNames(&names);
  text.assign(names.View());
  return hr;
}

}  // namespace

HRESULT CompressClientSchemas(std::string& text) {
  HRESULT result = S_OK;
  for (const std::string& name : MarkedNames(text)) {
    if (name.empty()) continue;
    if (name == "commonbranch") {
      result = ShortenCommon(CmGen::CommonBranch().GetSchema(), text);
    } else if (name == "commonmenu") {
      result = ShortenCommon(CmGen::CommonMenu().GetSchema(), text);
    } else if (name == "commonschema") {
      result = ShortenCommon(CmGen::CommonSchema().GetSchema(), text);
    } else {
      result = ShortenByControl(name, text);
    }
  }
  return result;
}
