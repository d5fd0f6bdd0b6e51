// The desktop environment as the program sees it: the desktop's directories,
// the current object (the component the process works on), file copy and
// removal, the file search, and the table of standard I/O functions the
// program hands to the desktop library.
//
// Headless, the desktop is the process environment. The directories are the
// variables of the same names. The current object is read from variables of
// this layer, each with a default:
//   VUK_CUROB_BASICNAME, VUK_CUROB_SUFFIXNAME  the component's names; default
//                              the name part of the component identifier
//   VUK_CUROB_APPNUMBER        application number; default 0
//   VUK_CUROB_PROGRAMPATH      program directory; default the executable's
//   VUK_CUROB_PRIVAT_DATAPATH  private data directory; default the program
//                              directory
//   VUK_CUROB_PROGRAMSTRING    the program's name; default "mora"
//   VUK_CUROB_PROGRAMNAME      the program's name in the desktop (archive
//                              files); default "MORA"
//   VUK_CUROB_ROOTPATH, VUK_CUROB_IDENTIFICATION   the directory and name of
//                              the component; default the directory and
//                              name part of the component identifier
//   VUK_CUROB_OBJECTID         the component's object id; default 0
//   VUK_CUROB_FILERNAME        the component's file; default the identifier
//   VUK_CUROB_VERSIONSTRING    the program's version text; default none
// Values from the environment are UTF-8 and are handed out in code page 850
// like every other text of the program.
//
//   VUKGetEnv                  a desktop directory ("DATA", "EXEC", "TEMP",
//                              "ZAVI", "HOME"), NULL when unset
//   VUK_Set_Object_Path        tells the desktop the component identifier
//   CurOb_Basicname, CurOb_Suffixname, CurOb_Programstring,
//   CurOb_Programpath, CurOb_Privat_Datapath, CurOb_Application_Number,
//   Set_CurOb_Basicname, CurOb_Rootpath, CurOb_Identification,
//   CurOb_Object_Id, Set_CurOb_Object_Id, CurOb_Programname,
//   CurOb_Filername, CurOb_Versionstring,
//   Update_CurOb_File          the current object
//   VUKFrameHandle             the frame window's handle
//   VUKCopyFile, VUKRemoveFile copy and remove a file
//   DOSFindFirstFile, DOSFindFirstDirectory, DOSFindNext, DOSFindClose
//                              wildcard file and directory search
//   VUKSetStdioFctPtr, VUK_STDIO_FCT              standard I/O table
//   VUKCloseAllDIBs            releases the pictures (none headless)
//   VUKSpawnv ...              companion programs (vukspawn.h)
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/vukspawn.h"  // program start, kept here for the callers

// The value of a desktop key: the environment variable of that name in code
// page 850; NULL when it is unset or empty. Valid until the next call with
// the same key.
const char* VUKGetEnv(const char* key);

// Stand-in for the desktop knowing which component it started the process
// for: the component identifier, from which the default names are taken.
// NULL forgets it.
void VUK_Set_Object_Path(const char* component_id);

// The component's basic name (shown as the frame title and in outputs): the
// name set by Set_CurOb_Basicname, else VUK_CUROB_BASICNAME, else the name
// part of the component identifier; NULL when none is known.
const char* CurOb_Basicname();
// Sets the basic name (a copy is kept; NULL goes back to the default).
// Returns 1.
int Set_CurOb_Basicname(const char* name);
// The component's suffix name: VUK_CUROB_SUFFIXNAME, else the name part of
// the component identifier; NULL when none is known.
const char* CurOb_Suffixname();
// The program's name in file names of the desktop: VUK_CUROB_PROGRAMSTRING,
// else "mora".
const char* CurOb_Programstring();
// The program directory: VUK_CUROB_PROGRAMPATH, else the directory of the
// executable; NULL when neither is known.
const char* CurOb_Programpath();
// The desktop's private data directory: VUK_CUROB_PRIVAT_DATAPATH, else the
// program directory; NULL when neither is known.
const char* CurOb_Privat_Datapath();
// The application number of the component program: VUK_CUROB_APPNUMBER when
// it is a whole number, else 0.
int CurOb_Application_Number();

