// The texts of one object in one language that a view writes (its caption
// and descriptions), kept per view so that each pair is read once. View
// generation fills the texts; the least form holds what the lookup keys on.
#pragma once

#include "h/juxvalue.h"
#include "h/linkedlist.h"
#include "juxlib/transaction.h"
#include "wytgui/particle.h"

struct ObjectTextRecord : WytGuiBase::ParticleAllocator {
  ObjectTextRecord(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& object,
                   const JuxLib::CJuxObject& language)
      : transaction(transaction), object(object), language(language) {}

  JuxLib::CJuxTransaction transaction;
  JuxLib::CJuxObject object;
  JuxLib::CJuxObject language;
};

// The records of a view, most recently used first; owned.
using ObjectTextRecordList = WytGuiBase::PtrStore<ObjectTextRecord>;

// The record of `object` in the current user's language: found and moved
// to the head of `list`, else made for `transaction` and appended at the
// tail. (viewtree/scopes/objecttextrecord.cpp)
ObjectTextRecord* FindObjectTextRecord(ObjectTextRecordList& list,
                                       const JuxLib::CJuxTransaction& transaction,
                                       const JuxLib::CJuxObject& object);
