// The chosen reinforcement of the groups and the two hidden pages of the
// calculation window that carry it into every run: a required area fitted
// into bars (diameter, bundle size, count) or taken directly, every group
// fitted to its proposal, the working arrays of the page "Bewehrungswahl"
// with their write-back and their check against the maximum ratio, and the
// working copy of the settings page "Einstellungen" with its units (cm²,
// percent) and the required-reinforcement page's rows.
//
//   kStabDurchmesser, Durchmesser_Of
//   Fit_Group_Bars, Fit_All_Group_Bars
//   Choice_Page, Current_Choice_Page, Init_Choice_Page, Load_Choice_Page_Data,
//   Store_Choice_Page_Data, Check_Choice_Page, Draw_Choice_Page,
//   Release_Choice_Page, Press_Adapt_Choice
//   Same_Cal_As, Start_Equals_Chosen, Cal_Equals_Chosen, Cal_Equals_Chosen_Wrap
//   Settings_Page, Current_Settings_Page, Init_Settings_Page,
//   Accept_Settings_Page, Apply_Settings_Page, Load_Settings_Page,
//   Draw_Settings_Page, Clamp_Max_Diameter, Clamp_Min_Diameter,
//   Update_Max_Reinforcement
//   Required_Page_Rows, Draw_Required_Page
#pragma once

#include <string>
#include <vector>

#include "vank/itereinst.h"

struct AbschnittData;
struct Bewehrungsgruppe;

// Bar diameters (m) of the diameter indices 0 .. 9.
inline constexpr double kStabDurchmesser[10] = {0.006, 0.008, 0.010, 0.012, 0.014,
                                                0.016, 0.020, 0.025, 0.028, 0.032};
// The diameter of an index; an index outside 0 .. 9 (older blocks keep -1)
// takes the settings' smallest diameter.
double Durchmesser_Of(int index);

// Chooses diameter, bundle size and count of the group for the required
// area (m²) of a section of the kind given and stores them with the
// resulting chosen area (a group in direct entry takes the area itself).
// 1 when the bars cannot reach it (the largest combination tried stays),
// else 0; a negative area returns 0 unchanged, one that is not finite 1.
int Fit_Group_Bars(int section_kind, Bewehrungsgruppe* group, double required);
// Every group of every section fitted to its proposal; the page's arrays
// follow. 1 when some group cannot hold its proposal.
int Fit_All_Group_Bars();

// The working arrays of the page "Bewehrungswahl", one entry per group of
// all sections in chain order.
struct Choice_Page {
  std::vector<int> wk_konst;        // 1: constant ("Konst.")
  std::vector<double> wk_count;     // bars
  std::vector<int> wk_bundle_idx;   // bundle size - 1
  std::vector<double> wk_as_gew;    // cm²
  bool hint_shown = false;          // the mode hint, once while it holds
  int adapt_pressed = 0;            // "Gewählte Bewehrung anpassen"
  // Activities of the drawn page's fields.
  std::vector<int> direct_active;   // bars, diameter: 1 unless in direct entry
  std::vector<int> entry_active;    // the area: 1 in direct entry, else -1
  int bundle_active = 1;            // bundles allowed
  int adapt_active = 0;             // some proposal to adapt to
};
Choice_Page& Current_Choice_Page();
void Init_Choice_Page(int page);
void Load_Choice_Page_Data();
// 1 when some section's chosen sum exceeds its maximum, else 0.
int Store_Choice_Page_Data();
// Writes the arrays back and lists the sections above their maximum ratio
// in a message window; 1 when there is one.
int Check_Choice_Page(int page);
// The mode hint and the adaptation, then, in the current form, per section
// its groups' bars, the chosen and the proposed areas, and the button that
// fits the bars to the proposals.
int Draw_Choice_Page(int page);
void Release_Choice_Page();

// 1 when every group agrees (6 decimals).
int Same_Cal_As(const AbschnittData* a, const AbschnittData* b);
int Start_Equals_Chosen(const AbschnittData* a);
int Cal_Equals_Chosen(const AbschnittData* a);
int Cal_Equals_Chosen_Wrap(const AbschnittData* a);

// The settings page's working copy: areas in cm², ratios in percent and the
// step limit as a real number; the program option flag travels with it.
struct Settings_Page {
  IterationSettings copy{};
  double max_steps = 0.0;
  int option_flag = 0;
  int* program_option = nullptr;  // the program's option (null: none)
  bool hint_shown = false;
  int iterate_active = 1;  // the iterative mode can be chosen
  int steps_active = 0;    // the step limit and the adaptation (iterative mode)
};
Settings_Page& Current_Settings_Page();
int Init_Settings_Page(int page);
// The working copy back into the settings (step limit rounded half away
// from zero) with the option flag; 0.
int Accept_Settings_Page();
// The same without the option flag, then Store_Choice_Page_Data's result.
int Apply_Settings_Page();
// The working copy filled again from the settings.
void Load_Settings_Page();
// Draws the page into the current form: the mode, the step limit and the
// adaptation, the maximum ratio, the bundles and the diameter range.
int Draw_Settings_Page(int page);
void Clamp_Max_Diameter();
void Clamp_Min_Diameter();
// Every section's maximum area := ratio (percent) of its smaller area.
void Update_Max_Reinforcement(double ratio_percent);

// The rows of the page "erf. Bewehrung": per section its headline, a row
// per group (name, As,cal, As,b I, ΔAs, As,b II, As,k, ΔAs,erf, As,nxt in
// cm²) and the sum line.
std::vector<std::string> Required_Page_Rows();
int Draw_Required_Page(int page);
