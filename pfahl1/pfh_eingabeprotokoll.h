// The input protocol of the pile: the first part of the pile's result list.
// It sets the page up and writes the title block with the program line and
// the standards the run follows, the preliminary remark, the table of pile
// data, the support conditions at head and foot, the soil protocol, the
// bedding approach and the loads. It reads the current pile, its
// calculation parameters and its soil profile and changes none of them.
//
//   Pfh_Write_Eingabeprotokoll   the whole protocol into an open output list
//   Pfh_Standards_Zeilen         the lines of the standards block
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "pfahl1/pfahl.h"

// Writes the protocol of the current pile into file (nothing for a null
// file).
void Pfh_Write_Eingabeprotokoll(FILE* file);

// The lines of the standards block (each ending in a line feed) for the
// pile and parameters, the active national annex's name given.
std::vector<std::string> Pfh_Standards_Zeilen(const PfahlDaten* pile, const PfhParam* param,
                                              const char* annex);
