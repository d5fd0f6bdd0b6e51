// File names of the program on Linux. The program names its files as it did
// on the desktop it was written for: code page 850, "\\" between directories,
// and without regard to case (components and data files come from Windows).
// Every open, test, removal and copy of a file the program names goes through
// here, so that one place turns such a name into a Linux path:
//   - "\\" and "/" both separate directories; joins use "/";
//   - the name is converted to UTF-8 for the file system, names read from the
//     file system are converted back to code page 850;
//   - where a part of the name does not exist exactly, the entry of its
//     directory that differs only in case is used (the first in byte order
//     when there are several).
// Files are read and written byte for byte (there is no text mode): a line
// read from a file written on Windows ends in CR LF, and the line readers
// tolerate the CR.
//
// Temporary files are created atomically under a unique name (mkstemp); the
// caller gets the name of a file that exists and belongs to it.
//
//   Vuk_Native_Path      program name -> Linux path, no disk access
//   Vuk_Find_Path        program name -> Linux path, case-insensitive lookup
//   Vuk_Program_Name     Linux path -> program name (code page 850)
//   Vuk_Join_Path        directory and name joined with "/"
//   Vuk_Name_Part        offset of the name after the last separator
//   Vuk_Fopen            fopen of a program name
//   Vuk_File_Exists      1 when the file exists
//   Vuk_Remove           removes a file
//   Vuk_Rename           renames a file, never over an existing one
//   Vuk_Replace_File     renames a file over its target atomically
//   Vuk_Copy_File        copies bytes, replacing the target only when complete
//   Vuk_Write_File       writes a file anew, replacing it only when complete
//   Vuk_Write_File_Expecting   the same, replacing only the file expected there
//   Vuk_File_Id_Of       an open file's identity: inode, size, time, checksum
//   Vuk_File_Id_At       the same for the file under a name now
//   Vuk_Same_File_Id     1 when two identities name the same unchanged file
//   Vuk_Find_Files       names of the files a wildcard pattern matches
//   Vuk_Find_Directories the same for directories
//   Vuk_Same_Name        1 when two names differ only in case
//   Vuk_Make_Temp_File   creates a new temporary file, returns its name
//   Vuk_Open_Temp_File   creates and opens a new temporary file
//   Vuk_Open_Unnamed_File  opens a new file without a name in a directory
//   Vuk_Open_Regular     opens a file for reading, refusing what is no file
//   Vuk_Error_Text       the reason of a failed file operation, in German
//   Vuk_Set_File_Fault, Vuk_Fault_Stream   faults of a full disk for tests
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The Linux form of a program name: "\\" becomes "/", code page 850 becomes
// UTF-8. The file system is not consulted.
std::string Vuk_Native_Path(std::string_view name);

// The Linux path of a program name, as Vuk_Native_Path, where each part that
// does not exist exactly is replaced by the entry of its directory equal to it
// but for case. Parts without such an entry stay as given (a new file).
std::string Vuk_Find_Path(std::string_view name);

// A Linux path (UTF-8) as the program's text (code page 850).
std::string Vuk_Program_Name(std::string_view native);

// dir and name joined with "/" (no second separator when dir ends in one;
// name alone for an empty dir).
std::string Vuk_Join_Path(std::string_view dir, std::string_view name);

// Offset of the name part: just after the last "\\" or "/", 0 when there is
// none. On Linux a colon is part of a name.
size_t Vuk_Name_Part(std::string_view name);

// Opens the named file with an fopen mode ("r", "w", "a", optionally "+",
// "b" or "t"; "t" is dropped). NULL for a NULL name or mode, a mode not
// starting with r, w or a, or a file that cannot be opened (errno set).
// A mode that writes never follows a symbolic link in the last part of the
// name (ELOOP).
FILE* Vuk_Fopen(const char* name, const char* mode);

// 1 when the named file or directory exists, else 0 (also for NULL).
int Vuk_File_Exists(const char* name);

// Removes the named file: 0 on success, -1 on failure (as remove).
int Vuk_Remove(const char* name);

// Renames a file: 0 on success, -1 on failure. An existing target is never
// replaced (the rename then fails with EEXIST), as on the desktop.
int Vuk_Rename(const char* from, const char* to);

// Renames from over to in one step: a reader sees either the old or the new
// file, never a missing or partial one. 0 on success, -1 on failure (the
// target is then as it was).
int Vuk_Replace_File(const char* from, const char* to);

// Copies the bytes of from into to: 0 on success, -1 on failure. The copy is
// written beside the target and renamed over it only when complete, so a
// failed copy leaves an existing target as it was. keep_existing refuses to
// replace an existing target. The target gets the source's permissions.
int Vuk_Copy_File(const char* from, const char* to, bool keep_existing);

