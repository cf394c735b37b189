// Dictionaries (CJuxDictionary, declared with the value word in
// h/juxvalue.h): entries of value lists under text keys, kept in insertion
// order, with a 32-bit flag word.
//
//   Create(flags)              a new, empty dictionary
//   GetEntry                   an entry's values as a list; blank when missing
//   PeekEntry                  the same list as the dictionary keeps it, not
//                              copied (null when missing), for a quick read;
//                              with a hint, the entry where the key was found
//                              before is looked at first
//   GetEntryValue              value `index` of an entry; blank when missing
//   SetEntry                   replaces an entry's values (an empty list keeps
//                              the entry without values)
//   SetEntryValue              writes value `index` (the count appends, blank
//                              removes); `flags` are accepted, unused
//   ClearEntry                 removes the entry
//   HasEntry                   the entry holds at least one value (false
//                              counts as a value)
//   HasEntryValue              value `index` of the entry is set
//   TestEntry                  the entry exists, with or without values
//   GetEntryCount, GetEntryKey, GetEntryValueCount   walking the entries
//   CopyEntry(source, key)     the source's entry with its recorded definition
//   Copy                       a new dictionary with the same entries
//   Split                      makes this holder's dictionary its own: a
//                              shared (or store-kept) dictionary is copied
//   Reserve(count)             room for `count` entries, for a writer that
//                              knows how many it writes; nothing else changes
//   Reset                      removes every entry
//   SetTypeOrAttributeDefinition / GetTypeOrAttributeDefinition   the
//                              definition recorded with an entry; values set
//                              later are converted as it asks
//   SetMultiple / IsMultiple   the entry is marked as holding several values
//   GetFlags / SetFlags        the flag word
//   Backup / Restore           a text round trip of entries, definitions,
//                              marks and flags: "JUXDICT2;<checksum>#<data>";
//                              Restore refuses a damaged text with
//                              Meta::kErrRestoreDamaged and changes nothing
//   operator==                 equal keys with equal values
//
// Dictionaries are shared by reference: a change through one holder is seen
// by every other. A dictionary read from an object attribute belongs to the
// store and refuses changes (E_ACCESSDENIED) until the holder splits it.
// Entry keys match by exact bytes. A write whose values hold the dictionary
// itself (directly, or inside lists, aggregates or other dictionaries) is
// refused with Meta::kErrDictionaryHoldsItself naming the entry: such a
// cycle of counted references would never be freed.
#pragma once

#include "h/juxvalue.h"
