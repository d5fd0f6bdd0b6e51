// The steel verification's description in the output list: the material,
// the cross-section with its values and the verification methods with their
// parameters, written once per steel verification into the verification
// output stream (each line after an indent of two blanks). The section
// record trio of a point comes from the application's hook.
//
//   Set_Nachweis_Ausgabe, Nachweis_Ausgabe    the verification output stream
//   Print_Stahl_Material, Print_Stahl_Querschnitt, Print_Stahl_Nachweisverfahren
//   Print_Stahl_Material_Kurz, Print_Stahl_Elastisch_Kurz
#pragma once

#include <cstdio>

#include "tarvextr/steelcheck/stnachw.h"

// The stream the verification chapters of a calculation are written into;
// null while none is written. The setter returns the previous stream.
FILE* Set_Nachweis_Ausgabe(FILE* stream);
FILE* Nachweis_Ausgabe();

// Material of the point's section (and the section and its method data);
// the result of the last write, or the builder's code when the section
// cannot be built. Nothing is written (0) without a stream.
int Print_Stahl_Material(const Stahl_Nachweis_Optionen* options, int point, int spatial);
// The section with its values; the builder's code when it cannot be built.
int Print_Stahl_Querschnitt(const Stahl_Nachweis_Optionen* options, const Querschnitt_Kopf* kopf,
                            const Querschnitt_Werte* werte, const Querschnitt_Name* name, int spatial);
// The verification methods of the block (kind 214 admits fire): plastic
// interaction, plastic methods or the elastic check, the limit ratios and
// the buckling lengths.
int Print_Stahl_Nachweisverfahren(int point, const NachweisDaten* block, void* unused_a, void* unused_b,
                                  void* unused_c, int spatial);
int Print_Stahl_Material_Kurz(const Stahl_Nachweis_Optionen* options, int point);
int Print_Stahl_Elastisch_Kurz(int point, const NachweisDaten* block);
