// The member side of the set-up wizard "Bauteil einrichten", which sets up a
// new reinforced-concrete column from scratch and writes it as the
// component's whole input document: the wizard's state (kept between two
// runs, partly reset at every start), the template member whose design data
// carries the design options, its working cross-section in cm, the pages on
// the member (count and global options, lengths and restraints, the
// cross-section tab, the design options) and the chain of sections as the
// document's "Abschnitte" chapter. The wizard's sheet, its pages on actions
// and verifications and the document writer belong to the frame.
//
//   Assistent_State, Assistent                the state
//   kAssistentNachweise, Assistent_Nachweis_Zeile_Of   the verification table
//   Begin_Assistent, End_Assistent            template member and working copy
//   Check_Abschnittsanzahl                    the count field's callback
//   Show_Assistent_Anzahlseite, Draw_Assistent_Abschnittsseite,
//   Show_Assistent_Querschnittseite, Assistent_Querschnitt_Event,
//   Show_Assistent_Bemessungsseite           pages 1, 2, 3 and 7
//   Assistent_Laengen_Gueltig, Assistent_Gesamtlaenge
//   Commit_Assistent_Member, Write_Assistent_Abschnitte   writing
#pragma once

#include <cstdint>
#include <cstdio>

#include "bexacalc/beammember.h"
#include "vank/querschnitt.h"

struct Nachweistyp_Zeile;

inline constexpr int kAssistentSeiten = 9;
inline constexpr int kAssistentMaxAbschnitte = 25;
inline constexpr int kAssistentNachweise = 10;

// A block of standard loads; the variable one has no self weight.
struct Assistent_Lastblock {
  int32_t on = 0;
  int32_t load_case = 0;  // index into the wizard's list of load cases
  double g = 0.0;         // kN/m
  double head_z = 0.0, head_x = 0.0, head_y = 0.0;  // kN
  double ecc_y = 0.0, ecc_x = 0.0;                  // cm
};

struct Assistent_Imperfektion {
  int32_t on = 0;
  int32_t load_case = 0;  // index into the wizard's imperfection list
  double wc = 0.0, w0 = 0.0, phi0 = 0.0;
  int32_t recompute = 0;  // "Stützwerte berechnen" pressed
};

struct Assistent_Nachweis_Zeile {
  int32_t on;
  const char* name;
  int klass;  // 0 Tragfähigkeit, 1 Gebrauchstauglichkeit, 2 -
  int mode;   // 0 linear, 1 nichtlinear
};

struct Assistent_State {
  // Kept between runs.
  int centre_x = -1, centre_y = -1;
  int32_t standard = 4;  // 1 DIN 1045-1, 4 Eurocode
  int32_t creep = 1;
  bool actions_opened = false;   // page 4 was opened in this program
  int32_t actions_edit_requested = 0;
  Assistent_Lastblock permanent, variable;
  Assistent_Imperfektion imperfection[2];  // X, Y
  Assistent_Nachweis_Zeile rows[kAssistentNachweise] = {
      {1, "Bemessung", 0, 0},
      {0, "Rissnachweis", 1, 0},
      {0, "Ermüdungsnachweis", 1, 0},
      {0, "Spannungsnachweis", 1, 0},
      {1, "Knicksicherheit Z2", 0, 1},
      {0, "Durchbiegung Z2", 1, 1},
      {0, "Brandschutz-Bemessung", 0, 0},
      {0, "Brandschutz-Knicksicherheit Z2", 0, 1},
      {0, "Schnittgrößenermittlung (Th.I.Ord.)", 2, 0},
      {0, "Schnittgrößenermittlung (Th.II.Ord.)", 2, 1},
  };

  // Reset at every start.
  int page = 1;
  int n = 1;
  double n_field = 1.0;  // the page's field
  double lengths[kAssistentMaxAbschnitte] = {};
  int32_t restraints[kAssistentMaxAbschnitte + 1][7] = {};
  int32_t torsion = 1, deformations = 0;

  // One run.
  BeamMember member{};
  bool member_made = false;
  AbschnittQuerschnitt work{};
  bool work_made = false;
};

Assistent_State& Assistent();

// The wizard's verification row i (0-based) in the name table of the
// chosen standard (the DIN 1045-1 table for 1, else the EC 2 table).
const Nachweistyp_Zeile& Assistent_Nachweis_Zeile_Of(int i);

// The start: resets what every start resets, makes the template member
// (reference codes 3, its support attachment), the working cross-section in
// cm as the editor's working copy, the design options' norm values with
// creep and shrinkage on and the option pages of the section. 1, or 0 when
// the member cannot be made.
int Begin_Assistent();
// Every exit: the group table, the working copy (also the editor's), the
// template member.
void End_Assistent();

// Limits the count to 1..25 (with "Bitte wählen Sie eine Zahl zwischen 1
// und 25" when it was outside) and sets n.
void Check_Abschnittsanzahl(double* n);

// The pages in a view area (cleared first).
void Show_Assistent_Anzahlseite(int area);
void Draw_Assistent_Abschnittsseite(int area);
void Show_Assistent_Querschnittseite(int area, bool first);
// A click on page 3 (the group table first).
void Assistent_Querschnitt_Event(int area);
void Show_Assistent_Bemessungsseite(int area);

// False, after "Die Einzellängen müssen größer als 0 sein!", when one of
// the first n lengths is not above 0.
bool Assistent_Laengen_Gueltig();
// The sum of the first n lengths, m.
double Assistent_Gesamtlaenge();

// The working copy back into the template member (cm to m) with its groups
// and the option pages; true when the member's update succeeded.
bool Commit_Assistent_Member();
// The chapter "Abschnitte": n + 1 chain elements, each its length (0.0 for
// the closing one), the template member and its start node's support
// (type 1, -1.0 for every restraint switched on). 1, 0 on a write error.
int Write_Assistent_Abschnitte(FILE* f);
