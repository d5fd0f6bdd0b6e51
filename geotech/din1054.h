// Partial safety factors of DIN 1054:2010-12 and DIN 1054:2021-04.
//
// The geotechnical checks of the pile (external stability, bedding against
// the passive earth resistance, sliding, axial resistance) take their
// partial factors from one record per edition: the factors on actions of
// Table A 2.1 (rows A0 to A8 and the serviceability pair) and the factors on
// soil parameters and resistances of Tables A 2.2 and A 2.3 (rows R0 to
// R15), each in the four design situations BS-P, BS-T, BS-A and BS-E. Both
// editions share the record, its file form and its operations; they differ
// in the standard values of the BS-E column. The pile's calculation
// parameters hold the 2010 record inside the block "PFH_PARAM"; the 2021
// operations exist for the same record type but no edition choice of the
// pile reaches them.
//
// A factor is a divisor somewhere in the checks (the bedding adaptation
// divides by R4), so a factor of 0 or less, or one that is not a number, is
// refused: the readers treat it as a read error and the pages use
// Teilsicherheit_Gueltig before they store a value.
//
//   Teilsicherheiten_DIN1054_2010             the record
//   Init_/Copy_Teilsicherheiten_DIN1054_2010/_2021
//   Read_/Write_Teilsicherheiten_DIN1054_2010/_2021 (and _File)
//   Write_Teilsicherheiten_DIN1054_Fields      the fields of both editions
//   PfhParam_Has_DIN1054_2010                 whether a PFH_PARAM block holds it
//   Standard_Einwirkung_/Standard_Widerstand_DIN1054_2010/_2021
//   Standard_SLS_DIN1054                       standard values of one cell
//   Is_Standard_Einwirkung_/Is_Standard_Widerstand_DIN1054_2010/_2021
//   Restore_Einwirkung_/Restore_Widerstand_DIN1054_2010/_2021
//   Teilsicherheit_Gueltig                     1 for a usable factor
#pragma once

#include <cstdio>

// Rows and design situations of the record.
inline constexpr int kDin1054ActionRows = 9;       // A0 .. A8
inline constexpr int kDin1054ResistanceRows = 16;  // R0 .. R15
inline constexpr int kDin1054Situations = 4;       // BS-P, BS-T, BS-A, BS-E
inline constexpr int kDin1054RowSwitches = 27;

// Bits of the flags word.
inline constexpr int kDin1054Equ = 0x2;          // rows A0-A2
inline constexpr int kDin1054Geo2 = 0x4;         // rows A3-A6, R0, R1, R4-R12
inline constexpr int kDin1054Geo3 = 0x8;         // rows A7, A8, R2, R3, R13-R15
inline constexpr int kDin1054Sls = 0x10;         // the serviceability pair
inline constexpr int kDin1054NoPileRows = 0x200; // rows R6-R9 hidden and ignored
// The flags of the pile's parameters: GEO-2, SLS and the bit 0x400, which is
// carried along.
inline constexpr int kDin1054PileFlags = 0x414;

// Structure version of the nested structure.
inline constexpr double kDin1054StructureVersion = 1.2;

struct Teilsicherheiten_DIN1054_2010 {
  double actions[kDin1054ActionRows][kDin1054Situations];
  double gamma_G_SLS;
  double gamma_Q_SLS;
  double resistances[kDin1054ResistanceRows][kDin1054Situations];
  int flags;
  // 1 = row shown; switches 22 to 27 (counted from 1) show the rows R10 to
  // R15, the others are carried along. Not stored in the file.
  int Zeilenschalter[kDin1054RowSwitches];
};

// Sets A0-A8 and the serviceability pair to the edition's standard values
// when with_actions is not 0, R0-R15 when with_resistances is not 0; always
// sets the flags and all 27 row switches to 1.
void Init_Teilsicherheiten_DIN1054_2010(Teilsicherheiten_DIN1054_2010* record, int with_actions,
                                        int with_resistances, int flags);
void Init_Teilsicherheiten_DIN1054_2021(Teilsicherheiten_DIN1054_2010* record, int with_actions,
                                        int with_resistances, int flags);
// Copies every field, the row switches included.
void Copy_Teilsicherheiten_DIN1054_2010(Teilsicherheiten_DIN1054_2010* dst,
                                        const Teilsicherheiten_DIN1054_2010* src);
