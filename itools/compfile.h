// The component identifier and the component's files. The desktop starts the
// program with the identifier, the path of the component without a suffix;
// every file of the component is the identifier followed by a suffix
// ("-.INP", "-.OLI", ".HIS", ...). No name built here is longer than 260
// characters: a longer one is refused, never silently cut.
//
// Beside the component files lie temporary files in the desktop's TEMP
// directory, the backup and compare copies with which the program finds out
// whether its current state differs from the saved one, and closing the
// program's registered streams at the start of a calculation. Every file is
// opened through platform/vukpath (both separators, case-insensitive lookup).
//
//   Set_Component_Id, Get_Component_Id, Get_Component_Dir
//   Component_File_Name, Build_Component_File_Name     names
//   Open_Component_File, Component_File_Exists, Remove_Component_File,
//   Rename_Component_File, Copy_Component_File, Remove_Component_Files,
//   Copy_Component_Text_File                           component files
//   Close_Written_File, Open_Component_List, Close_Component_List,
//   Discard_Component_List, Cut_Component_Lists,
//   Remove_Component_List                              lists written
//   Make_Temp_File_Name, Open_Temp_File, Close_Temp_File,
//   Temp_File_Name                                      temporary files
//   Open_Scratch_File, Close_Scratch_File, Close_Work_File,
//   Scratch_Failure, Clear_Scratch_Failure             scratch and work files
//   Set_Backup_Names, Set_Backup_Names_Suffix, Change_Test_Off,
//   Write_Backup, Write_Calc_Backup, Write_State_To, Open_Backup,
//   Read_File_With, Read_Backup_With, Read_Calc_Backup_With,
//   Files_Differ, State_Differs_From, State_Differs_From_Backup,
//   State_Differs_From_Document, State_Differs_From_Calc_Backup,
//   Remove_Backup, Remove_Calc_Backup, Remove_Backup_Files,
//   Backup_Exists, File_Exists, Copy_Text_File          backup and compare
//   Close_All_Files                                     end of a calculation
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// Longest name of a file built here, in characters.
inline constexpr int kMaxFileName = 260;

// --- Identifier and directory -----------------------------------------------

// Stores the identifier (cut to 260 characters; NULL stores the empty one)
// and derives the component directory: the text before the last "\\" or "/",
// else up to and including a colon (a drive), else the current directory.
// Returns the stored identifier.
const char* Set_Component_Id(const char* id);
// The stored identifier ("" before Set_Component_Id).
const char* Get_Component_Id();
// The component directory derived from the identifier.
const char* Get_Component_Dir();

// --- Component files (identifier followed by suffix; NULL suffix: the
// identifier alone) ----------------------------------------------------------

// The name in a static buffer, valid until the next call of this function,
// Component_File_Exists or Remove_Component_File; NULL when over 260.
const char* Component_File_Name(const char* suffix);
// The name copied into buffer (size bytes with the terminator). Returns
// buffer when the whole name fits and is not over 260 characters; else the
// buffer holds as much as fits, terminated, and the result is NULL. NULL for
// a NULL buffer or a size below 1.
char* Build_Component_File_Name(char* buffer, const char* suffix, int size);
// The component file opened with the fopen mode; NULL when the name is too
// long or the file cannot be opened.
FILE* Open_Component_File(const char* suffix, const char* mode);
// 1 when the component file exists, else 0 (also for a name too long).
int Component_File_Exists(const char* suffix);
// 0 when the file was removed, 1 when removing failed or the name is too long.
int Remove_Component_File(const char* suffix);
// 1 when the file with the old suffix now has the new suffix, 0 on failure,
// for a name too long, or when a file with the new suffix exists already.
int Rename_Component_File(const char* old_suffix, const char* new_suffix);
// Copies the source component file to the target one through VUKCopyFile
// with the flag (0 replaces the target). 1 on success, else 0 (also for a
// name too long).
int Copy_Component_File(const char* source_suffix, const char* target_suffix, int flag);
// Removes every file matching the identifier followed by the pattern ("*"
// and "?", without regard to case). Returns the number removed; -1 when the
// joined pattern is over 260 characters.
int Remove_Component_Files(const char* pattern);
// Copies the source component file into the target one. 0 on success, 1 when
// a file cannot be opened, read or written (an existing target then stays as
// it was).
int Copy_Component_Text_File(const char* target_suffix, const char* source_suffix);

// Closes a list file the program wrote (f null: it could not be opened, and
// open_error says why); true when every byte went in. Otherwise a box
// "Die Druckliste wurde nicht geschrieben:" / "<name>: <reason>" says so and
// the end's status says output was lost (Vuk_Mark_Output_Lost).
bool Close_Written_File(FILE* f, const std::string& name, int open_error);
// Opens the component's list file under the suffix for writing beside its
// old version: a hidden new file ".<name>.XXXXXX" in the same folder, which
// Close_Component_List renames over the list only when it is whole. An
// interruption (a signal, a full disk) thus leaves the old list as it was.
// NULL (errno set) when it cannot be made.
FILE* Open_Component_List(const char* suffix);
// The same as Close_Written_File for the component's list file under the
// suffix, which a list handed over includes. Opened by Open_Component_List,
// a whole list is flushed to the disk and renamed over the old one; cut,
// the new file goes and the old list stays. Opened otherwise, a cut list is
// removed. Cut, the suffix stays in Cut_Component_Lists until it is written
// whole again.
bool Close_Component_List(FILE* f, const char* suffix);
// Closes a list opened by Open_Component_List without it ever standing as
// the list: its hidden file goes, the old list stays as it was.
void Discard_Component_List(FILE* f);
// The suffixes of the component's lists last cut short.
const std::vector<std::string>& Cut_Component_Lists();
// Removes the component's list file under the suffix: a list not there is
// not cut short either. Remove_Component_File's result (1 for NULL).
int Remove_Component_List(const char* suffix);

