// The section provider of the axis run: the section record of every axis
// point that the verification kinds compute with. A steel pile's points
// carry its steel section (class 2), built once per run from the pile's
// profile with the check options of the pile's steel design options; the
// points of a concrete pile are of class 3. The provider also installs the
// steel check (the steel library's, on that record) and the data of the
// steel description list into the steel texts' source, and the section
// class into the axis list's surroundings.
//
//   Objekt_Section, Build_Steel_Section_Descriptor
//   Objekt_Node_Data, Objekt_Section_Class, Forget_Objekt_Sections
//   Objekt_Steel_Check, Objekt_Steel_Daten, Install_Objekt_Section_Provider
//   Set_Objekt_Liro_File
//   Write_Steel_Gesamt_Ausnutzung, Write_Default_Zusammenfassung
#pragma once

#include <cstdio>

#include "tarvextr/profiles/qdescr.h"

struct ExtrInfo;
struct Nachweis;
struct NachweisDaten;
struct PfhBemopStahl;
struct Stp_Daten;

// Section classes of a point.
inline constexpr int kSectionTimber = 1;
inline constexpr int kSectionSteel = 2;
inline constexpr int kSectionConcrete = 3;

struct Objekt_Section {
  int cls = 0;     // -1 while built, then 1 timber, 2 steel, 3 reinforced concrete; 0 none
  int caller = 0;  // the descriptor's caller value
  int shapes = 0;  // 6
  Querschnitt_Kopf kopf{};
  Querschnitt_Werte werte{};
  Querschnitt_Name name{};
};

// The steel record of the descriptor at the relative position x, with the
// check options of the steel design options (the pile's when null) and the
// design code (en: EN 1993-1-1, else DIN 18800); clear zeroes the record
// first. 0 when the section cannot be built (the class then is not 2);
// else the value of the set-up of the partial internal forces method (3
// idealised, 2 not), or the c/t option's code (maybe 0) for an elastic
// check by EN 1993.
int Build_Steel_Section_Descriptor(const Querschnitt_Descriptor* descriptor, double x, Objekt_Section* out, int clear,
                                   const PfhBemopStahl* options = nullptr, int en = -1);

// The line of point i in the summary of all verifications of a steel
// section: with origins and the point's summary flag the combination of the
// governing utilisation, then the utilisation line of the kept U (row[9],
// its origin in extra slot 10). 0 without file or row, else 1.
int Write_Steel_Gesamt_Ausnutzung(FILE* file, int i, ExtrInfo* origins, const double* row);
// The same line for a section class without texts of its own (timber).
int Write_Default_Zusammenfassung(FILE* file, int i, int n, Nachweis* verification, ExtrInfo* origins,
                                  const double* row);

// The section record of axis point i (the same for every point of the
// pile); null when the pile has no section. Built on first use in a run.
const Objekt_Section* Objekt_Node_Data(int point);
int Objekt_Section_Class(int point);
// A new run (or a changed pile) builds the record anew.
void Forget_Objekt_Sections();

// The steel check of one state at a point of class 2 (Stp_Quelle::check):
// σmax, σmin, τ, σv, the utilisation and the c/t ratios (internal, outstand)
// into out; the result flags, 0 for a point that is not steel.
int Objekt_Steel_Check(const NachweisDaten* data, int point, int accidental, const double forces[8], double factor,
                       double out[7]);
// What the steel description list prints of the verification (Stp_Quelle::build).
int Objekt_Steel_Daten(const Nachweis* verification, Stp_Daten* out);

// The component file "liro.ein" of the run, handed to the steel checks.
void Set_Objekt_Liro_File(FILE* file);

// Installs the provider: steel check and description data into the steel
// texts' source with the pile's design code, the section class and the
// reinforced-concrete texts of a concrete point (section description,
// calculation parameters, summary) into the axis list's surroundings;
// forgets the last run's record.
void Install_Objekt_Section_Provider();
