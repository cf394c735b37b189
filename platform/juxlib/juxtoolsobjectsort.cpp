#include "juxlib/juxtoolsobjectsort.h"

#include "juxlib/juxtoolssort.h"

#include <functional>
#include <string>
#include <utility>

namespace JuxTools {

using namespace JuxLib;

namespace {

// A text sort whose text of a value is what `text_of` makes of its object.
class ObjectTextSort : public JuxSortStr {
 public:
  explicit ObjectTextSort(std::function<CJuxString(const CJuxObject&)> text_of)
      : text_of_(std::move(text_of)) {}

 protected:
  std::string GetText(const CJuxValue& value) const override {
    const CJuxObject object = CJuxObject::FromValue(value);
    if (!HasValue(object)) return {};
    const CJuxString text = text_of_(object);
    return CJuxString::GetChars(text);
  }

 private:
  std::function<CJuxString(const CJuxObject&)> text_of_;
};

HRESULT SortObjects(ObjectTextSort& sort, CJuxValueArray& objects, CJuxValueArray* names,
                    bool ascending) {
  if (HRESULT result = sort.Init(objects); FAILED(result)) return result;
  if (HRESULT result = sort.Sort(ascending); FAILED(result)) return result;
  objects = sort.GetSorted(names);
  return S_OK;
}

}  // namespace

HRESULT JuxSortByName(const CJuxTransaction& transaction, CJuxValueArray& objects,
                      CJuxValueArray* names, bool ascending, bool) {
  ObjectTextSort sort(
      [&transaction](const CJuxObject& object) { return object.GetName(transaction); });
  return SortObjects(sort, objects, names, ascending);
}

HRESULT JuxSortByReference(CJuxValueArray& objects, CJuxValueArray* names, bool ascending) {
  ObjectTextSort sort([](const CJuxObject& object) { return object.GetReference(); });
  return SortObjects(sort, objects, names, ascending);
}

}  // namespace JuxTools