// --- Temporary files --------------------------------------------------------

// Creates a new empty file in the desktop's TEMP directory (prefix "VUK"; the
// system's temporary directory with "VUK_" when that fails) and writes its
// name into buffer (at least 261 bytes). The file exists and belongs to the
// caller, who removes it. Returns buffer; NULL for a NULL buffer or when no
// file can be created.
char* Make_Temp_File_Name(char* buffer);
// Creates a temporary file as Make_Temp_File_Name and opens it with mode in
// the lowest free of five slots. NULL when all five are in use or the file
// cannot be created or opened (the slot stays free).
FILE* Open_Temp_File(const char* mode);
// For a stream of a slot: closes it, removes its file and frees the slot;
// 1 when the close succeeded, else 0; 0 for a stream that is not in a slot.
int Close_Temp_File(FILE* stream);
// The file name of a slot's stream (for a program that writes into it);
// NULL for a stream that is not in a slot.
const char* Temp_File_Name(FILE* stream);

// --- Scratch files -----------------------------------------------------------

// A new scratch file without a name, opened for writing and reading ("w+"),
// in the desktop's TEMP directory (the system's temporary directory when
// that fails), as every working file: it goes however the process ends.
// NULL when none can be made, which counts as a scratch file that failed
// (Close_Scratch_File): the box "Eine Hilfsdatei wurde nicht angelegt:"
// names TEMP and the other folder with their reasons.
FILE* Open_Scratch_File();
// Closes a scratch file; true when every write and read on it went through.
// Otherwise the first failure since Clear_Scratch_Failure is kept with its
// reason, a box "Eine Hilfsdatei wurde nicht geschrieben:" / "<directory>:
// <reason>" says so and the end's status says output was lost
// (Vuk_Mark_Output_Lost): what was computed through it is incomplete.
bool Close_Scratch_File(FILE* f);
// The same for a component file that a run writes and reads back (NULL:
// it could not be opened, for the reason open_error): closed, and when a
// write or read on it failed, a failure of the run as above, the box naming
// the file.
bool Close_Work_File(FILE* f, const std::string& name, int open_error);
// The reason (an errno) of the first scratch file that failed since
// Clear_Scratch_Failure; 0 when none did.
int Scratch_Failure();
void Clear_Scratch_Failure();

// --- Backup and compare copies ------------------------------------------------

// Writes the complete current state into the open stream; 0 on success.
typedef int (*Backup_Writer)(FILE* stream);
// Read the file behind the stream and close the stream; the result is passed on.
typedef int (*Backup_Reader)(FILE* stream);
typedef int (*Named_File_Reader)(FILE* stream, const char* name);

// Registers the writer and names the copies dir + name + ".bak", ".clcbak"
// and ".cmp" (a name over 260 characters stays empty and is never opened);
// takes the document and calculation-file names when they are not NULL.
void Set_Backup_Names(Backup_Writer writer, const char* dir, const char* name,
                      const char* document, const char* calc_file);
// The same, with the document and calculation-file names dir + suffix1 and
// dir + suffix2 (each when not NULL).
void Set_Backup_Names_Suffix(Backup_Writer writer, const char* dir, const char* name,
                             const char* suffix1, const char* suffix2);
// Switches the facility off: from then on writing and comparing return 1 and
// removing does nothing.
void Change_Test_Off();

// Write the current state through the writer into the ".bak" or ".clcbak"
// copy or into any file: into a new file beside it that replaces it only
// when complete, so a failed write keeps the previous copy. The writer's
// result; 1 when the facility is off, no writer is registered, or the file
// cannot be written, closed or put in place.
int Write_Backup();
int Write_Calc_Backup();
int Write_State_To(const char* file_name);

// The ".bak" copy opened for reading (the caller closes it); NULL when the
// facility is off or the copy is missing.
FILE* Open_Backup();
// Open the file for reading and hand the stream to the reader, which closes
// it; the reader's result, 1 when the file cannot be opened. They work also
// while the facility is off.
int Read_File_With(Named_File_Reader reader, const char* file_name);
int Read_Backup_With(Backup_Reader reader);
int Read_Calc_Backup_With(Backup_Reader reader);

// 0 when both files hold the same bytes, 1 when they differ, either cannot
// be opened or read, or the facility is off.
int Files_Differ(const char* name1, const char* name2);
// Writes the current state into the ".cmp" copy and compares it with the
// file: 0 equal, 1 different; 1 when the facility is off, the writer fails or
// the copy cannot be written.
int State_Differs_From(const char* file_name);
// The same against the ".bak" copy, the document, and the ".clcbak" copy
// (the last, with a calculation file registered, only while that file
// exists; else 1).
int State_Differs_From_Backup();
int State_Differs_From_Document();
int State_Differs_From_Calc_Backup();

// Remove the ".bak", the ".clcbak", or all three copies; nothing while the
// facility is off. Return 0.
int Remove_Backup();
int Remove_Calc_Backup();
int Remove_Backup_Files();

// 1 when the ".bak" copy exists, else 0.
int Backup_Exists();
// 1 when the file exists, else 0.
int File_Exists(const char* file_name);
// Copies source into target. 0 on success, 1 when a file cannot be opened,
// read or written (an existing target then stays as it was).
int Copy_Text_File(const char* target, const char* source);

// --- Closing --------------------------------------------------------------------

// Releases the desktop library's pictures and closes the streams this module
// registered (the temporary-file slots), removing their files and freeing
// the slots. Streams opened elsewhere are left to their owners. Returns the
// number of streams closed.
int Close_All_Files();
