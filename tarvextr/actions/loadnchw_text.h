// The verification tree as text: the body of the chapter "Nachweise" of the
// input document and of the desktop export. Fields are separated by white
// space; headers are parameter-header lines, blocks parameter-block text.
//
//   tree            "%d %d" verifications and parameter type id, header,
//                   parameter data, the verifications
//   verification    header, "%d" type id, data, "%d" + extreme sets,
//                   "%d" + collectives, "%d" + groups
//   extreme set     header (bit 0x80000 when a flags word follows), flags
//                   word (1 block, 2 sub-sets), block, "%d" + entries
//                   "%d %d\n%f %f %f %f" (kind, target number, f1..f4),
//                   "%d" + sub-sets
//   collective      header (0x80000 with block), "1" and block,
//                   "%d" + entries "%d %d\n%f %f"
//   group           header, "%d" group type id, group data
// Older texts read too: a first line with the count alone (no header, the
// parameter type's default data); a verification without bit 0x10000000
// ends after its collectives.
//
// Entry targets are numbers resolved in the actions container; an entry
// whose target is missing is dropped (Nachweise_Dropped_Entries counts
// them for the caller to report). Writers answer 1, or 0 on a write error,
// a NULL list item or a failing write operation; readers a new record, or
// NULL with everything read so far freed.
//
//   Write_Nachweise, Write_Nachweise_With_Provider
//   Read_Nachweise, Read_Nachweise_Into, Read_Nachweise_With_Provider
//   Nachweise_Dropped_Entries
//   Write_/Read_Nachweis, _Extremierung, _Lastkollektiv, _LastkollektivGruppe
#pragma once

#include <cstdio>

#include "tarvextr/actions/loadnchw.h"

int Write_Nachweise(FILE* file, const Nachweise* tree);
// With the write provider set to provider (when not NULL) for the duration.
int Write_Nachweise_With_Provider(FILE* file, const Nachweise* tree, const Nw_Type_Provider* provider);
Nachweise* Read_Nachweise(FILE* file, Einwirkungen* actions);
// With tree NULL as Read_Nachweise; else the text's verifications are
// appended to tree, whose header and parameter data stay (those of the
// text are read and dropped). The tree, or NULL on failure (verifications
// already appended stay).
Nachweise* Read_Nachweise_Into(FILE* file, Einwirkungen* actions, Nachweise* tree);
// With the provider in use set to provider (when not NULL) for the duration.
Nachweise* Read_Nachweise_With_Provider(FILE* file, Einwirkungen* actions, const Nw_Type_Provider* provider);
// The entries dropped for a missing target since the last tree read began.
int Nachweise_Dropped_Entries();

int Write_Nachweis(FILE* file, const Nachweis* verification);
int Write_Extremierung(FILE* file, const Extremierung* set);
int Write_Lastkollektiv(FILE* file, const Lastkollektiv* collective);
int Write_LastkollektivGruppe(FILE* file, const LastkollektivGruppe* group);
Nachweis* Read_Nachweis(FILE* file, Einwirkungen* actions);
// NULL also for a NULL actions container.
Extremierung* Read_Extremierung(FILE* file, Einwirkungen* actions);
Lastkollektiv* Read_Lastkollektiv(FILE* file, Einwirkungen* actions);
LastkollektivGruppe* Read_LastkollektivGruppe(FILE* file, Einwirkungen* actions);
