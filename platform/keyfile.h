// Keyed archive files of the desktop: named entries of bytes, each under a
// number (the key), in one file per archive. The result viewer keeps its
// view settings and output selections in them, the desktop the information
// texts of objects.
//
// An archive is read whole when opened (a missing file is an empty archive)
// and written whole by a flush (and by closing it after a change): the new
// contents go into a temporary file beside it, which is renamed over the old
// one only when completely written, so a failed flush leaves the old file as
// it was. A file that is not a whole archive (cut, or a length running past
// its end) does not open.
//
// Entry names are bytes compared exactly (code page 850; the reserved name
// "\n\r\t" is a name like any other). Reading and writing work on the
// current entry, chosen by VUKKeyFileSearch or made by VUKKeyFileNew, from
// its start on. The handle -1 (no archive) makes every call fail.
//
// File format (little-endian): "MORAKEY1", the number of entries (u32),
// then per entry: key (i32), name length (u32), name bytes, size (u32),
// bytes.
//
//   VUKKeyFileOpen VUKKeyFileClose VUKKeyFileFlush
//   VUKKeyFileSearch VUKKeyFileNew VUKKeyFileRead VUKKeyFileWrite
//   VUKKeyFileDelete VUKKeyFileRename VUKKeyFileArchive VUKKeyFileExtract
//   Edit_CopyAction_of_PS   the sheet choosing an entry name and store/load
#pragma once

// The room of an entry name buffer, terminator included.
constexpr int VUK_KEYFILE_NAME_SIZE = 64;

// Opens the archive file (program name). Returns its handle (0 or more), -1
// when the file cannot be read or is not a whole archive.
int VUKKeyFileOpen(const char* path);
// Writes pending changes (as VUKKeyFileFlush) and closes the archive.
// 0 on success, -1 for a bad handle or a failed write (it is closed anyway).
int VUKKeyFileClose(int archive);
// Writes the archive to its file. 0 on success, -1 on failure (the file is
// then as before).
int VUKKeyFileFlush(int archive);

// 0 when an entry of that key and name exists (it becomes the current
// entry, read from its start), else -1.
int VUKKeyFileSearch(int archive, int key, const char* name);
// Makes a new empty entry and makes it current. 0 on success, -1 when an
// entry of that key and name exists or the name is longer than the room of
// a name buffer.
int VUKKeyFileNew(int archive, int key, const char* name);
// Reads up to size bytes of the current entry from where reading stopped.
// Returns the number read, -1 without a current entry.
int VUKKeyFileRead(int archive, void* buffer, int size);
// Writes size bytes into the current entry where writing stopped (it grows
// as needed). Returns the number written, -1 without a current entry.
int VUKKeyFileWrite(int archive, const void* buffer, int size);
// Removes the entry. 0 on success, -1 when there is none.
int VUKKeyFileDelete(int archive, int key, const char* name);
// Renames the entry. 0 on success, -1 when there is none or the new name is
// taken.
int VUKKeyFileRename(int archive, int key, const char* old_name, const char* new_name);
// The entry (made or replaced) takes the bytes of the file. 0 on success,
// -1 when the file cannot be read.
int VUKKeyFileArchive(int archive, int key, const char* name, const char* path);
// Writes the entry's bytes into the file (replacing it). 0 on success, -1
// when there is no such entry or the file cannot be written.
int VUKKeyFileExtract(int archive, int key, const char* name, const char* path);

// The sheet "Name des Eintrags": the names of the archive's entries of the
// key in a list, a name field preset from name (a buffer of
// VUK_KEYFILE_NAME_SIZE bytes), and "speichern", "laden", "abbrechen".
// title names the archive ("" or null: none). Returns 1 for speichern, 2
// for laden (the name field's text then in name), 0 for abbrechen or the
// close box.
int Edit_CopyAction_of_PS(int archive, int key, char* name, const char* title);
// The sheet's title and its controls' ids (the scripted user's
// `copyaction store|load "name"`).
constexpr const char* kCopyActionTitle = "Name des Eintrags";
constexpr int COPYACTION_STORE_ID = 1;
constexpr int COPYACTION_LOAD_ID = 2;
constexpr int COPYACTION_NAME_ID = 3;
constexpr int COPYACTION_LIST_ID = 4;
constexpr int COPYACTION_CANCEL_ID = 10;

// Tests: the next n flushes fail while writing (as a full disk would).
void VUKKeyFile_Fail_Next_Writes(int n);
// Tests: the next n VUKKeyFileWrite calls write nothing and answer 0.
void VUKKeyFile_Fail_Next_Entry_Writes(int n);
