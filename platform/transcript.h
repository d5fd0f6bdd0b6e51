// The transcript: one UTF-8 line per user-interface event (a message box, a
// question and its answer, the end of the process), so that a person can read
// after a batch run what the program showed. VUK_TRANSCRIPT names the file;
// under tests the lines are also kept in memory.
//
//   Transcript_Event   appends "kind: text" (text in code page 850)
//   Transcript_Lines   the lines kept in memory (UTF-8)
//   Transcript_Flush   flushes the file
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Appends one line "kind: text" and flushes the file; text is code page 850
// and is converted to UTF-8, line ends inside it are written as "\n".
void Transcript_Event(std::string_view kind, std::string_view cp850_text);

// The lines written since the last reset, in UTF-8 (outside tests only the
// last 50).
const std::vector<std::string>& Transcript_Lines();

// True when some line contains the UTF-8 text.
bool Transcript_Contains(std::string_view utf8);

// Flushes the transcript file, if one is open.
void Transcript_Flush();
