// The set-up wizard "Bauteil einrichten": nine pages that set up a new
// reinforced-concrete column from scratch (number of sections and global
// options, lengths and restraints, cross-section, actions, standard loads,
// imperfections, design options, the verifications to create and the
// verification tree) and write it as the component's whole input document
// with "fertig !". The member pages and the chain of sections are vank's
// (vank/assistent.h); the pages on actions and verifications and the
// document writer are here. Nothing in the program opens the wizard.
//
// The document is written through a temporary file beside it: a failed
// write leaves the previous document as it was.
//
//   Run_Bauteil_Assistent                 the wizard
//   Build_Assistent_Lastfalllisten, Assistent_Lastfalllisten   page 5 and 6 lists
//   Calc_Assistent_Imperfektion, Set_Assistent_Imperfektionslast
//   New_Assistent_Linienlast, New_Assistent_NachweisDaten
//   Create_Assistent_Nachweise, Add_Assistent_Lasten, Write_Assistent_Dokument
//   kAssistentVorlage                     the template appended to the document
#pragma once

#include <string>
#include <vector>

struct Lastfall;
struct Linienlast;
struct NachweisDaten;

// The template document beside the program, appended after the
// verification chapter ("VANK%3.3d.INP" with 2).
inline constexpr const char* kAssistentVorlage = "VANK002.INP";

// 1 when the document was written, 0 when the wizard was closed or the
// write failed.
int Run_Bauteil_Assistent();

// The load cases of the current actions, split into imperfection load cases
// and others (names cut to 21 characters), and whether a load case of a
// permanent and one of a variable action exists.
struct Assistent_Lastfallliste {
  std::vector<std::string> names;
  std::vector<int> numbers;
};
struct Assistent_Lastfalllisten {
  Assistent_Lastfallliste others, imperfections;
  bool permanent = false, variable = false;
};
// Rebuilds the lists; a block whose chosen load case is gone gets its
// default: the first load case of a permanent (variable) action, the first
// and second imperfection load case for X and Y.
void Build_Assistent_Lastfalllisten();
const Assistent_Lastfalllisten& Assistent_Lastfalllisten_State();

// The imperfection tool's default for the whole column (kind 48 X, 56 Y)
// by the chosen standard: constant displacement, precurvature, inclination.
void Calc_Assistent_Imperfektion(int kind, double* wc, double* w0, double* phi0);
// The imperfection figure of the three values over the length into the
// line load (kind as picture).
void Set_Assistent_Imperfektionslast(Linienlast* load, int kind, double wc, double w0, double phi0, double length);
// A line load over the whole column (first to last chain element) in the
// load case; null when it cannot be made.
Linienlast* New_Assistent_Linienlast(Lastfall* load_case);
// The type data of the wizard's verification row (0-based): the material
// factors of its code (1.0 first for a code without factors) and the
// code's default option words; null when memory runs out.
NachweisDaten* New_Assistent_NachweisDaten(int row);

// Page 9: a new tree of the rows switched on when there is none; then
// actions and verifications normalised. The number of verifications made.
int Create_Assistent_Nachweise();
// The standard loads and imperfections into the current actions.
void Add_Assistent_Lasten();
// "fertig !": option word and standard, member, loads, then the document.
// 1 written; 0 after "Schreibfehler !!!" with the previous document kept.
int Write_Assistent_Dokument();
