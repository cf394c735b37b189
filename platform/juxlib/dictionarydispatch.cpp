// Dictionaries through IDispatch: every name is the entry of that key.
#include "juxlib/valuedispatch.h"

#include <string>

namespace JuxLib {
namespace {

// Serves an entry per name: FindMember hands out an id for whatever name is asked, even one the
// dictionary lacks, so a put can create the entry. InvokeMember turns the id back into the key and
// works on the wrapped dictionary itself, as holders share it.
class DictionaryDispatch : public KernelValueDispatch {
 public:
  explicit DictionaryDispatch(const CJuxValue& dictionary) : KernelValueDispatch(dictionary) {}

 protected:
  DISPID FindMember(std::string_view name) override { return keys_.Add(std::string(name)); }

  HRESULT InvokeMember(DISPID id, DispatchCall& call) override {
    const std::optional<std::string> key = keys_.Find(id);
    if (!key) return DISP_E_MEMBERNOTFOUND;
    CJuxDictionary dictionary = CJuxDictionary::FromValue(GetValue());
    if (call.IsPut()) {
      CJuxValue list;
      if (const HRESULT read = call.ReadPutList(list); FAILED(read)) return read;
      const HRESULT result = dictionary.SetEntry(key->c_str(), list);
      return FAILED(result) ? call.Fail(result) : S_OK;
    }
    if (call.IsGet()) {
      const CJuxValue entry = dictionary.GetEntry(key->c_str());
      // One value goes out bare and several as a list. An entry marked multiple stays a list even
      // with one value, so a script can loop over it whatever its count.
      const bool multiple = dictionary.IsMultiple(key->c_str()) || entry.GetValueCount() > 1;
      return call.Return(multiple ? entry : entry.GetScalarEx());
    }
    return DISP_E_MEMBERNOTFOUND;
  }

 private:
  MemberTable<std::string> keys_;
};

}  // namespace

HRESULT CreateDictionaryDispatch(const CJuxValue& dictionary, ComPtr<IDispatch>& dispatch) {
  return CreateDispatch<DictionaryDispatch>(dispatch, dictionary);
}

}  // namespace JuxLib
