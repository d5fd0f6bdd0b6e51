// The program's shipped profile table, made from the nominal dimensions of
// rolled and hollow sections (data/profil.csv: name, type letter, h, b, web
// and flange thickness, radius in mm, the standard and its table). Every
// value is derived here: area, second moments, elastic and plastic moduli
// exactly with the root fillets or rounded corners, torsion and warping
// constants. The build runs `mkprofil` to write PROFIL and the wait
// animation's picture "Anima1.bmp" into its data directory; tests make the
// same files in a scratch directory.
//
//   Profil_Nennmasse            one row of the list
//   Read_Profil_Nennmasse       the list from its CSV text
//   Calc_Profil_Nennwerte       the 35 values of a row (cm)
//   Profil_Table_Bytes          the sorted table file
//   Anima_Bitmap_Bytes          the 18-frame animation strip (BMP)
//   Write_Profil_Data_Files     PROFIL and Anima1.bmp from the CSV file
#pragma once

#include <string>
#include <vector>

#include "tarvextr/profiles/profil.h"

struct Profil_Nennmasse {
  std::string name;  // as in the table: upper case, at most 15 characters
  char letter;       // 'D' I or H section, 'K' circular hollow, 'R' rectangular hollow
  double h, b;       // mm; a tube's diameter twice
  double s, t;       // web and flange thickness, mm; a hollow section's wall twice
  double r;          // root radius; outer corner radius of a rectangular hollow section (inner: t)
  std::string standard, table;
};

// Parses the CSV text ('#' comment lines, one heading line "name,...").
// True with the rows, or false with a message naming the line.
bool Read_Profil_Nennmasse(const std::string& text, std::vector<Profil_Nennmasse>* rows, std::string* error);
// The 35 table values of a row in cm (values the program does not read 0).
void Calc_Profil_Nennwerte(const Profil_Nennmasse& row, double values[kProfilWerte]);
// The table: one 160-byte record per row, sorted by name in byte order.
// Empty when two rows share a name.
std::string Profil_Table_Bytes(const std::vector<Profil_Nennmasse>& rows);
// A BMP of 18 frames of 62 x 62 pixels side by side at a pitch of 63.
std::string Anima_Bitmap_Bytes();
// Reads the CSV file and writes "PROFIL" and "Anima1.bmp" into dir (native
// paths). True on success, else false with a message.
bool Write_Profil_Data_Files(const std::string& csv_path, const std::string& dir, std::string* error);
