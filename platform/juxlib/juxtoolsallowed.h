// The kernel tools' rights filter of object lists.
//
//   FilterAllowedObjects(tx, objects, start, attribute, mode, text, object)
//       keeps, in place and in order, the objects of `objects` that exist in
//       `tx` and that the current user may read; anything else in the list
//       (ghosts, objects the user may not read, values that are no objects)
//       is dropped. The objects are offered through `attribute` of `start`:
//       when `start` is set and the user may not read it, the filter refuses
//       with the kernel error Meta::kErrNoReadAccess naming it, and leaves
//       the list as it was. `mode` (2 read, 3 search) is accepted as callers
//       pass it; the stand-in's rights are per object, so both modes ask
//       for the read right. `text` and `object` narrow nothing here.
//
//   IsAllowedObject(tx, object, user, attribute, mode, text, object)
//       whether `object` may become a value of the attribute definition
//       `attribute` for `user` (the session's user: the stand-in checks the
//       session's rights). S_OK when it exists in `tx` and the user may read
//       it; otherwise the kernel error Meta::kErrNoReadAccess naming it.
//       An attribute that is no object is refused with Meta::kErrNoAttribute.
//       `mode`, `text` and the last object as for FilterAllowedObjects.
//
//   TestAllowedObjects(tx, objects, target, attribute, mode, text, object)
//       whether every object of `objects` (a list, or one object) may be
//       put into `target`: S_OK when the user may read each object and its
//       class, and `target` when it is set; otherwise the kernel error
//       Meta::kErrNoReadAccess naming the first refused one (a value that
//       is no object names nothing). An empty list is allowed. `attribute`
//       (the view), `mode`, `text` and the last object narrow nothing here.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>

namespace JuxTools {

HRESULT FilterAllowedObjects(const JuxLib::CJuxTransaction& transaction, JuxLib::CJuxValue& objects,
                             const JuxLib::CJuxValue& start, const JuxLib::CJuxValue& attribute,
                             std::uint32_t mode, const char* text, const JuxLib::CJuxValue& object);

HRESULT IsAllowedObject(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxValue& object,
                        const JuxLib::CJuxValue& user, const JuxLib::CJuxValue& attribute,
                        std::uint32_t mode, const char* text, const JuxLib::CJuxValue& narrowing);

HRESULT TestAllowedObjects(const JuxLib::CJuxTransaction& transaction,
                           const JuxLib::CJuxValue& objects, const JuxLib::CJuxValue& target,
                           const JuxLib::CJuxValue& attribute, std::uint32_t mode, const char* text,
                           const JuxLib::CJuxValue& narrowing);

}  // namespace JuxTools
