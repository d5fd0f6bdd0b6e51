// The pile's input dialogs as the input bar of the main window opens them:
// general settings, soil, geometry, loads and verification options. Each is
// a step dialog on the current pile records; cancel gives the records back.
//
//   Edit_Allgemeine_Einstellungen, Edit_Bodenkennwerte, Edit_Pfahlgeometrie,
//   Edit_Pfahlbelastung, Edit_Nachweisoptionen
//   Edit_Widerstandslinie                            a given resistance-settlement line
//   Edit_Sicherheitsbeiwerte_Stahlbeton             the reinforced-concrete partial factors
//   PfhVariante, New_PfhVariante, Free_PfhVariante   a pile variant of the options dialog
//   Pfahlbelastung_Seitenhoehe, _Seitenbreite         the load dialog's page size
//   Pfahl_Diskretisieren, Pfahl_Update_Querschnitt   the pile's beam after an edit
//   Pfahl_Eingabe_Stand, Pfahl_Eingabe_Geaendert     the pile's input as the document holds it
//   Call_Profilmanager                               a rolled profile picked by the user
//   Pfh_Dialog_Hook_Set, Pfh_Dialog_Hooks            what the frame lends the dialogs
//   kPfhMaxKoordinate, kPfhMaxLaenge, kPfhMaxWichte, kPfhMaxKopflast,
//   kPfhMaxFussdurchmesser, kPfhMaxFeder, kPfhMaxBettung              the fields' bounds
#pragma once

#include <string>

#include "pfahl1/pfahl.h"

struct BodenProfil;
struct Stbemop;

// The bounds of the dialogs' fields: far beyond any pile, and small enough
// that nothing derived from a value within them (the beam's points, the
// bedding, the design forces) overflows. A value typed beyond a bound is
// reported and clamped at its field.
inline constexpr double kPfhMaxKoordinate = 1000.0;  // m: head, ground level (the foot a length more)
inline constexpr double kPfhMaxLaenge = 1000.0;      // m: pile length, water depth and range, fill, widening
inline constexpr double kPfhMaxWichte = 100.0;       // kN/m³: unit weight of the pile and of the fill
// kN, kNm: each head load; its field of 7 characters shows -999999 whole.
inline constexpr double kPfhMaxKopflast = 999999.0;
// m: the widened foot's diameter, the most its field of 4 characters shows.
inline constexpr double kPfhMaxFussdurchmesser = 9.99;
// kN/m, kNm: each spring at the head; its field of 8 characters and the
// list show 99999999 whole.
inline constexpr double kPfhMaxFeder = 99999999.0;
// MN/m³: the bedding modulus at the foot and in the free course.
inline constexpr double kPfhMaxBettung = 999.0;

// Each returns non-zero when the dialog changed the pile's input (the
// system and the results are then stale), 0 when nothing changed.
int Edit_Allgemeine_Einstellungen();
int Edit_Bodenkennwerte();
int Edit_Pfahlgeometrie();
int Edit_Pfahlbelastung();
int Edit_Nachweisoptionen();
// The partial factors of concrete and reinforcing steel of the current
// parameters in a dialog of their own, "Sicherheitsbeiwerte" with the
// concrete standard (nothing in the program opens it). 1 when confirmed;
// the next change of the concrete standard in the general settings then
// says that the factors are set by the new standard before it resets them.
// A cancel gives the factors back.
int Edit_Sicherheitsbeiwerte_Stahlbeton();

// A pile variant as the verification options dialog edits it: parameters,
// pile, design options and the longitudinal reinforcement values.
struct PfhVariante {
  PfhParam param{};
  PfahlDaten pile{};
  Stbemop* bemop = nullptr;
  double as0 = 0.0;  // basic reinforcement, cm²
  double rho = 8.0;  // largest reinforcement ratio, %
  double ds = 5.0;   // edge distance of the reinforcement, cm
  int min_reinforcement = 0;
};
// Start values (pile number -1, new design options); Free releases all.
PfhVariante* New_PfhVariante();
void Free_PfhVariante(PfhVariante* variant);

// The verification options dialog. Without variants (n 0, or no valid
// *selected) it edits the current records through its working copy, as
// Edit_Nachweisoptionen() does. With variants it edits variants[*selected]
// and offers the others in a "Pfahltyp" list above the pages: choosing
// another keeps the edits, writes its index into *selected and returns -1.
// Otherwise 0 after cancel (the edited records as before), 1 after confirm.
int Edit_Nachweisoptionen(PfahlDaten* pile_record, int n_variants, PfhVariante** variants, int* selected);

// The pile's given resistance-settlement line (settlements in cm, resistances
// in kN, one row a point); confirmed, it replaces the record's line. Nothing
// opens it yet. Returns the step dialog's result, 1 after confirm.
int Edit_Widerstandslinie();

// Page height and width of the load dialog for the number of load cases,
// the kind of loading and the analysis.
int Pfahlbelastung_Seitenhoehe(int load_cases);
int Pfahlbelastung_Seitenbreite(const PfahlDaten* pile, int spatial);

// The pile's beam section gets the length head-foot and its bedding springs
// from the soil (nothing without a section).
void Pfahl_Diskretisieren(const PfahlDaten* pile, const BodenProfil* soil);

// The pile's part of the chapter "globale Daten" (parameters, pile, soil) as
// the document would hold it now; "" when it cannot be written. A dialog
// compares it before and after, so that a confirm without a change leaves
// the derived beam (length, section, bedding, supports) as it was.
std::string Pfahl_Eingabe_Stand();
// Whether the input now differs from `before`, a Pfahl_Eingabe_Stand; true
// when either could not be written.
bool Pfahl_Eingabe_Geaendert(const std::string& before);

// A concrete pile's shaft goes to its beam section: shape (square or
// circle), the shaft dimension and the reinforcement layout (perimeter, or
// corners for a square shaft so reinforced); nothing for a steel pile or
// without a section.
void Pfahl_Update_Querschnitt(const PfahlDaten* pile);

// Starts the profile manager on the name with the profile-type filter and
// waits; 1 with the chosen name (trailing blanks cut) in *name, 0 when none
// was chosen or the manager could not be started (then *name is unchanged).
int Call_Profilmanager(std::string* name, const char* filter);

// Services of the frame and the output list, which sit above this folder;
// the frame installs them at start. Without them nothing happens.
struct Pfh_Dialog_Hook_Set {
  void (*free_detail_points)() = nullptr;     // releases the output scope's detail points
  void (*fill_pattern_overview)() = nullptr;  // shows all fill patterns in the list viewer
};
Pfh_Dialog_Hook_Set& Pfh_Dialog_Hooks();
