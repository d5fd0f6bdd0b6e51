// Texts of the steel verifications of a pile: the steel description list
// "<component>_stp.oli" (check method, partial factor, design strengths and
// the plastic limit forces of the section's parts), its include in the
// result list, the summary line of a point and the message of a failed
// plastic check.
//
// The data of the section and of the check method come from the source the
// run installs (Stp_Quelle): the section conversion, the check mask and the
// set-up of the partial internal forces method belong to the steel library.
//
//   Stp_Daten, Stp_Quelle, Get_Stp_Quelle
//   Write_Stp_Text, Write_Stp_Oli, Create_Stp_Oli, Include_Stp_Oli
//   Stp_Ergebnis, Write_Steel_Summary, Report_Plastic_Check_Failure
#pragma once

#include <cstdio>

struct Nachweis;

// Steel check mask bits.
inline constexpr int kStp_Plastic_Interaction = 1 << 0;
inline constexpr int kStp_Partial_Forces = 1 << 20;
inline constexpr int kStp_No_Moment_Limit = 1 << 21;
inline constexpr int kStp_Ct_Limits = 1 << 12;

// What the description list prints of the pile's steel verification.
struct Stp_Daten {
  int en = 0;            // EN 1993-1-1 (else DIN 18800)
  int mask = 0;          // the check mask
  double gamma_m = 0;    // γM of the verification's material record
  double fy = 0;         // MN/m², the grade's yield strength for the plate thickness
  double section_fy = 0; // MN/m², the section's yield strength (plastic check)
  int interaction = 0;   // the section's interaction number
  int redistribution = 0;  // of the partial internal forces method
  double value14 = 0, value15 = 0;  // section values 14 and 15 (moment limits)
  int shape = 0;            // shape class: 1 round bar, 2/3 I and channel, 14 tube, 15 flat bar
  double dims[16] = {};     // section dimensions in cm
};

// The source of the data: 0 when the pile's section cannot be built.
struct NachweisDaten;
struct Stp_Quelle {
  int (*build)(const Nachweis* verification, Stp_Daten* out) = nullptr;
  // The steel check of one state (the steel library's): the forces N, Vy,
  // Vz, T, My, Mz, the bimoment and the secondary torsion moment, the
  // accidental flag and the factor; fills out with σmax, σmin, τ, σv, the
  // check's utilisation and the two c/t ratios and answers the result
  // flags. Null: no check.
  int (*check)(const NachweisDaten* data, int point, int accidental, const double forces[8], double factor,
               double out[7]) = nullptr;
  int en = 0;  // the pile's design-code switch: 1 EN 1993 (kind 212), else DIN 18800 (kind 12)
};
Stp_Quelle& Get_Stp_Quelle();

// The description's table into file. 1.
int Write_Stp_Text(FILE* file, const Stp_Daten* data);
// The description of the first steel verification of the current tree; 0
// when there is none (nothing written) or its section cannot be built.
int Write_Stp_Oli(FILE* file);
// Writes the list of this run: "<component>_stp.oli" made anew and
// remembered for the include; a failed open or no steel verification
// leaves no list to include. A list the disk refuses (opened, written or
// closed) is named in the box of a list not written and the end's status
// says output was lost. 1 when written.
int Create_Stp_Oli();
// "\n#INCLUDE\n<name>\n" for the list this run wrote; nothing otherwise. 1
// when written.
int Include_Stp_Oli(FILE* file);
// A new run forgets the list of the last one (and removes it): until this
// run writes its own, there is nothing to include.
void Forget_Stp_Oli();

// The check result: components 0..9 of the summaries.
struct Stp_Ergebnis {
  double sigma_min, sigma_max, tau, sigma_v, sigma_el, u_el, u_pl, ct_oo, ct_o, u;
};
// Result flags of a check.
inline constexpr int kStp_Ct_Checked = 0x1000;
inline constexpr int kStp_Elastic = 0x2000;
inline constexpr int kStp_Plastic = 0x4000;
inline constexpr int kStp_Shear_Shown = 0x200;
inline constexpr int kStp_Comparison_Shown = 0x400;

// The stress and utilisation lines of a point's summary (without the
// summary flag of the point). 1.
int Write_Steel_Summary(FILE* file, int flags, const Stp_Ergebnis* r);
// The calculation message of a plastic check that cannot be made (kind 1
// only). 1.
int Report_Plastic_Check_Failure(int section, double x, int kind, int verification, const char* item_text,
                                 int item_number);
