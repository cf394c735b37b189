// The current user's menu text option: whether menu entries carry their
// icons. The menu context (menuctx.h) reads it once, when it is made.
#pragma once

// Asks the current user in a fresh kernel transaction (kernel action
// JUX.1.1001.1.156511 with the enumeration value 3); false when the call
// fails.
bool QueryMenuTextOption();
