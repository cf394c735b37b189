// Kernel tools over classes and definitions: which objects are views, which
// attribute definitions a user interface shows, and the classes that may be
// created or searched in a place.
//
//   IsView(tx, object)            the object is a view definition (an object
//                                 of the class JUX.1.1.1.2641 or of a class
//                                 derived from it)
//   IsVisibleAttribute(tx, attribute)
//                                 an attribute definition other than the
//                                 kernel's own attributes of every object
//                                 (name, class, address, component), which
//                                 no form shows
//   IsSearchableAttribute(tx, attribute)
//                                 a visible attribute whose values a search
//                                 can compare: every kind but contents and
//                                 dictionaries
//   IsLocateAttribute(tx, attribute)
//                                 a visible object attribute: the places an
//                                 object is located by are the objects that
//                                 hold it
//   GetAvailableClasses(tx, place, attribute, mode, flag, available, allowed)
//                                 the classes an object attribute of the
//                                 place may receive: the class its type names
//                                 and every class derived from it; every
//                                 class derived from the root class when the
//                                 attribute names none (or is not set).
//                                 `allowed` holds those of them the user may
//                                 read. The model gives classes no search or
//                                 create restriction, so `mode` and `flag`
//                                 narrow nothing. S_OK; the kernel
//                                 error Meta::kErrNoObject, the lists
//                                 untouched, when `place` is no object.
//   GetAllowedClasses(tx, place, attribute, mode)
//                                 the classes whose objects the object
//                                 attribute allows on `place`: the class its
//                                 type names (the root class when it names
//                                 none), when the user may read it. Empty
//                                 when `place` is no object, the attribute
//                                 no object attribute or the class not
//                                 readable. `mode` (2 read, 3 search)
//                                 narrows nothing here
//   HasAvailableClasses(tx, place, attribute, mode, flag)
//                                 GetAvailableClasses found a class the
//                                 user may read (mode 3 search, 1 create)
//   IsAllowedClass(tx, class, owner, attribute, mode, value)
//                                 whether an object of `class` may be a
//                                 value of the object attribute on `owner`:
//                                 S_OK when the class is the one its type
//                                 names or derives from it (any class when
//                                 the attribute names none); otherwise the
//                                 kernel error Meta::kErrInvalidValue naming
//                                 the class. `owner`, `mode` (1 store, 2
//                                 read back) and `value` narrow nothing here
//   GetHierarchyAttributesForObjects(tx, attribute, objects)
//                                 the attributes a search may follow
//                                 recursively from the objects: the object
//                                 attributes that the class of every object
//                                 defines and whose type names a class that
//                                 every object is of, in the order the first
//                                 object's class (then its bases) lists
//                                 them; an empty list when the objects are
//                                 none or a value is no object. `attribute`
//                                 (the field) narrows nothing here
//   GetClassFlags(tx, object)     the flags word of the object's class as
//                                 the model gives it (the integer
//                                 Meta::kClassFlags of the class object); 0
//                                 when the model gives none or the value is
//                                 no object
//   IsCompoundClass(tx, class)    the class holds other objects: its flags
//                                 word (as GetClassFlags reads it) has the
//                                 bit kCompoundClassFlag
//   IsCompound(tx, value)         the value holds an object of a compound
//                                 class; false for anything else
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

#include <cstdint>

namespace JuxTools {

bool IsView(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxValue& object);

bool IsVisibleAttribute(const JuxLib::CJuxTransaction& transaction,
                        const JuxLib::CJuxValue& attribute);

bool IsSearchableAttribute(const JuxLib::CJuxTransaction& transaction,
                           const JuxLib::CJuxValue& attribute);

bool IsLocateAttribute(const JuxLib::CJuxTransaction& transaction,
                       const JuxLib::CJuxValue& attribute);

HRESULT GetAvailableClasses(const JuxLib::CJuxTransaction& transaction,
                            const JuxLib::CJuxValue& place, const JuxLib::CJuxValue& attribute,
                            std::int32_t mode, bool flag, JuxLib::CJuxValue& available,
                            JuxLib::CJuxValue& allowed);

JuxLib::CJuxValueArray GetAllowedClasses(const JuxLib::CJuxTransaction& transaction,
                                         const JuxLib::CJuxValue& place,
                                         const JuxLib::CJuxValue& attribute, std::int32_t mode);

bool HasAvailableClasses(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxValue& place,
                         const JuxLib::CJuxValue& attribute, std::int32_t mode, bool flag);

HRESULT IsAllowedClass(const JuxLib::CJuxTransaction& transaction,
                       const JuxLib::CJuxValue& class_object, const JuxLib::CJuxValue& owner,
                       const JuxLib::CJuxValue& attribute, std::int32_t mode,
                       const JuxLib::CJuxValue& value);

JuxLib::CJuxValueArray GetHierarchyAttributesForObjects(const JuxLib::CJuxTransaction& transaction,
                                                        const JuxLib::CJuxValue& attribute,
                                                        const JuxLib::CJuxValue& objects);

std::int64_t GetClassFlags(const JuxLib::CJuxTransaction& transaction,
                           const JuxLib::CJuxValue& object);

inline constexpr std::int64_t kCompoundClassFlag = 0x1;

bool IsCompoundClass(const JuxLib::CJuxTransaction& transaction,
                     const JuxLib::CJuxValue& class_object);

bool IsCompound(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxValue& value);

}  // namespace JuxTools
