// The component's history file: the identifier followed by ".HIS", code
// page 850, one line per event with weekday, date and time, e.g.
// "Di 05.03.2024 (14:07) - Eingabedaten gespeichert.". Only appended to.
//
//   Append_History, HistoryFile       append a text
//   Set_History_Time                  a fixed local time (tests)
#pragma once

#include <ctime>

// Appends every line of the text with the prefix "%s %02d.%02d.%04d
// (%02d:%02d) - " of the local time taken once: a line break at the very
// end starts no further line, two in a row write the bare prefix, an empty
// text writes nothing. 0 for a NULL text or when the file cannot be opened;
// otherwise the result of closing the file (0 written).
int Append_History(const char* text);
// The desktop's name for Append_History.
int HistoryFile(const char* text);
// Uses the given local time instead of the clock (NULL: the clock again).
void Set_History_Time(const std::tm* fixed);