void Copy_Teilsicherheiten_DIN1054_2021(Teilsicherheiten_DIN1054_2010* dst,
                                        const Teilsicherheiten_DIN1054_2010* src);

// Reads the nested structure (versions 1.0 to 1.2) from the typed data file
// being read; fields missing from an older version take the edition's
// standard values, the row switches keep their values. 0 on success; 1 when
// a field cannot be read or a factor is not above 0 (the reading stops
// there, inside the structure); Begin_Read_Structure's result for a newer
// structure.
int Read_Teilsicherheiten_DIN1054_2010(Teilsicherheiten_DIN1054_2010* record);
int Read_Teilsicherheiten_DIN1054_2021(Teilsicherheiten_DIN1054_2010* record);
// The same on file, after opening a typed data block of data version 1.0 on
// it; a NULL file reads from the file already being read.
int Read_Teilsicherheiten_DIN1054_2010_File(FILE* file, Teilsicherheiten_DIN1054_2010* record);
int Read_Teilsicherheiten_DIN1054_2021_File(FILE* file, Teilsicherheiten_DIN1054_2010* record);

// Writes the structure version line (1.2) and the fields into the typed
// data file being written. 0 on success, 1 on a write error.
int Write_Teilsicherheiten_DIN1054_2010(const Teilsicherheiten_DIN1054_2010* record);
int Write_Teilsicherheiten_DIN1054_2021(const Teilsicherheiten_DIN1054_2010* record);
// The same on file, after starting a typed data block of data version 1.0
// on it; a NULL file writes into the file already open.
int Write_Teilsicherheiten_DIN1054_2010_File(FILE* file, const Teilsicherheiten_DIN1054_2010* record);
int Write_Teilsicherheiten_DIN1054_2021_File(FILE* file, const Teilsicherheiten_DIN1054_2010* record);
// The fields without the version line: per design situation a line with
// A0-A8, one with R0-R3 and one with R4-R15; a line with the serviceability
// pair; a line with the flags. 0 on success, 1 on a write error.
int Write_Teilsicherheiten_DIN1054_Fields(const Teilsicherheiten_DIN1054_2010* record);

// 1 when a "PFH_PARAM" block of this version holds the DIN 1054:2010
// structure (the version rounded to one decimal is above 4.5), else 0.
int PfhParam_Has_DIN1054_2010(double block_version);

// Standard value of action row 0..8 or resistance row 0..15 in design
// situation 0..3 (BS-P, BS-T, BS-A, BS-E); 0 outside the table.
double Standard_Einwirkung_DIN1054_2010(int row, int situation);
double Standard_Einwirkung_DIN1054_2021(int row, int situation);
double Standard_Widerstand_DIN1054_2010(int row, int situation);
double Standard_Widerstand_DIN1054_2021(int row, int situation);
// Standard value of the serviceability factor of permanent (0) or variable
// (1) actions; the same in both editions.
double Standard_SLS_DIN1054(int which);

// 1 when every action factor of the sections in use (flags) equals its
// standard value at two decimals, else 0.
int Is_Standard_Einwirkung_DIN1054_2010(const Teilsicherheiten_DIN1054_2010* record);
int Is_Standard_Einwirkung_DIN1054_2021(const Teilsicherheiten_DIN1054_2010* record);
// The same for the resistance factors; the pull-out rows count whether their
// row switches show them or not, R6-R9 not under the flag 0x200.
int Is_Standard_Widerstand_DIN1054_2010(const Teilsicherheiten_DIN1054_2010* record);
int Is_Standard_Widerstand_DIN1054_2021(const Teilsicherheiten_DIN1054_2010* record);

// The restore button of the action page: A0-A8 and the serviceability pair
// to the standard values and all 27 row switches to 1; the flags stay.
void Restore_Einwirkung_DIN1054_2010(Teilsicherheiten_DIN1054_2010* record);
void Restore_Einwirkung_DIN1054_2021(Teilsicherheiten_DIN1054_2010* record);
// The restore button of the resistance page: R0-R15 to the standard values
// and the 27 row switches to 1; the flags stay.
void Restore_Widerstand_DIN1054_2010(Teilsicherheiten_DIN1054_2010* record);
void Restore_Widerstand_DIN1054_2021(Teilsicherheiten_DIN1054_2010* record);

// 1 for a usable partial or global safety factor (a finite number above 0),
// else 0.
int Teilsicherheit_Gueltig(double value);
