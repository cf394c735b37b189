/*
 * Decides whether the attribute an item shows may be read or changed on the context's object. Both
 * checks first let Subject pick the object and attribute, and allow access when it finds none; the
 * write check adds a rule for object versions.
 */
#include "viewtree/lists/itemaccess.h"

#include "h/juxrefs.h"
#include "language/texts/attributepath.h"
#include "viewcache/viewprocesscontext.h"

using JuxLib::CJuxObject;

namespace {

// S_FALSE is a success code, so FAILED() does not detect a refusal; compare with S_OK instead.
constexpr HRESULT kRefused = S_FALSE;

// The object checked and the path's first attribute; false when there is
// nothing to check.
bool Subject(const ViewProcessContext& context, const AttributePath& path, CJuxObject& object,
             CJuxObject& attribute) {
  object = CJuxObject::FromValue(context.object);
  if (!JuxLib::HasValue(object) || path.GetCount() == 0) return false;
  // Later steps of a longer path are not checked.
  attribute = CJuxObject::FromValue(path.definitions[0]);
  return true;
}

}  // namespace

HRESULT CheckItemReadAccess(const ViewProcessContext& context, const AttributePath& path) {
  CJuxObject object;
  CJuxObject attribute;
  if (!Subject(context, path, object, attribute)) return S_OK;
  return object.CheckGetAccess(context.transaction, attribute) ? S_OK : kRefused;
}

HRESULT CheckItemWriteAccess(const ViewProcessContext& context, const AttributePath& path) {
  CJuxObject object;
  CJuxObject attribute;
  if (!Subject(context, path, object, attribute)) return S_OK;
  if (!object.CheckSetAccess(context.transaction, attribute)) return kRefused;
  // Number 0 is the object itself; the version mode matters for other numbers only.
  if (object.GetVersNr().ToInteger() == 0) return S_OK;
  const CJuxObject mode = CJuxObject::FromValue(
      attribute.GetAttributeValue(context.transaction, *JuxRef_attrversionmode(), 0));
  return mode == *JuxRef_VersionEditable() ? S_OK : kRefused;
}
