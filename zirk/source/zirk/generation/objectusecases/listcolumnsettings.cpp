/*
 * Follows the user's settings dictionary down to one list, and picks from a list of column
 * settings the one that fits an attribute and a key. The two entry points share no state: a caller
 * takes an entry of the dictionary the first returns and hands it to the second. Neither reports
 * an error, so a blank result means nothing was found.
 */
#include "generation/objectusecases/listcolumnsettings.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/valueconvert.h"

#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// A blank dictionary gives a blank one again, so calls can be chained without a check after each
// level.
CJuxDictionary Level(const CJuxDictionary& dictionary, std::string_view key) {
  if (!JuxLib::HasValue(dictionary)) return CJuxDictionary();
  return CJuxDictionary::FromValue(dictionary.GetEntryValue(std::string(key).c_str()));
}

}  // namespace

CJuxDictionary LoadListSettingsDictionary(const CJuxValue& settings, std::string_view list_name,
                                          std::string_view identification, std::string_view scope) {
  CJuxDictionary level = Level(CJuxDictionary::FromValue(settings.Scalar()), scope);
  if (scope != "ad") level = Level(level, identification);
  return Level(level, list_name);
}

namespace {

// One pass over the settings made for `key` (blank: those without a key).
CJuxAggregate SelectForKey(const CJuxValue& settings_list, const CJuxObject& attribute,
                           const CJuxObject& key) {
  // An exact match returns at once, while each later setting for any attribute overwrites this
  // one, so the last of them wins.
  CJuxAggregate fallback;
  for (std::uint32_t i = 0, count = settings_list.GetValueCount(); i < count; ++i) {
    const CJuxAggregate setting =
        CJuxAggregate::FromValue(JuxLib::GetListElement(settings_list, i));
    const CJuxObject own_key = AggregateGetObject_viewkey(setting);
    if (JuxLib::HasValue(key) ? !(own_key == key) : JuxLib::HasValue(own_key)) continue;
    const CJuxObject applies = AggregateGetObject_viewattribute(setting);
    if (JuxLib::HasValue(attribute) && applies == attribute) return setting;
    if (applies == *JuxRef_viewattributes()) fallback = setting;
  }
  return fallback;
}

}  // namespace

CJuxAggregate SelectColumnSetting(const CJuxValue& settings_list, const CJuxValue& attribute,
                                  bool take_single, const CJuxValue& key) {
  const CJuxObject wanted = CJuxObject::FromValue(attribute.Scalar());
  const CJuxObject key_object = CJuxObject::FromValue(key.Scalar());
  CJuxAggregate selected;
  if (JuxLib::HasValue(key_object)) selected = SelectForKey(settings_list, wanted, key_object);
  // Runs only when the keyed pass found nothing, so a keyed setting for any attribute beats an
  // unkeyed exact match.
  if (!JuxLib::HasValue(selected)) selected = SelectForKey(settings_list, wanted, CJuxObject());
  if (JuxLib::HasValue(selected)) {
    CJuxAggregate copy = selected.Copy();
    DropResult("clearing the key of the chosen setting",
               copy.SetAttribute(*JuxRef_viewkey(), CJuxValue()));
    return copy;
  }
  // With two or more settings none is taken, as nothing tells which is meant.
  if (take_single && settings_list.GetValueCount() == 1) {
    return CJuxAggregate::FromValue(JuxLib::GetListElement(settings_list, 0));
  }
  return CJuxAggregate();
}