// The directory the component lies in: VUK_CUROB_ROOTPATH, else the
// directory part of the component identifier; NULL when neither is known.
const char* CurOb_Rootpath();
// The component's designation within its directory: VUK_CUROB_IDENTIFICATION,
// else the name part of the component identifier; NULL when unknown.
const char* CurOb_Identification();
// The component's object id in the desktop: the one set by
// Set_CurOb_Object_Id, else VUK_CUROB_OBJECTID when a whole number, else 0.
int CurOb_Object_Id();
// Sets the object id (after "speichern unter"). Returns 1.
int Set_CurOb_Object_Id(int id);
// The program's name in the desktop: VUK_CUROB_PROGRAMNAME, else "MORA".
const char* CurOb_Programname();
// The component's file as the desktop files it: VUK_CUROB_FILERNAME, else
// the component identifier; NULL when neither is known.
const char* CurOb_Filername();
// The program's version text: VUK_CUROB_VERSIONSTRING; NULL when unset.
const char* CurOb_Versionstring();
// Tells the desktop the current object changed (basic name, object id);
// headless a transcript line "current object: <name> <id>". Returns 1.
int Update_CurOb_File();
// The frame window's handle as the desktop knows it; headless the process
// id (never 0, so it can mark the shared block as taken).
int VUKFrameHandle();

// Copies the file source to target byte for byte. flag 0 replaces an existing
// target (what every caller of the program passes); any other flag refuses to
// replace one. The target is replaced only by a complete copy. Returns 1 on
// success, 0 on failure.
int VUKCopyFile(const char* source, const char* target, int flag);
// Removes the file. flag is not used (the program passes 0). Returns 1 when
// the file was removed, else 0.
int VUKRemoveFile(const char* name, int flag);

// Record of a file search. name points to the found file's name (without
// directory) and stays valid until the next call with the record.
struct DOS_FIND_DATA {
  const char* name = nullptr;
  void* search = nullptr;  // owned by the search until DOSFindClose
};
// Starts a search for the files that match the pattern ("*" and "?" in the
// name part, without regard to case; see Vuk_Find_Files). Returns 0 and the
// first name in the record when a file was found, else non-zero.
int DOSFindFirstFile(const char* pattern, DOS_FIND_DATA* find);
// The same for directories ("." and ".." never).
int DOSFindFirstDirectory(const char* pattern, DOS_FIND_DATA* find);
// 0 and the next name while further files are found, else non-zero.
int DOSFindNext(DOS_FIND_DATA* find);
// Releases the search (also after a search that found nothing). Returns 0.
int DOSFindClose(DOS_FIND_DATA* find);

// The table of 18 standard I/O functions through which the desktop library
// reads and writes the program's streams, in the desktop's order.
struct Vuk_Stdio_Table {
  int32_t count;  // 18
  FILE* (*Fopen)(const char* name, const char* mode);
  int (*Fclose)(FILE* f);
  size_t (*Fread)(void* buf, size_t size, size_t n, FILE* f);
  size_t (*Fwrite)(const void* buf, size_t size, size_t n, FILE* f);
  int (*Ferror)(FILE* f);
  int (*Fscanf)(FILE* f, const char* fmt, ...);
  int (*Fprintf)(FILE* f, const char* fmt, ...);  // negative on failure
  int (*Fseek)(FILE* f, long offset, int whence);
  long (*Ftell)(FILE* f);
  int (*Fsetpos)(FILE* f, const fpos_t* pos);
  int (*Fgetpos)(FILE* f, fpos_t* pos);
  char* (*Fgets)(char* buf, int n, FILE* f);
  int (*Fgetc)(FILE* f);
  int (*Fputs)(const char* text, FILE* f);
  int (*Fputc)(int c, FILE* f);
  int (*Ungetc)(int c, FILE* f);
  int (*Sscanf)(const char* text, const char* fmt, ...);
  int (*Sprintf)(char* buf, const char* fmt, ...);
};

// The standard table of this platform: the C library's functions, with
// names opened through Vuk_Fopen and printf output through Vuk_Fprintf
// (three-digit exponents), as the program's runtime on the desktop did.
const Vuk_Stdio_Table* Vuk_Standard_Stdio_Table();
// Installs the program's table (kept by address; NULL goes back to the
// standard table). Returns 0.
int VUKSetStdioFctPtr(const Vuk_Stdio_Table* table);
// The table in use: the installed one, else the standard table.
const Vuk_Stdio_Table* Vuk_Stdio_Fct();
// The desktop library's name for the table in use: VUK_STDIO_FCT->Fprintf(...).
#define VUK_STDIO_FCT (Vuk_Stdio_Fct())

// Releases every picture the desktop library holds; headless there are none.
void VUKCloseAllDIBs();
