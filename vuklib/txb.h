// TXB text blocks: the free texts (comments of objects, notes of
// verifications) inside the program's text files, and the text buffers the
// text editor works in.
//
// A block is the line "TXB" and the text's length ("TXB%d\n"; 0 for a
// missing or empty text), then the text in chunks of at most 100 characters,
// each on its own line between « and » (0xAE, 0xAF) with every line break
// stored as the byte 0x01, so a chunk never spans two lines of the file.
//
//   Write_Text_Block   writes a block for a text (or none)
//   Read_Text_Block    reads a block into a new text
//   New_Text_Buffer    a zero-filled editor buffer holding a text
//   Text_Size          characters plus the terminator
//   Free_Text          frees a text and returns NULL
#pragma once

#include <cstdio>

// Characters of the text in one chunk line.
inline constexpr int kTextBlockChunk = 100;

// Writes the block of text (NULL: length 0). The guillemets « and » would end
// a chunk early, so the text's own ones are written as '"'. Returns the last
// output call's result: negative when any write failed or f is NULL.
int Write_Text_Block(FILE* f, const char* text);
// Reads the block at the current position (blank lines and blanks before it
// are skipped) into a new text that Free_Text releases. NULL for a bad head
// (the position is then after the character that did not fit) or a length of
// 0 or less. A truncated block gives the characters read (NULL when none);
// no more than the length line says are ever stored. *whole (when given) tells whether the
// block was sound: a head of length 0, or chunks holding the whole length
// without a NUL byte; a reader with a failure path refuses the others.
char* Read_Text_Block(FILE* f, bool* whole = nullptr);
// A zero-filled buffer of n + 1 bytes with the first n characters of text,
// or a single newline when text is NULL; NULL for n below 0 or when memory
// runs out.
char* New_Text_Buffer(const char* text, int n);
// strlen(text) + 1; 0 for NULL.
int Text_Size(const char* text);
// Frees text when set; returns NULL for the caller's pointer.
char* Free_Text(char* text);
