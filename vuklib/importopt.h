// Settings of the internal-forces import that the input document carries
// in the chapter "globale Daten": the import's text (at most 260
// characters), six integer options, and the import source (three integers
// and seven texts) when one was chosen. Options and source are nested
// structures of version 1 of the typed versioned text data.
//
//   Import_Quelle                          the source record
//   Get_Import_Text, Set_Import_Text
//   Get_Import_Optionen, Get_Import_Quelle, Set_Import_Quelle
//   Write_Import_Optionen, Read_Import_Optionen
//   Write_Import_Quelle, Read_Import_Quelle
#pragma once

inline constexpr int kImportTextLen = 260;
inline constexpr int kImportOptionen = 6;
inline constexpr int kImportQuelleTexte = 7;
inline constexpr int kImportQuelleTextLen = 255;
inline constexpr double kImportBlockVersion = 1.0;

struct Import_Quelle {
  int values[3];
  char texts[kImportQuelleTexte][kImportQuelleTextLen + 1];
};

// The text of the import ("" at start).
const char* Get_Import_Text();
// Copies at most 260 characters of text (null: empty).
void Set_Import_Text(const char* text);
// The six options (all 0 at start), to read and change.
int* Get_Import_Optionen();
// The source, null when none is chosen.
const Import_Quelle* Get_Import_Quelle();
// Chooses a copy of source as the source; null removes it.
void Set_Import_Quelle(const Import_Quelle* source);

// The options' nested structure: version line, six integers on one line.
// 0, or 1 on a write error.
int Write_Import_Optionen();
// 0, or 1 when the structure cannot be opened or a field cannot be read.
int Read_Import_Optionen();
// The source's nested structure: version line, the presence flag and, when
// present, the three integers and the seven texts on one line. 0 or 1.
int Write_Import_Quelle();
int Read_Import_Quelle();
