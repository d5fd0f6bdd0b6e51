// The transient temperature field of a concrete section under the standard
// fire (ISO 834): a rectangular grid of nodes over the section (rectangle,
// circle or ring, T-section), each node a control volume of concrete, the
// exposed faces heated by convection and radiation, the heat equation
// stepped explicitly with temperature-dependent density, specific heat and
// conductivity. The fire set-up fills the process-wide task and calls
// Calc_Temperaturfeld; progress goes to the wait box, ESC asks whether to
// cancel. Units: cm, °C, minutes.
//
//   Temperaturfeld_Aufgabe, Get_Temperaturfeld_Aufgabe   the task
//   Init_Temperaturfeld_Aufgabe, Calc_Temperaturfeld      set-up and run
//   Get_Waermekapazitaet, Get_Waermeleitfaehigkeit        thermal properties
//   Warte_Box, Set_Warte_Box                              the wait box used
#pragma once

#include "material/tprofil.h"

// Boundary flags of a node.
inline constexpr int kRandMinusY = 1, kRandPlusY = 2, kRandPlusZ = 4, kRandMinusZ = 8;
inline constexpr int kRandAussenecke = 0x10, kRandInnenecke = 0x20;
inline constexpr int kRandLuft = 0x40;      // inner face of a ring: air, not fire
inline constexpr int kRandAdiabat = 0x80;   // cut face: no exchange

struct Temperaturfeld_Aufgabe {
  int form = 0;  // 0 rectangle, 1 circle or ring, 2 T-section
  double breite = 0, hoehe = 0;  // circle: outer and inner diameter
  double flansch_breite = 0, flansch_dicke = 0;
  int teilungen_y = 0, teilungen_z = 0;
  int seiten = 0;  // 1 -y, 2 +y, 4 +z, 8 -z face exposed
  int lambda_oben = 0;
  int zuschlag = 0;  // 0 siliceous, 1 calcareous, 2 lightweight
  int ausgabe = 0;   // 0 EN 1992-1-2 laws, above 0 the ENV laws
  double feuchte = 1.5;      // % by weight
  double branddauer = 30.0;  // minutes
  double anfangstemperatur = 20.0;
  double dichte = 2300.0;  // kg/m³ at 20 °C
  double alpha_c = 25.0;   // W/m²K
  double emissivitaet = 0.7;
  int nad_option = 1;
  int nad_lambda_modus = 0;
  double lambda_faktor = 0;
  // Results.
  int fertig = 0;
  int anzahl = 0;
  Temperaturpunkt* punkte = nullptr;  // owned until a profile takes it
  double dy = 0, dz = 0;
  double letzter_zeitschritt = 0;
  long long iterationen = 0;  // node iterations of the last run
  long long knotenschritte = 0;  // node updates of the steps taken
};

// The process-wide task.
Temperaturfeld_Aufgabe* Get_Temperaturfeld_Aufgabe();
// Initial values; frees a grid the task still owns.
void Init_Temperaturfeld_Aufgabe(Temperaturfeld_Aufgabe* task);
// Computes the field: 1 done (grid in the task), 0 failure (no divisions,
// spacing below 0.01 cm, step below 1e-4 min, too many nodes, no memory),
// -1 cancelled by the user. No grid after 0 or -1.
int Calc_Temperaturfeld(Temperaturfeld_Aufgabe* task);

// Specific heat (J/kgK) at theta for the aggregate, edition and moisture.
double Get_Waermekapazitaet(int zuschlag, int ausgabe, double theta, double feuchte);
// Thermal conductivity (W/mK): the mean of the values at theta1 and theta2.
double Get_Waermeleitfaehigkeit(int zuschlag, int lambda_oben, int ausgabe, double theta1,
                                double theta2, int nad_lambda_modus, double lambda_faktor);

// The wait box: opened at the start of a computation, given each progress
// line, closed on every return. By default the lines go to the transcript;
// the section checks install their wait window.
struct Warte_Box {
  void (*oeffnen)();
  void (*text)(const char* cp850);
  void (*schliessen)();
};
// Installs box (null: the default). The record must outlive its use.
void Set_Warte_Box(const Warte_Box* box);
