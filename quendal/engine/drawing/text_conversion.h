// Text conversion before Hershey drawing: umlauts, sharp s, Greek letters and the plus-minus
// escape into forms the vector fonts draw, and the count of the characters a text really draws.
#pragma once

// Number of characters PLplot draws for a text, escape sequences not counted. length 0 means the
// whole zero-terminated text; otherwise at most length characters (and never past the end).
int QUENDAL_VISIBLE_TEXT_LENGTH(const char* text, int length);

// Converts the code page 850 text in place. The buffer holds size characters and the terminator
// (size + 1 bytes); characters pushed past size are lost. The walk converts while fewer than
// size - 2 characters lie before it, and the text ends where it stopped. style is the font family
// 0..3: below 2 the capitals get their dots raised once, otherwise twice.
void QUENDAL_CONVERT_UMLAUTS(char* text, int style, int size);
