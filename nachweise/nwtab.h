// The management's flat tables of the component's actions, load-case
// folders, load cases and imperfections. The actions code fills them each
// time its editor model is committed (Init, Add per row, Finish_Tab_Ordner);
// the factor rows, the rule dialogs and the generation read them. Rows refer
// to rows of the other tables by pointer: a new build invalidates them.
//
//   Xnchw_Tab_Einwirkung, _Ordner, _Lastfall, _Imperfektion   the rows
//   Xnchw_Tabellen, Xnchw_Tabs                   the four tables
//   Init_/Add_Tab_Einwirkung(en), Find_Tab_Einwirkung
//   Init_/Add_Tab_Ordner, Finish_Tab_Ordner
//   Init_/Add_Tab_Lastfaelle/_Lastfall, Find_Tab_Lastfall
//   Init_/Add_Tab_Imperfektionen/_Imperfektion, Find_Tab_Imperfektion
//   Extremierung_Has_Sonderlast/_Erdbeben, Lastkollektiv_Has_Sonderlast/_Erdbeben
#pragma once

#include "nachweise/nwmodel.h"

struct Xnchw_Tab_Einwirkung {
  int position;
  int nummer;
  int auswahl;
  char text[31];  // "%d: %s", cut to 30
  int art;        // 1..5, 99 accidental, 100 earthquake
  int kategorie;  // 0..10
  int ermuedung;
  int kled;       // 0 permanent .. 4 very short-term
  int zusatzflag;
  void* einwirkung;  // the action of the editor model
};

struct Xnchw_Tab_Ordner {
  int art;          // 0, 1, or 101 + sub-kind
  int alternative;  // after the build: the parent's group number
  int index;        // own index
  int aktiv;        // parent index when added; after the build as alternative
  int gruppe;       // after the build: its own group number (0 none)
  char text[32];
  Xnchw_Tab_Ordner* eltern;
  Xnchw_Tab_Einwirkung* einwirkung;
  int eltern_index;
  void* ordner;  // the folder of the editor model
};

struct Xnchw_Tab_Lastfall {
  int nummer;
  int auswahl;
  int unguenstig;
  int rolle, zustand, gruppe;
  char text[31];
  Xnchw_Tab_Ordner* ordner;
  Xnchw_Tab_Einwirkung* einwirkung;
  int alternative;
  void* lastfall;
};

struct Xnchw_Tab_Imperfektion {
  int nummer;
  int auswahl;
  int rolle, zustand, gruppe, vorzeichen;
  char text[31];
  void* imperfektion;
};

struct Xnchw_Tabellen {
  Xnchw_Tab_Einwirkung* einwirkungen = nullptr;
  int n_einwirkungen = 0, max_einwirkungen = 0;
  Xnchw_Tab_Ordner* ordner = nullptr;
  int n_ordner = 0, max_ordner = 0;
  Xnchw_Tab_Lastfall* lastfaelle = nullptr;
  int n_lastfaelle = 0, max_lastfaelle = 0;
  Xnchw_Tab_Imperfektion* imperfektionen = nullptr;
  int n_imperfektionen = 0, max_imperfektionen = 0;
  int breite_einwirkung = 0, breite_ordner = 0, breite_lastfall = 0, breite_imperfektion = 0;
  int n_veraenderliche = 0;  // actions of a kind above 1
  int n_alternativen = 10;
  double kmod_sonderlast = 0, kmod_erdbeben = 0;
  Xnchw_Tab_Einwirkung* gefunden = nullptr;
};

// The tables as they stand.
Xnchw_Tabellen& Xnchw_Tabs();

// Each Init frees its table and allocates n rows (none for n <= 0); rows
// that do not fit or name an action outside the table are dropped (0).
void Init_Tab_Einwirkungen(int n);
int Add_Tab_Einwirkung(int nummer, void* action, const char* name, int art, int kategorie, int ermuedung, int kled,
                       int zusatzflag);
Xnchw_Tab_Einwirkung* Find_Tab_Einwirkung(int nummer);
void Init_Tab_Ordner(int n);
int Add_Tab_Ordner(void* folder, const char* name, int einwirkung_index, int eltern_index, int art, int index);
void Init_Tab_Lastfaelle(int n);
// c < 0: the folder whose index is -c - 1; else the alternative group 0..10.
int Add_Tab_Lastfall(int nummer, void* load_case, const char* name, int einwirkung_index, int c);
Xnchw_Tab_Lastfall* Find_Tab_Lastfall(int nummer);
void Init_Tab_Imperfektionen(int n);
int Add_Tab_Imperfektion(int nummer, void* imperfection, const char* name);
Xnchw_Tab_Imperfektion* Find_Tab_Imperfektion(int nummer);
// Links parents, numbers the alternative groups from 11 and hands the
// numbers to load cases and child folders.
void Finish_Tab_Ordner();

// 1 when an entry of the rule or collective refers to an action of kind 99
// (accidental) or 100 (earthquake). The rule tests store the action's row in
// `gefunden` and its kmod in kmod_sonderlast / kmod_erdbeben.
int Extremierung_Has_Sonderlast(const Xnchw_Extremierung* rule);
int Extremierung_Has_Erdbeben(const Xnchw_Extremierung* rule);
int Lastkollektiv_Has_Sonderlast(const Xnchw_Lastkollektiv* lk);
int Lastkollektiv_Has_Erdbeben(const Xnchw_Lastkollektiv* lk);

// 1 for the bridge categories whose load cases exclude each other (110,
// 111, 115, 118, 119, 120, 121), else 0.
int Is_Alternativ_Kategorie(int art);
// The design situation of a bridge category: 2 for 119 (earthquake), 1 for
// 120 (accidental), else 0.
int Kategorie_Situation(int art);
