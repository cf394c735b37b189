// The texts the kernel writes of dictionaries and transactions and reads
// back. Both are framed as "<kind>;<fields>;<checksum>#<data>": <data> is
// base64url of the bytes backupcodec.h writes (empty for a transaction
// without changes) and <checksum> the FNV-1a 64 hash, 16 hex digits, of
// everything before it and of <data>, so that a damaged text is refused, not
// half read. The kind names the version: a text of another version is
// refused as damaged. Internal to the kernel.
#pragma once

#include "juxlib/dictionaryimp.h"
#include "juxlib/txstate.h"

#include <string>
#include <string_view>
#include <vector>

namespace JuxLib {

// "JUXDICT2;<checksum>#<data>".
std::string WriteDictionaryText(const JuxDictionaryImp& dictionary);
// A new record with count 1; null for a damaged text.
JuxDictionaryImp* ReadDictionaryText(std::string_view text);

// "JUXTX2;<user>;<checksum>#<data>".
std::string WriteTransactionText(ObjectId user, const std::vector<ChangeSet>& scopes);

enum class RestoreFailure { kNone, kNoChanges, kOtherUser, kDamaged };
// Reads the scopes of a transaction text written for `user`. Objects it
// created must not exist yet; their ids are kept from later allocation.
RestoreFailure ReadTransactionText(std::string_view text, ObjectId user,
                                   std::vector<ChangeSet>& scopes);

}  // namespace JuxLib
