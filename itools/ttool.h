// String and token helpers on NUL-terminated code-page-850 byte strings: the
// timber fastener readers split their data lines into tokens here, the timber
// grade texts cut their trailing blanks. White space is what isspace reports
// for the byte (taken as unsigned char).
//
// New strings come from malloc and are freed by the caller with free, unless
// an operation says otherwise. Left_String, Right_String and Mid_String return
// one of eight ring buffers that the module keeps: a result stays valid until
// the eighth following call of these three.
//
//   Cut_Trailing_Blanks                 trailing blanks removed in place
//   Protect_Blanks / Restore_Blanks     blank <-> byte 0xFE in place
//   Collapse_White_Space(_Copy)         runs of white space to one blank
//   Replace_Char_By_String              every c[0] replaced by a text
//   Pad_Right                           padded with blanks or cut to a width
//   Find_From                           substring search from a position
//   Left_String / Right_String / Mid_String / Release_Ring_String
//   Count_Words / Split_Into_Tokens     white-space separated words
#pragma once

// The byte that stands for a protected blank.
inline constexpr unsigned char kProtectedBlank = 0xFE;
// Number of result buffers in the ring.
inline constexpr int kRingSlots = 8;

// Removes the trailing blanks of s in place; returns how many (0 when s is
// empty or does not end in a blank, the whole length for blanks only).
int Cut_Trailing_Blanks(char* s);
// Replaces every blank of s by the byte 0xFE in place; returns the length.
int Protect_Blanks(char* s);
// Replaces every byte 0xFE of s by a blank in place; returns the length.
int Restore_Blanks(char* s);

// Replaces every run of white space in s by one blank, in place; returns s
// (NULL for NULL).
char* Collapse_White_Space(char* s);
// The same on a new copy of s (freed by the caller); NULL for NULL. Running out
// of memory ends the process.
char* Collapse_White_Space_Copy(const char* s);

// A new string (freed by the caller) in which every occurrence of the
// character c[0] is replaced by text; s itself when c[0] does not occur (or s
// is NULL or empty). *count receives the number of occurrences. Running out of
// memory ends the process.
char* Replace_Char_By_String(const char* s, const char* c, const char* text, int* count);

// Pads s with blanks to n characters, or cuts it at n; s must hold n + 1 bytes.
void Pad_Right(char* s, int n);

// Index in s of the first occurrence of pattern at or after pos; -1 when there
// is none; 0 when pos is beyond the end of s (a negative pos counts as beyond).
int Find_From(int pos, const char* s, const char* pattern);

// A ring buffer holding the first min(n, length) characters of s.
char* Left_String(const char* s, unsigned n);
// A ring buffer holding the last min(n, length) characters of s.
char* Right_String(const char* s, unsigned n);
// A ring buffer holding up to n characters of s from index start on; NULL (and
// the ring not advanced) when start is not below the length.
char* Mid_String(const char* s, unsigned start, unsigned n);
// Frees p when it is a ring buffer that the call which last used its slot
// allocated or grew, and empties the slot; otherwise does nothing.
void Release_Ring_String(const char* p);

// Number of maximal runs of characters that are not white space.
int Count_Words(const char* s);
// Splits s at white space: 1 with *count tokens in a new array of new strings
// (the caller frees every token and the array); 0 when there is no token or
// memory ran out (nothing is left allocated, the outputs unchanged).
int Split_Into_Tokens(const char* s, int* count, char*** tokens);
