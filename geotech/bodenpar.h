// The catalogue of the 33 layer parameters.
//
// Every place that presents the layers of a soil profile (the column heads
// and legend of the soil dialog's layer table, the pages of the soil dialog,
// the soil table of the output list) names a parameter by one entry of this
// catalogue: its formula symbol (drawn in the symbol font: └ γ, ┌ φ, ¢ δ,
// ı κ), the subscript, the unit and a descriptive label. The index of an
// entry is shared with the profile's column switches and the columns of both
// tables. Paired entries (top and bottom moduli, active and passive side)
// carry a qualifier only while their partner is switched on too.
//
//   kSchichtparameter                 number of entries (33)
//   Schichtparameter                  one entry
//   Set_Schichtparameter_Texte        fills the catalogue from 33 switches
//   Set_Schichtparameter_Symbol/_Index/_Einheit/_Text   one text of an entry
//   Get_Schichtparameter              an entry
//   Reset_Schichtparameter_Breiten, Get_Schichtparameter_Breite   widths
//   Bodentyp_Text                     "nicht bindig", "bindig", "felsig"
#pragma once

inline constexpr int kSchichtparameter = 33;

struct Schichtparameter {
  char symbol[30];     // 29 characters
  char subscript[15];  // 14 characters
  char unit[15];       // 14 characters
  char label[100];     // 99 characters
};

// Fills all 33 entries from a profile's switches (33 ints, not 0 = on).
void Set_Schichtparameter_Texte(const int* switches);
// Replace one text of entry i (cut to its capacity); other indices are
// ignored.
void Set_Schichtparameter_Symbol(int i, const char* text);
void Set_Schichtparameter_Index(int i, const char* text);
void Set_Schichtparameter_Einheit(int i, const char* text);
void Set_Schichtparameter_Text(int i, const char* text);
// Entry i; NULL outside 0..32.
const Schichtparameter* Get_Schichtparameter(int i);

// Column widths in characters back to their defaults.
void Reset_Schichtparameter_Breiten();
// Width of column i in characters; 0 outside 0..32.
int Get_Schichtparameter_Breite(int i);

// The name of a soil type 0, 1 or 2 (13 characters at most); "" otherwise.
const char* Bodentyp_Text(int type);
