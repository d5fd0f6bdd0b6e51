// The point driver of the reinforced-concrete verifications: for one
// verification point it builds the verification section of the member at
// the point (or reuses the previous point's), adjusts its variable
// reinforcement to the member, skips points the verification cannot run on
// with a warning and a section message, hands a working copy of the point's
// states to the member design (stbem's dispatcher) and copies the results
// back into the verification library's values of every state, with the
// required reinforcement of the point and section and the section messages.
// The state II kinds go to the nonlinear verification (stbnwz2).
//
//   Calc_Stb_Nachweispunkt, Dispatch_Stb_Bemessung, Get_Punktzahl,
//   Is_Stb_Nichtlinear, Calc_Stb_Nachweis_Nichtlinear, Find_Nachweispunkt_Abschnitt,
//   Prepare_Nachweisquerschnitt, Prepare_Stb_Punkt, Publish_Stb_Punkt
//   Stb_Punkt_Umgebung        what the run supplies (points, window, abort)
//   Begin_Stb_Lauf            the run flags back at the start of a run
//   Stb_Punkt_Modul_State     section kind of the texts, line factor,
//                             the point's header and value row, run flags
//   Stb_Ergebnispunkt, Build_Result_Point_Table, Get_Result_Point
//   Copy_Schnittgroessen, Copy_Stb_Ergebnis, Copy_Stb_Ergebnis_Bemessung,
//   Copy_Stb_Ergebnis_Riss, Copy_Stb_Ergebnis_Ermuedung,
//   Copy_Stb_Ergebnis_Spannung, Merge_Gruppen_Maximum
#pragma once

#include "stbem/stbfr_15.h"

struct Abschnitt;
struct AbschnittData;
struct VerificationOutline;
struct VerificationReinforcement;

// What the calculation run supplies to the driver.
struct Stb_Punkt_Umgebung {
  // Points of the current point set.
  int (*point_count)() = nullptr;
  // The section of point k with its relative position there (null: none;
  // then the point is no section point). Default: the solver's result points.
  Abschnitt* (*section_of_point)(int k, double* local) = nullptr;
  // The calculation window's row "Nachweispunkt %d von %d" (point from 0,
  // count), and its end after each point.
  void (*progress)(int point, int count) = nullptr;
  void (*point_done)(int point, int count) = nullptr;
  // A line into the window's protocol and error lists; the run's fatal exit.
  void (*show)(const char* text) = nullptr;
  void (*fatal)() = nullptr;
  // The run's abort request (set: the next line written ends the run); a
  // temperature computation the user cancelled sets it.
  void (*request_abort)(int on) = nullptr;
  // The calculation setting that reuses a point's set-up for the next one.
  int reuse = 1;
  // The two counters of the reinforcement iteration (set-up key).
  int counters[2] = {0, 0};
  // The program's point-value flag of the design section.
  int point_value_flag = 0;
  // The governing load case of point k (its number, first value into
  // *value) for the warning on compression reinforcement; a failed design
  // point k for the run's detail-point offer (the run keeps the first).
  int (*lastfall_result)(int k, double* value) = nullptr;
  void (*design_error)(int k) = nullptr;
  // Point k's block of the verification list when the point is listed
  // (null: not listed); the design writes its result lines there.
  FILE* (*protocol)(int k) = nullptr;
  // The heading of a state of point k before its result lines: a
  // collective (component -1) or the extreme set's row of the component
  // (side 1 max, 0 min) with the state's origin.
  void (*state_header)(int k, int component, int side, const void* origin) = nullptr;
  // The program designs the reinforcement (a pile reports the steel its
  // checks require over its base reinforcement): steel beyond the given
  // reinforcement is then the design's result, not a failed check. Off: the
  // given reinforcement is verified and what it lacks fails the section.
  int designs_reinforcement = 0;
};
Stb_Punkt_Umgebung& Stb_Punkt_Umgebung_State();

