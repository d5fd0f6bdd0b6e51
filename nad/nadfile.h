// National-annex files: one text file per annex, a header with the annex's
// flag picture, name and variant, then one section per Eurocode part, found
// by its keyword line ("#EC0", "#EC2", "#EC3", "#EC5", "#EC6", "#EC9"; the
// EN 1991 tables live in their own values files). The built-in annexes lie
// in DATA\NAD\Standard.NAD and DATA\NAD\Deutschland.NAD, the user's in
// ZAVI\NADS\1.NAD, 2.NAD, ... without gaps. The older single definition
// file ZAVI\NADs-EC2.DEF is converted into user files once.
//
//   Write_NAD_File, Read_NAD_File   the file format
//   Load_NAD                        a built-in or user annex into a record
//   Save_User_NAD                   writes or deletes user annex n
//   Write_Active_NAD_File           the active annex into PREFIX_EC2.NAD
//   Safeguard_Proper_Version        the one-time conversion
//   Seek_NAD_Header                 keyword search of the older records
//   Replace_NAD_Text_File           writes a file beside and renames it over
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "nad/nadrecord.h"

// Writes the whole file. Returns the last section writer's result
// (negative after a write error).
int Write_NAD_File(FILE* f, const NadRecord* record);
// Reads a file: 0 (record untouched) when it does not begin with
// "NAD/Version", or when a section holds a field that does not read as its
// number (*error, when given, then the section, ", Zeile " and the line of
// that field); else the header and every section the file holds, 1. A
// header field that does not read keeps the record's value, a name that
// does not read («...» on one line) is empty; a section the file lacks
// leaves its set as it was. Names longer than the record holds are cut.
int Read_NAD_File(FILE* f, NadRecord* record, std::string* error = nullptr);
// Loads user annex n (n > 0) or the built-in annex base (n = 0) into the
// record without resetting it first; then its EN 1991 values and the
// variant into every part. 1 loaded, 0 not (the record untouched). why,
// when given, receives the reason of a failure in the user's words: the
// file missing ("fehlt"), not readable with its reason (also what is no
// regular file), or a read error with section and line.
int Load_NAD(int n, const char* base, NadRecord* record, std::string* why = nullptr);
// With a record: writes user annex n beside the old file and renames it
// over it, so a failed write keeps the old file. Without: deletes the file
// (0 deleted, -1 not). 0 when ZAVI is not set, on failure and on success.
int Save_User_NAD(int n, const NadRecord* record);
// Writes the active annex (activating "Deutschland" when none is) into the
// file prefix + "_EC2.NAD". 0 when it cannot be written, else the result
// of closing it.
int Write_Active_NAD_File(const char* prefix);
// Converts ZAVI\NADs-EC2.DEF into user annex files 1, 2, ... unless the
// folder ZAVI\NADS exists (the mark that it ran).
void Safeguard_Proper_Version();
// From the current position, finds a line beginning with header (and reads
// the integer behind it into *value when one follows): 1, the stream behind
// that line. A line beginning with stop first: 2, the end of the file: 0;
// both put the position back.
int Seek_NAD_Header(FILE* f, const char* header, const char* stop, int* value);
// Writes a text file through write into a new file beside path and renames
// it over path when complete; false (path as it was) when any step failed.
bool Replace_NAD_Text_File(const char* path, const std::function<bool(FILE*)>& write);
