// The partial internal forces method on a steel section record: the compute
// entry that assembles the idealised section from the record's extension
// block and the current thin-walled model, and the set-up that idealises a
// table profile or parametric shape into flanges and web (or a tube, a
// solid bar or rectangle), stores it in the record and derives the plastic
// shape factors.
//
//   TSV_Idealisierung, Get_/Put_TSV_Idealisierung   the record in the block
//   Calc_TSV_Profil                       the method on a section record
//   Setup_TSV_Querschnitt, Calc_TSV_Querschnitt(_Ex)   the idealisation
//   Is_TSV_Querschnitt, Is_TSV_Querschnitt_Standard     whether it can be idealised
#pragma once

#include "tarvextr/profiles/qdescr.h"
#include "tarvextr/steelcheck/tsv.h"

// The idealisation kept in the 16 floats of the values' extension block, in
// this order; lengths in cm. A tube keeps its diameter and wall thickness in
// hs and ts, a solid rectangle its sides.
struct TSV_Idealisierung {
  float yR, zR;  // reference point
  float yo, zo;  // centre of the upper flange
  float ys, zs;  // centre of the web
  float yu, zu;  // centre of the lower flange
  float bo, to;  // upper flange: width, thickness
  float hs, ts;  // web: height, thickness
  float bu, tu;  // lower flange: width, thickness
  float alpha_pl_y, alpha_pl_z;  // plastic shape factors
};
static_assert(sizeof(TSV_Idealisierung) == sizeof(Querschnitt_Werte::zusatz));

// The block of the values read as the record; written back from it.
TSV_Idealisierung Get_TSV_Idealisierung(const Querschnitt_Werte* werte);
void Put_TSV_Idealisierung(Querschnitt_Werte* werte, const TSV_Idealisierung& z);

// Calc_TSV on the record's idealisation (class and tag from its flags
// word) with the angle, centroid and shear centre of the current
// thin-walled model, which must be this section's. The value of Calc_TSV.
int Calc_TSV_Profil(const TSV_Schnittgroessen* forces, const TSV_Parameter* parameters, const Querschnitt_Kopf* kopf,
                    const Querschnitt_Werte* werte, const Querschnitt_Name* name, TSV_Ergebnis* result);

// Idealises the section into the values' extension block and flags word
// (class, tag·16 in bits 4..23, bit 24); option bit 0 the weak direction,
// bit 1 the refined rolled I. 2 when the section is not idealised (block
// and flags cleared), 3 when it is (also when its model cannot be built:
// shape factors 0).
int Setup_TSV_Querschnitt(int tag, const Querschnitt_Kopf* kopf, Querschnitt_Werte* werte,
                          const Querschnitt_Name* name, int options);
// 2 for a missing argument, else the set-up's value.
int Calc_TSV_Querschnitt_Ex(int tag, const Querschnitt_Kopf* kopf, Querschnitt_Werte* werte,
                            const Querschnitt_Name* name, int options);
int Calc_TSV_Querschnitt(int tag, const Querschnitt_Kopf* kopf, Querschnitt_Werte* werte,
                         const Querschnitt_Name* name);
// 1 when the set-up idealises the section (with the options), else 0.
int Is_TSV_Querschnitt(const Querschnitt_Kopf* kopf, const Querschnitt_Werte* werte, const Querschnitt_Name* name,
                       int options);
int Is_TSV_Querschnitt_Standard(const Querschnitt_Kopf* kopf, const Querschnitt_Werte* werte,
                                const Querschnitt_Name* name);
