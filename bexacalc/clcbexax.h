// The calculation protocol of the beam solver: numbered messages on progress
// and problems of a solve, passed to one protocol callback (the calculation
// window installs its own), formatted into a caller's buffer or written into
// a protocol file in the output-list table format. Categories: 4 problems of
// a solution, 8 progress, 16 subdivision and iteration detail; a category
// mask decides what is written and a second mask records which categories
// produced a line. Before the first message of every new combination (the
// solver's current load-case object) a heading names it.
//
// Messages (code: arguments):
//   1: dx (double), load cases (int)         2: iterations, right-hand sides
//   3: none                                  4, 5: x (double), name, value (double)
//   6: iterations, maximum                   7: kind, deviation, reference, x (doubles), name
//   8: iteration, xa, xe, name 1, value 1, name 2, value 2
//   9: xa, xe, pieces                        10: number, xa, xe, local a, local e, end flag
//
//   ClcBexa_Set_Protocol_Callback   installs the callback (null: messages dropped)
//   ClcBexa_Protocol, ClcBexa_Protocol_Detail   send a message to the callback
//   ClcBexa_Format_Protocol   a message (and its heading) into a buffer
//   ClcBexa_Write_Protocol    a message (and its heading) into the protocol file
//   ClcBexa_Reset_Protocol, ClcBexa_Open_Protocol, ClcBexa_Close_Protocol
//   ClcBexa_Protocol_Written  the categories that produced a line
//   ClcBexa_Show_Protocol     the protocol file shown as a table
#pragma once

#include <cstdarg>

inline constexpr int kClcBexa_Protocol_Problems = 4;
inline constexpr int kClcBexa_Protocol_Progress = 8;
inline constexpr int kClcBexa_Protocol_Detail = 16;

// The protocol callback: category, code and the message's arguments.
using ClcBexa_Protocol_Function = int (*)(int category, int code, va_list* args);

// Installs the callback; returns the one it replaces.
ClcBexa_Protocol_Function ClcBexa_Set_Protocol_Callback(ClcBexa_Protocol_Function callback);

// Calls the callback with the arguments; 0 without a callback, else its answer.
int ClcBexa_Protocol(int category, int code, ...);
// The same in category 16.
int ClcBexa_Protocol_Detail(int code, ...);

// Writes the message (after a heading when the combination changed) into
// buffer, never more than size bytes with the terminator. 0 for a null
// buffer, size 0 or less, or a code outside 1..10; else 1 (also when the
// category is not in the mask and nothing is written).
int ClcBexa_Format_Protocol(char* buffer, int size, int category, int code, va_list* args);
// The same into the protocol file, one line per message; 0 without an open
// file or for a code outside 1..10; else 1.
int ClcBexa_Write_Protocol(int category, int code, va_list* args);

// Closes an open protocol file (ending it), clears the written mask, makes
// the next message write a heading and sets the category mask; 1.
int ClcBexa_Reset_Protocol(int mask);
// The reset, then opens the protocol file at path (separators '\\' or '/')
// and writes the table start; 1, or 0 with the mask set to 0 when the path
// is null or the file cannot be opened.
int ClcBexa_Open_Protocol(int mask, const char* path);
// Ends and closes the protocol file; the result of closing, 0 when none is open.
int ClcBexa_Close_Protocol();
// The categories that produced a line since the last reset.
int ClcBexa_Protocol_Written();
// Shows the protocol file as a table when one of the categories produced a
// line; 1 when a path is given, else 0.
int ClcBexa_Show_Protocol(int categories, const char* path, const char* title);
