// The error list of the verification calculation (TARVNWER.TMP): every
// failed step of a verification writes one line naming the step and the
// object; at the end of a run the list is shown as a table. The list starts
// disabled; Discard_Nachweis_Errors enables it (and empties it).
//
//   Log_Nachweis_Error, Close_Nachweis_Errors, Discard_Nachweis_Errors,
//   Nachweis_Errors_Usable, Set_Nachweis_Errors_File
#pragma once

// Appends " " + the message + "\n"; the file is created with its table
// header on the first line. Every message also goes to the transcript.
// Nothing more while the list is disabled or failed;
// a failed create or write shows "Fehler beim Schreiben der Fehlermeldung
// !!!" once and disables the list for the process.
void Log_Nachweis_Error(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Closes the list; when something was written shows it under the title
// "Fehlermeldungen und Warnungen" and returns 1, else 0.
int Close_Nachweis_Errors();
// Closes and deletes the list and enables it.
void Discard_Nachweis_Errors();
// 1 unless the list is disabled (a failed list counts as usable: its
// failure was shown once).
int Nachweis_Errors_Usable();
// The component file suffix of the list (NULL: "TARVNWER.TMP"); the text
// must outlive its use.
void Set_Nachweis_Errors_File(const char* suffix);
