// Partial safety factors of the reinforced-concrete materials.
//
// The pile's calculation parameters carry one record of ten factors for
// concrete and reinforcing steel: the two global factors of the old DIN
// concept (bending, 0 = automatic, and shear), then γc and γs for the
// persistent/transient, accidental, fatigue and earthquake situations. The
// defaults depend on the design standard (norm 4 the Eurocode, any other the
// DIN values). In the input document the record is a nested structure of
// the block "PFH_PARAM": version line 1.0, then the ten values on one line.
//
//   Teilsicherheitsbeiwerte          the record
//   Init_Teilsicherheitsbeiwerte     defaults of a standard
//   Copy_Teilsicherheitsbeiwerte     copy of the ten values
//   Read_/Write_Teilsicherheitsbeiwerte   the nested structure
//   Begin_Edit_/Sheet_/End_Edit_Teilsicherheitsbeiwerte   the sheet part
//   Teilsicherheitsbeiwert_Farbe     red for a value off the standard
//   Schalterfeld, Init_/Copy_/Read_/Write_Schalterfeld    17 switches (no caller)
#pragma once

inline constexpr int kTeilsicherheitsbeiwerte = 10;
inline constexpr double kTeilsicherheitsbeiwerteVersion = 1.0;

struct Teilsicherheitsbeiwerte {
  double values[kTeilsicherheitsbeiwerte];
};

// Fills the record with the defaults of the norm (4: Eurocode, else DIN)
// and returns it; a null record is returned unchanged.
Teilsicherheitsbeiwerte* Init_Teilsicherheitsbeiwerte(int norm, Teilsicherheitsbeiwerte* record);
// Copies the ten values.
void Copy_Teilsicherheitsbeiwerte(Teilsicherheitsbeiwerte* dst, const Teilsicherheitsbeiwerte* src);
// Reads the nested structure from the typed data being read. 0, or 1 when
// the structure cannot be opened (also newer than 1.0) or a value cannot be
// read; the values read so far are kept.
int Read_Teilsicherheitsbeiwerte(Teilsicherheitsbeiwerte* record);
// Writes the structure version line and the ten values on one line. 0, or 1
// on a write error.
int Write_Teilsicherheitsbeiwerte(const Teilsicherheitsbeiwerte* record);

// Before the sheet part is built: remembers the record; the automatic switch
// of the bending safety (on when it is 0 to 0.00001) is returned.
int Begin_Edit_Teilsicherheitsbeiwerte(Teilsicherheitsbeiwerte* record);
// The sheet part at (x, y) of the view area: norm 0 the global safety
// factors with the automatic switch, other norms γc and γs per design
// situation (rows bit 1 fatigue, bit 2 earthquake). Returns the height used
// in the low word, the last field's result in the high word.
int Sheet_Teilsicherheitsbeiwerte(int area, int x, int y, int norm, int rows, Teilsicherheitsbeiwerte* record);
// After the sheet: with the automatic switch on the bending safety becomes
// exactly 0. Returns 0.
int End_Edit_Teilsicherheitsbeiwerte();
// The colour a value is drawn in: red off the norm's standard (norm 0:
// bending 1.75 to 2.1, shear 1.75), else black.
int Teilsicherheitsbeiwert_Farbe(int norm, int index, double value);

inline constexpr int kSchalterfeld = 17;
inline constexpr double kSchalterfeldVersion = 1.0;
struct Schalterfeld {
  int values[kSchalterfeld];
};
void Init_Schalterfeld(Schalterfeld* record);
void Copy_Schalterfeld(Schalterfeld* dst, const Schalterfeld* src);
// The nested structure of 17 integer fields; 0, or 1 on an error.
int Read_Schalterfeld(Schalterfeld* record);
int Write_Schalterfeld(const Schalterfeld* record);
