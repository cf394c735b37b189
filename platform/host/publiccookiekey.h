// The key of the public pages' protected cookies. A web configuration
// without one gets a fresh random key when ovthost boots, held in memory
// only: the cookies of public pages then end with the process, and no key
// is ever built in or written to disk.
#pragma once

#include "com/hresult.h"

#include <string>

// Writes the fresh key into the cookie settings of the default web
// configuration unless they hold one; `*error` says why it failed.
HRESULT EnsurePublicCookieKey(std::string* error);