// The required reinforcement of a verification point over its states (m²)
// and the nonlinear verification's safety and ratios.
struct Stb_Ergebnispunkt {
  double as1b, das1, as_req, inv_safety, rp_min_1, rp_min_2;
  // The point store of the result callbacks (the largest value per slot).
  double store[10];
  // The point's section (null: none) and its position along the member (m);
  // the smallest safety factor of the nonlinear verification there.
  Abschnitt* section;
  double x;
  double safety_min;
};
// One entry per point of the point set (made once per run); 1 when it exists.
int Build_Result_Point_Table();
// Whether the table was built in this pass; the iteration marks it invalid
// before every pass.
int Result_Point_Table_Valid();
void Invalidate_Result_Point_Table();
int Count_Result_Points();
// Null when there is no table or k is out of range.
Stb_Ergebnispunkt* Get_Result_Point(int k);

struct Stb_Punkt_Modul {
  int section_kind = -1;  // of the texts: 1 rectangle, 4 circle or ring, 5 polygon
  double line_factor = 0.0;
  // The point's header words and value row, as the design drivers read them.
  SectionHeader header{};
  float row[230] = {};
  // The two further run flags: a collective was unstable; a section needs
  // more reinforcement.
  int unstable = 0;
  int needs_more = 0;
  int warned_compression = 0;  // the warning 6122/6123 of this run
};
Stb_Punkt_Modul& Stb_Punkt_Modul_State();

// The verification section and design section of point k for the type
// code (key: the verification's number) with a pair of records of its own,
// reused while the key, the iteration counters and the section stay; 0
// with a design section, 1 for a point in no section or refused.
int Prepare_Stb_Punkt(int k, int key, int code);

// The header words and value row of point k (row_length values) as the
// point set-up builds its design section for the type code (key: the
// verification's number), for the point's texts in the lists, which are
// written before the point is designed or after another point was. 1 when
// the point has a design section; Design_Section() then holds it.
int Publish_Stb_Punkt(int k, int key, int code, SectionHeader* header, float* row, int row_length);

// A new calculation run: the run flags cleared, the result-point table
// rebuilt by its next writer.
void Begin_Stb_Lauf();

// Designs or verifies the point (index from 0) for the verification. 1
// after a run and whenever the point is skipped; the nonlinear
// verification's result for the state II kinds. A user abort in the design
// ends the run through the fatal exit.
int Calc_Stb_Nachweispunkt(Stb_Nachweis* verification, int point, ResultStateList* states);
// The member design dispatcher with the point's header and row.
int Dispatch_Stb_Bemessung(Stb_Nachweis* verification, int point, ResultStateList* states);
int Get_Punktzahl();
// The member design data of point k with its section number and relative
// position; null for a point in no section.
AbschnittData* Find_Nachweispunkt_Abschnitt(int k, int* section, double* x);
// The verification section of point k: its member data looked up, then
// checked, converted and scaled as Prepare_Nachweisquerschnitt_Direkt does;
// 0 when built, 1 for a point in no section or a refused kind.
int Prepare_Nachweisquerschnitt(int k, VerificationOutline* outline, VerificationReinforcement* reinforcement,
                                int verification, int kind);
// 1 for the state II kinds 7, 8, 37, 38, 47, 48, 67, 68, 72, 82.
int Is_Stb_Nichtlinear(const Stb_Nachweis* verification);
// The state II verification of the point's states (stbnwz2): 1 when all
// states were handled, 0 when the point is refused or a state II section
// is missing.
int Calc_Stb_Nachweis_Nichtlinear(Stb_Nachweis* verification, int point, ResultStateList* states);

// Forces of a library state (components 0 .. 12) into a working copy's
// room: 0..5 as they are, 7..12 into 6..11. 1.
int Copy_Schnittgroessen(const double* source, double* target);
// Design results of a working-copy state back into the library's values
// (target, n of them exist) of the type codes' families; each 1.
int Copy_Stb_Ergebnis(const double* source, double* target, int n);
int Copy_Stb_Ergebnis_Bemessung(const double* source, double* target, int n);
int Copy_Stb_Ergebnis_Riss(const double* source, double* target, int n);
int Copy_Stb_Ergebnis_Ermuedung(const double* source, double* target, int n);
int Copy_Stb_Ergebnis_Spannung(const double* source, double* target, int n);
// Four group values folded per side into the triple (total, side without
// B, side B) of target.
void Merge_Gruppen_Maximum(const double* groups, double* target);
