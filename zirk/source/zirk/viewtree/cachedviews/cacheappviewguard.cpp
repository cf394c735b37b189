/*
 * Keeps the key object and derives its identity once, at construction.
 */
#include "viewtree/cachedviews/cacheappviewguard.h"

CacheAppViewGuard::CacheAppViewGuard(const JuxLib::CJuxValue& key_object)
    : key_object(key_object), key_identity(ObjectIdentity::FromObject(key_object)) {}