// Writes the named file anew: the writer fills a temporary file of a unique
// name beside it (mkstemp; several programs may save the same file at once),
// which is flushed to the disk and renamed over the file only when the
// writer answered non-zero and every write and the close succeeded; then
// the file holds one whole version, never a mix. The file keeps its
// permissions (a new one gets those of a new file). 1 written; 0 with the
// file as it was and no temporary file left.
int Vuk_Write_File(const char* name, int (*writer)(FILE* f, void* data), void* data);

// A file as a writer last saw it under a name: its device and inode, and,
// since a file copied in place keeps both, its size, modification time and
// a checksum of its bytes; or no file there.
struct Vuk_File_Id {
  bool exists = false;
  unsigned long long dev = 0, ino = 0;
  long long size = 0;
  long long mtime_sec = 0, mtime_nsec = 0;
  unsigned long long sum = 0;
};
// The open file's (read through fd from its start; fd must be readable);
// no file when it cannot be asked.
Vuk_File_Id Vuk_File_Id_Of(int fd);
// What stands under the name now (a link is taken as itself, never
// followed); no file when nothing does.
Vuk_File_Id Vuk_File_Id_At(const char* name);
// True when both name no file, or the same file with the same size, time
// and bytes.
bool Vuk_Same_File_Id(const Vuk_File_Id& a, const Vuk_File_Id& b);
inline constexpr int kVukWriteRefused = -1;
// As Vuk_Write_File for a file that another program may write too: the new
// file replaces only the one `expected` names. Where no file stands under
// the name, the rename never replaces one that appears meanwhile; neither
// another file than the expected one nor the expected one changed since
// (another size, time or bytes) is replaced. 1 written, and *expected
// names the new file; kVukWriteRefused (errno EEXIST) with the other file
// kept and no temporary file left; 0 when the write failed. A null expected
// replaces whatever stands there, as Vuk_Write_File.
int Vuk_Write_File_Expecting(const char* name, int (*writer)(FILE* f, void* data), void* data,
                             Vuk_File_Id* expected);

// The names (without directory, code page 850) of the regular files in the
// pattern's directory whose names match its name part, without regard to
// case: "*" any run of characters, "?" one character, and a final ".*" also
// matches a name without a dot ("*.*" matches every file), as on the
// desktop. Sorted by byte order; empty when nothing matches or the directory
// cannot be read.
std::vector<std::string> Vuk_Find_Files(std::string_view pattern);
// True when the two names (code page 850) are the same but for case, as the
// lookup of a name takes them.
bool Vuk_Same_Name(std::string_view a, std::string_view b);
// The same for the directories in the pattern's directory ("." and ".."
// never).
std::vector<std::string> Vuk_Find_Directories(std::string_view pattern);

// Creates a new empty file named prefix followed by six unique characters in
// dir, atomically, and writes its name (dir joined with it) into name_out.
// Returns name_out, or NULL (nothing created) for a NULL or empty dir, a NULL
// name_out, a name that does not fit size or a failed creation.
char* Vuk_Make_Temp_File(const char* dir, const char* prefix, char* name_out, size_t size);

// As Vuk_Make_Temp_File, and returns the new file opened with mode (which
// must start with r, w or a); NULL on failure with nothing left behind.
FILE* Vuk_Open_Temp_File(const char* dir, const char* prefix, const char* mode, char* name_out,
                         size_t size);

// A new file without a name in the directory dir, opened for writing and
// reading ("w+"): nobody else can open it, and it goes however the process
// ends (O_TMPFILE; where the file system lacks it, a file whose name is
// removed at once). NULL for a NULL or empty dir or when it cannot be made
// (errno set). A fault (below) sees it as dir followed by "/".
FILE* Vuk_Open_Unnamed_File(const char* dir);

// Opens the named file for reading (mode starting with 'r') only when it is
// a regular file: a FIFO or a device would block the reader or never end.
// NULL with errno set otherwise (ENODEV for what is no regular file).
FILE* Vuk_Open_Regular(const char* name, const char* mode);

// The reason of a failed file operation (an errno) as the user reads it.
std::string Vuk_Error_Text(int error);

// --- Faults for tests -------------------------------------------------------

// Makes the file layer fail as a full or broken disk does, for the files
// whose Linux path contains `part` (an empty part: no fault): writes fail
// with `error` once `bytes` bytes went in, and with `rename` set a rename
// onto such a file fails too. Reached by every write through this layer
// (Vuk_Fopen, Vuk_Write_File, Vuk_Copy_File, the temporary and unnamed
// files) and by the streams handed to Vuk_Fault_Stream. Reset_All_State
// ends the fault.
struct Vuk_File_Fault {
  std::string part;
  long bytes = 0;
  int error = 28;  // ENOSPC
  bool rename = false;
};
void Vuk_Set_File_Fault(const Vuk_File_Fault& fault);
// f itself, or, while a fault is set for the Linux path, a stream that
// writes into f's file and fails as the fault says (f is taken over).
FILE* Vuk_Fault_Stream(FILE* f, const std::string& native);
