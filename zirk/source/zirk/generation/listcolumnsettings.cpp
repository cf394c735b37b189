/*
 * Looks up stored list settings in nested dictionaries and picks the column setting that fits an
 * attribute from a list of settings. Where nothing is found, both functions return an unset value
 * and no error.
 */
#include "generation/listcolumnsettings.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/valueconvert.h"

#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

CJuxDictionary Level(const CJuxDictionary& dictionary, std::string_view key) {
  if (!JuxLib::HasValue(dictionary)) return CJuxDictionary();
  return CJuxDictionary::FromValue(dictionary.GetEntryValue(std::string(key).c_str()));
}

}  // namespace

CJuxDictionary LoadListSettingsDictionary(const CJuxValue& settings, std::string_view list_name,
                                          std::string_view identification, std::string_view scope) {
  CJuxDictionary level = Level(CJuxDictionary::FromValue(settings.Scalar()), scope);
  // Scope "ad" has no identification level: its path is scope, list name, while other scopes go
  // scope, identification, list name. A missing level leaves the rest of the path unset.
  if (scope != "ad") level = Level(level, identification);
  return Level(level, list_name);
}

CJuxAggregate SelectColumnSetting(const CJuxValue& settings_list, const CJuxValue& attribute,
                                  bool take_single) {
  const CJuxObject wanted = CJuxObject::FromValue(attribute.Scalar());
  CJuxAggregate fallback;
  for (std::uint32_t i = 0, count = settings_list.GetValueCount(); i < count; ++i) {
    const CJuxAggregate setting =
        CJuxAggregate::FromValue(JuxLib::GetListElement(settings_list, i));
    const CJuxObject applies = AggregateGetObject_viewattribute(setting);
    if (JuxLib::HasValue(wanted) && applies == wanted) return setting.Copy();
    // Kept as second choice, since an exact match may still follow; of several such settings the
    // last one wins.
    if (applies == *JuxRef_viewattributes()) fallback = setting;
  }
  if (JuxLib::HasValue(fallback)) return fallback.Copy();
  // A sole setting is taken even when it is meant for another attribute.
  if (take_single && settings_list.GetValueCount() == 1) {
    return CJuxAggregate::FromValue(JuxLib::GetListElement(settings_list, 0));
  }
  return CJuxAggregate();
}
