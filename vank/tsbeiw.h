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
