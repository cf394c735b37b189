// Escapes in the strings of the step language.
#pragma once

// The character that a backslash followed by `c` stands for: \" \\ \b \f \n
// \r \t \v; 0 for any other `c`, which keeps its backslash.
char JseEscapedChar(char c);
