/*
 * Returns a default-built value without looking at the token.
 */
#include "framework/queryrecord.h"

JuxLib::CJuxValue GetQueryTokenObject(const QueryToken& /*token*/) { return {}; }
