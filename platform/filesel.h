// File selection of the desktop: the user names a file, starting in a
// directory, with a filter. Headless it is a sheet with the files of the
// start directory that match the filter's pattern and a name field; the
// scripted user answers it with `file "name"` or `file cancel`.
//
// Names written as on Windows are taken as the desktop would: a name with a
// drive letter ("C:\\daten\\x.txt") lies in the desktop's HOME directory
// ("C:\\" is HOME itself); a relative name lies in the start directory; an
// absolute Linux path stays as it is.
//
//   InitVUKGetFileNameEx   prepares the selection (title, start directory,
//                          filter, length of the name)
//   VUKGetFileNameEx       lets the user choose; the full name or NULL
#pragma once

// Prepares the selection. title and filter text are copied; start_dir is
// read at every selection (the caller may write the next start directory
// into it, so its buffer must live until the last selection). name_length
// is the room of the name, terminator included (at most 4096). mode is the
// desktop's and recorded. Returns 1, 0 for a NULL start directory.
int InitVUKGetFileNameEx(int mode, const char* title, const char* start_dir,
                         const char* filter_text, const char* pattern, int name_length);
// Shows the selection and returns the full name chosen (code page 850,
// valid until the next selection), NULL when the user cancelled, the name
// does not fit or the selection was not prepared.
const char* VUKGetFileNameEx(int mode);

// The sheet's title and its controls' ids (the scripted user's `file`).
constexpr const char* kFileSelectionTitle = "Dateiauswahl";
constexpr int FILESELECT_OK_ID = 1;
constexpr int FILESELECT_CANCEL_ID = 2;
constexpr int FILESELECT_NAME_ID = 3;
constexpr int FILESELECT_LIST_ID = 4;
