// The actions container as text: the chapter "Einwirkungen" of the input
// document (it has no heading line; the frame writes it after "Abschnitte"
// and before "Nachweise"), the desktop export and the temporary copy.
//
//   "%d"                        number of actions, then per action:
//   header line                 "0x%x %d «%s» %d %d" (+ comment text)
//   "%d %d %d %d %d"            type id, class, subclass, flags, code word
//   type data                   the action type's write slot
//   "%d", folder blocks         header, parent id (-1: none), type id and
//                               subtype, type data
//   "%d", load-case blocks      header, folder id (-1: none), type id
//                               (+ " %d" parameter kind when not 0), type
//                               data, parameter block with kind 2, "%d"
//                               loads, per load "%d" load type id + record
//
// Writers answer 1, or 0 on an output error, a failing write slot, a
// missing list entry or an invalid parameter kind (what was written stays).
// Readers answer a new record, or NULL on any failure with everything read
// so far freed; they take type operations from the active provider and the
// type data from the read slots (a read slot that answers none fails the
// read: the stream would be out of step otherwise). An action or load case
// whose id the exchange block cannot carry (Is_Einwirkung_Id_Exchangeable)
// fails the read with the stream put back at its header line.
//
//   Write_Einwirkungen, Read_Einwirkungen                 the chapter
//   Write_Einwirkungen_Remapped                           under a write provider
//   Read_Einwirkungen_With_Provider                       under a given provider
//   Write_/Read_Einwirkung, Write_/Read_Lastfallordner,
//   Write_/Read_Lastfall, Write_/Read_Lastobjekt          one block each
#pragma once

#include <cstdio>

#include "tarvextr/actions/loadcase.h"

int Write_Einwirkungen(FILE* file, const Einwirkungen* container);
// A new container; a negative action count reads as an empty one.
Einwirkungen* Read_Einwirkungen(FILE* file);
// As Write_Einwirkungen with the write provider set for the duration (NULL:
// none): each record is written under the ops that the provider's getter
// answers for its own type id; no answer writes type id 0 and no data.
int Write_Einwirkungen_Remapped(FILE* file, const Einwirkungen* container, const Einw_Type_Provider* provider);
// As Read_Einwirkungen with provider active for the duration (NULL: the
// active one).
Einwirkungen* Read_Einwirkungen_With_Provider(FILE* file, const Einw_Type_Provider* provider);

int Write_Einwirkung(FILE* file, const Einwirkung* action);
Einwirkung* Read_Einwirkung(FILE* file);
int Write_Lastfallordner(FILE* file, const Lastfallordner* folder);
// A new folder owned by the action (not appended); its parent id is resolved
// at once among the action's folders.
Lastfallordner* Read_Lastfallordner(FILE* file, Einwirkung* action);
int Write_Lastfall(FILE* file, const Lastfall* load_case);
// A new load case owned by the action (not appended); a folder line is read
// when the action's flags have bit 0.
Lastfall* Read_Lastfall(FILE* file, Einwirkung* action);
int Write_Lastobjekt(FILE* file, const Lastobjekt* load);
// A new load object owned by the load case (not appended); type id 0 and ids
// the load getter does not know give an empty one. NULL when the type id
// cannot be read.
Lastobjekt* Read_Lastobjekt(FILE* file, Lastfall* load_case);
