// Program hints of the pile: each operation tests its own condition and,
// when it holds, shows a yellow message window with a title and a few
// lines; hints with an output-list copy also write it into the given file
// (the copy does not depend on the hint's flag, the window does). The 21
// flags of Pfh_Hinweis_Flags switch the windows of single hints off; the
// window's tick box "Diesen Hinweis nicht nochmal anzeigen" clears its flag.
//
// So far:
//   Pfh_Hinweis_Kohaesion (0), Pfh_Hinweis_Bettungsmodul (1),
//   Pfh_Hinweis_Simplexpfahl (2), Pfh_Hinweis_Tabellenwerte (3),
//   Pfh_Hinweis_Rammpfahl, Pfh_Hinweis_Einbindung (5), Pfh_Hinweis_Stahlpfahl (6),
//   Pfh_Hinweis_Durchstanzen (8), Pfh_Hinweis_Pfahlfussschicht (9, 10),
//   Pfh_Tragfaehige_Einbindung, Pfh_Hinweis_Fels (11), Pfh_Hinweis_Auflage (12), Pfh_Hinweis_Zugpfahl (13),
//   Pfh_Hinweis_Modellfaktor (14), Pfh_Hinweis_Ebene_Gleitflaechen (15),
//   Pfh_Hinweis_Grenzdurchmesser (16), Pfh_Hinweis_Horizontallast (17),
//   Pfh_Hinweis_Mantelreibung (18), Pfh_Hinweis_Mindestbewehrung (19),
//   Pfh_Hinweis_Staendige_Lastfaelle (20), Pfh_Hinweis_Rammpfahl_Tabellen,
//   Pfh_Hinweise_Reset, Install_Pfh_Hinweise (the axial analysis' hooks)
#pragma once

#include <cstdio>

#include "geotech/boden.h"
#include "pfahl1/pfahl.h"

// 1 when the foot layer is rock and the embedment into the rock suffices
// (tension pile 5.0 m; else 0.5 m in rock of q_u >= 5 MN/m², 2.5 m in rock
// of q_u <= 0.5 MN/m², linear between); else 0, with the hint (shown when
// show is set and its flag is on; written into file when given) when the
// foot layer is rock.
int Pfh_Hinweis_Fels(int show, FILE* file, int foot_layer, const BodenProfil* soil,
                     const PfahlDaten* pile);
// "Fehlende Anwendungsvoraussetzungen" of the empirical values (the copy
// into file when given): a precast or steel-profile driven pile outside
// 0.25 m <= Ds <= 0.5 m; an embedment into bearing layers below 2.5 m
// (not for micro piles nor a foot with enough rock embedment); a steel
// profile outside the empirical values or, with model factors not given,
// outside the model factors.
void Pfh_Hinweis_Rammpfahl(FILE* file, const PfhParam* param, const BodenProfil* soil, const PfahlDaten* pile);
void Pfh_Hinweis_Einbindung(FILE* file, const PfhParam* param, const BodenProfil* soil, const PfahlDaten* pile);
void Pfh_Hinweis_Stahlpfahl(FILE* file, const PfhParam* param, const BodenProfil* soil, const PfahlDaten* pile);
// The pile's length (along its axis) in rock, in cohesive layers with
// c_u >= 100 kN/m² and in non-cohesive layers with q_c >= 7500 kN/m²; 0
// without layers.
double Pfh_Tragfaehige_Einbindung(const BodenProfil* soil, const PfahlDaten* pile);
// "Gefahr des Durchstanzens", for the thin layer below the foot that the
// axial analysis found weak: written into file with its verdict line, then
// shown; 1 when written (0 without a file).
int Pfh_Hinweis_Durchstanzen(FILE* file, const BodenProfil* soil, const PfahlDaten* pile);
// The foot layer (index layer) misses the empirical values' strength:
// rock through Pfh_Hinweis_Fels, cohesive c_u < 100 kN/m² (10),
// non-cohesive q_c < 7500 kN/m² (9).
void Pfh_Hinweis_Pfahlfussschicht(FILE* file, int layer, const PfhParam* param, const BodenProfil* soil,
                                  const PfahlDaten* pile);
// "Axialer Widerstand aus Erfahrungswerten": an older edition of the
// empirical values is chosen.
void Pfh_Hinweis_Auflage(const PfhParam* param, const PfahlDaten* pile);
// "Anwendung der Erfahrungswerte auf Zugpfähle".
void Pfh_Hinweis_Zugpfahl(const PfahlDaten* pile);
// "Mehrere ständige Lastfälle": two or more load cases of permanent actions.
void Pfh_Hinweis_Staendige_Lastfaelle();
// "Axiale Pfahlwiderstände für Rammpfähle", always shown.
void Pfh_Hinweis_Rammpfahl_Tabellen();
// All 21 flags on; 0.
int Pfh_Hinweise_Reset();

void Pfh_Hinweis_Kohaesion();
void Pfh_Hinweis_Bettungsmodul(const PfhParam* param, const PfahlDaten* pile);
void Pfh_Hinweis_Simplexpfahl();
void Pfh_Hinweis_Tabellenwerte(const PfahlDaten* pile);
void Pfh_Hinweis_Modellfaktor(double base_diameter);
void Pfh_Hinweis_Ebene_Gleitflaechen(int mode, double wall_friction_factor);
void Pfh_Hinweis_Grenzdurchmesser(int pile_kind, double limit_diameter_mm);
// "Horizontallast wirkt Moment entgegen" for the load case's head loads.
void Pfh_Hinweis_Horizontallast(const PfahlDaten* pile, const char* load_case, double qx, double qy,
                                double mx, double my);
void Pfh_Hinweis_Mantelreibung(const PfahlDaten* pile);
void Pfh_Hinweis_Mindestbewehrung(int pile_kind, int flag);
// The hints of the axial analysis into its hooks (pfh_hinweis_hooks).
void Install_Pfh_Hinweise();
