// The kernel tools (JuxTools): questions about objects, attributes, languages
// and methods that the engine asks the kernel model. The answers come from
// the store as the transaction sees it.
//
//   IsGhost(tx, value)            the value holds an object that the
//                                 transaction does not see: deleted, never
//                                 stored, or gone from the store since the
//                                 handle was made. Any other value (blank,
//                                 no object) is no ghost.
//   IsMultipleAttribute(tx, attribute[, type])
//                                 the attribute definition allows several
//                                 values, or the type given with it is a
//                                 multiple type (Meta::kTypeMultiple); false
//                                 for anything that is no attribute definition
//   IsChangeableAttribute(tx, attribute)
//                                 the attribute definition holds values the
//                                 user may change: a stored attribute, not
//                                 one the kernel computes (an object's class
//                                 and address); false for anything that is
//                                 no attribute definition
//   IsUniqueAttribute(tx, attribute[, type])
//                                 the attribute definition holds at most one
//                                 value per object: neither it nor the type
//                                 given with it is multiple. The stand-in
//                                 keeps no other uniqueness of values; false
//                                 for anything that is no attribute definition
//   IsMultipleTypeOrAttribute(tx, definition)
//                                 a type object's own multiplicity, else an
//                                 attribute definition's
//   IsContentOrDictionaryAttribute(tx, attribute)
//                                 the attribute definition holds contents
//                                 (Meta::kContentAttribute) or dictionaries
//                                 (Meta::kDictionaryAttribute); false for
//                                 anything that is no attribute definition
//   GetLanguageTag(tx, language)  a BCP 47 tag from the language's code
//                                 (Meta::kLanguageCode): its ASCII letters and
//                                 digits, subtags split at anything else;
//                                 the language lower case, a 4-letter script
//                                 in title case, a 2-letter region upper case
//                                 ("de_ch" -> "de-CH"); blank when there is
//                                 no code
//   MergeUniqueObjectArrays(target, more)
//                                 appends each object of `more` (a list or
//                                 one object) that `target` does not hold
//                                 yet, in order, each once; what `target`
//                                 held stays as it was. Values that are no
//                                 objects are passed over. E_OUTOFMEMORY
//                                 leaves `target` with what it got so far
//   GetObjectIcon(tx, object)     the object's icon (Meta::kObjIcon), else
//                                 its class's; blank when neither has one
//   CheckMethod(...)              S_OK when the method (or action) can be
//                                 called here: the method object exists, the
//                                 user may read it, and it has an
//                                 implementation for the class of the object
//                                 (a class object stands for itself) and of
//                                 every object of the selection. Otherwise the
//                                 kernel error of the first refusal:
//                                 Meta::kErrNoObject, Meta::kErrNoReadAccess
//                                 or kErrNoImplementation (action.h). The
//                                 model gives methods no hint kinds, so
//                                 unwanted hints, restriction lists and the
//                                 check flag narrow nothing. The form without
//                                 a transaction works in the thread's.
//
// The kernel action GetAttributeRecursive (kActionGetAttributeRecursive,
// built in): called on an object with an attribute definition and an out
// parameter, it answers the objects reached from the object by following the
// attribute again and again, in breadth-first order, each once and the
// object itself left out. Values that are no objects, objects whose class
// lacks the attribute and objects the user may not read end a branch. The
// search language's o.GetAttributeRecursive(a)[2] gives the same objects.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/address.h"
#include "juxlib/transaction.h"

namespace JuxLib {
class ActionRegistry;
}

namespace JuxTools {

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

inline constexpr JuxLib::ObjectId kActionGetAttributeRecursive = JuxLib::MakeId(1, 6137);

bool IsGhost(const CJuxTransaction& transaction, const CJuxValue& value);

bool IsMultipleAttribute(const CJuxTransaction& transaction, const CJuxValue& attribute);
bool IsMultipleAttribute(const CJuxTransaction& transaction, const CJuxValue& attribute,
                         const CJuxValue& type);
bool IsChangeableAttribute(const CJuxTransaction& transaction, const CJuxValue& attribute);
bool IsUniqueAttribute(const CJuxTransaction& transaction, const CJuxValue& attribute,
                       const CJuxValue& type = CJuxValue());
bool IsMultipleTypeOrAttribute(const CJuxTransaction& transaction, const CJuxValue& definition);
bool IsContentOrDictionaryAttribute(const CJuxTransaction& transaction, const CJuxValue& attribute);

CJuxString GetLanguageTag(const CJuxTransaction& transaction, const CJuxValue& language);

[[nodiscard]] HRESULT MergeUniqueObjectArrays(JuxLib::CJuxValueArray& target,
                                              const CJuxValue& more);

CJuxObject GetObjectIcon(const CJuxTransaction& transaction, const CJuxValue& object);

HRESULT CheckMethod(const CJuxTransaction& transaction, const CJuxObject& method,
                    const CJuxValue& object, const CJuxValue& unwanted_hints,
                    const CJuxValue& selection, bool check_flag, bool created);
HRESULT CheckMethod(const CJuxTransaction& transaction, const CJuxObject& method,
                    const CJuxValue& object, const CJuxValue& unwanted_hints, bool check_flag);
HRESULT CheckMethod(const CJuxValue& object, const CJuxObject& method,
                    const CJuxValue& restrictions);

// Binds the kernel tools' built-in actions.
void RegisterToolActions(JuxLib::ActionRegistry& registry);

}  // namespace JuxTools
