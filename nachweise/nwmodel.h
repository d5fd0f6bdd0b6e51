// The verification management's own model: the component's verifications,
// each bound to a type from the definitions file and owning its extreme
// rules, load collectives and generation rules. The model is filled from the
// exchange block "NACHWEISE-2003" (nwblock.h), edited by the management and
// written back; the type definitions are loaded from "nachweis.def" on first
// use (nwdef.h). Records are made by one constructor each that links them
// into their owner's list; release unlinks them and lowers the owner's count.
//
//   Xnchw_Nachweis, Xnchw_Extremierung, Xnchw_Lastkollektiv,
//   Xnchw_Generierungsvorschrift, Xnchw_Nachweistyp, Xnchw_Option  records
//   Xnchw_Modul, Xnchw                          the module state
//   Xnchw_New_Nachweis, _Extremierung(_Vorn), _Lastkollektiv,
//   _Generierungsvorschrift                     constructors
//   Free_Extr, Xnchw_Free_Lastkollektiv, _Generierungsvorschrift,
//   _Nachweis, Free_All_Nachweise               release
//   Xnchw_Count_Nachweise, _Aktive, Xnchw_Index_Of_Nachweis,
//   Xnchw_Max_Generierung_Nummer, Xnchw_Count_Rechenarten   counts
//   Xnchw_Sort_Nachweise, _Extremierungen, _Lastkollektive   sorting
//   Xnchw_Find_Typ                              a type by its id
//   Xnchw_Optionen_To_Ids, Xnchw_Ids_To_Optionen  option values by id
//   Xnchw_Set_Anmerkung_Editor, _Global_Hilfe, _Report_Switches,
//   _Report_Tabellen, _Report_Nummern           module switches
#pragma once

inline constexpr int kXnchwMaxOptionen = 20;
inline constexpr int kXnchwMaxObjektarten = 3;
inline constexpr int kXnchwFarben = 33;

struct Xnchw_Option {
  int id;           // 1-based parameter number
  int art;          // 1 check box, 2 radio button, 3 text line
  int gruppe;       // radio group
  int wert;         // value of the radio button; font variant of a text line
  int vorgabe;      // default value
  int bedingung;    // id of the check box that enables it; < 1 always enabled
  int bedingung_2;  // stored, not evaluated
  int x, y;         // indent and extra gap above, pixels
  char text[64];
};

struct Xnchw_Nachweistyp {
  char bezeichnung[51];  // exactly 50 characters, blank-padded
  char beschreibung[71];
  char hilfe[30];
  int kennung;
  int material;
  int extr_modes, lkom_modes;
  int n_optionen;
  int klassen, klasse_std;
  int kombinationen, kombination_std;
  int regeln, regel_std;
  int rechenart;  // 1 linear, 2 nonlinear, 3 both
  int farbe_rgb[3];
  int n_objektarten;
  int objektart[kXnchwMaxObjektarten];
  int objektart_modus[kXnchwMaxObjektarten];
  char objektart_name[kXnchwMaxObjektarten][40];
  int opt_hoehe, opt_breite;
  double generierungsfaktor;
  Xnchw_Option optionen[kXnchwMaxOptionen];
  Xnchw_Nachweistyp* prev;
  Xnchw_Nachweistyp* next;
};

struct Xnchw_Nachweis;

struct Xnchw_Extr_Eintrag {
  int nummer;  // action or load case according to basis
  double faktor[4];
};

struct Xnchw_Extremierung {
  char name[31];
  int nummer;
  int n_eintraege;
  int art;       // 1 standard, 2 user-defined
  int auto_art;  // 0 ordinary; 1, 2, 4, 8 built per design situation
  int regel, regel_std;
  int basis, basis_std;
  int klasse, klasse_std;
  int kombination, kombination_std;
  int kombityp, kombityp_std;
  Xnchw_Nachweis* nachweis;
  Xnchw_Extr_Eintrag* eintraege;
  void* tree_item;
  Xnchw_Extremierung* prev;
  Xnchw_Extremierung* next;
};

struct Xnchw_Lkom_Eintrag {
  int lastfall;  // negative: imperfection
  int art;
  double faktor_1, faktor_2;
  double faktor;  // faktor_1 x faktor_2
};

struct Xnchw_Lastkollektiv {
  char name[31];
  int nummer;
  int n_eintraege;
  int regel, regel_std;
  int hk, hk_std;
  int klasse, klasse_std;
  int kombination, kombination_std;
  int kombityp, kombityp_std;
  Xnchw_Nachweis* nachweis;
  Xnchw_Lkom_Eintrag* eintraege;
  void* tree_item;
  Xnchw_Lastkollektiv* prev;
  Xnchw_Lastkollektiv* next;
};

struct Xnchw_Gen_Eintrag {
  int art;  // 1 action, 2 load case, 3 imperfection
  int nummer;
  int rolle;
  int gruppe;
};

struct Xnchw_Gen_Faktor {
  int nummer;
  int gueltig;
  double psi_dom, psi_sub, gamma_sup, gamma_inf;
};

struct Xnchw_Generierungsvorschrift {
  char name[31];
  int nummer;
  int n_gefunden;
  int n_eintraege;
  int n_lf_faktoren, n_einw_faktoren, n_imp_faktoren;
  int faktor_definition;     // 1 standard, 2 user-defined
  int basis_oder_situation;
  int regel, klasse, kombityp;
  int auch_ohne_imperfektion, mehrere_imperfektionen, imperfektion_plusminus;
  int fuehrend_unguenstig, hauptkombinationen;
  Xnchw_Gen_Eintrag* eintraege;
  Xnchw_Gen_Faktor* lf_faktoren;
  Xnchw_Gen_Faktor* einw_faktoren;
  Xnchw_Gen_Faktor* imp_faktoren;
  Xnchw_Nachweis* nachweis;
  void* tree_item;
  Xnchw_Generierungsvorschrift* prev;
  Xnchw_Generierungsvorschrift* next;
};

struct Xnchw_Nachweis {
  char name[51];
  char* anmerkung;
  int nummer;
  int flags;  // bit 0: active
  int objekt_modus[kXnchwMaxObjektarten];  // 0 all, 1 none, 2 selected
  int* objekt_liste[kXnchwMaxObjektarten];  // count, then the numbers
  int optionen[kXnchwMaxOptionen];
  int n_extremierungen, n_lastkollektive, n_generierungen;
  int tree_state;
  const Xnchw_Nachweistyp* typ;
  Xnchw_Extremierung* extr_head;
  Xnchw_Extremierung* extr_tail;
  Xnchw_Lastkollektiv* lkom_head;
  Xnchw_Lastkollektiv* lkom_tail;
  Xnchw_Generierungsvorschrift* gen_head;
  Xnchw_Generierungsvorschrift* gen_tail;
  void* tree_item;
  Xnchw_Nachweis* prev;
  Xnchw_Nachweis* next;
};

// A node of the "#STRUCTURE" tree of the definitions file.
struct Xnchw_Strukturknoten {
  int definition;  // kennung, 0 for a group
  int expanded;
  int font;
  int text_farbe, symbol_farbe, hintergrund, auswahl_hintergrund;
  char titel[51];
  Xnchw_Strukturknoten* next;
  Xnchw_Strukturknoten* child;
  Xnchw_Strukturknoten* parent;
};

// The general verification settings, stored at the end of "NACHWEISE-2003".
struct Xnchw_Einstellungen {
  int auto_extr = 0;  // 0x1 persistent/transient, 0x2 accidental, 0x4 lowlands, 0x8 earthquake
  int schnee_hoehe = 0;  // 1 above NN + 1000 m, -1 never chosen
  int nutzungsklasse = 0;
  int para_modus = 4;
  int standard_kombityp = 1;
  double gamma_c_grund = 1.5, gamma_s_grund = 1.15;
  double gamma_c_ag = 1.3, gamma_s_ag = 1.0;
  double gamma_c_ermued = 1.5, gamma_s_ermued = 1.15;
  double gamma_c_erdbeben = 1.5, gamma_s_erdbeben = 1.15;
  int holz_modus_1 = 1, holz_modus_2 = 1, holz_modus_3 = 1;
  double gamma_m = 1.3, gamma_m_2 = 1.3, gamma_m_ag = 1.0;
  double k_mod[5] = {0.6, 0.7, 0.8, 0.9, 1.1};
  double k_def = 0.6;
  int grenzwerte_norm = 1;
  double grenzwerte[6] = {300, 150, 200, 100, 200, 100};
};

inline constexpr int kXnchwObjektarten = 16;

// An object of the component a verification can be restricted to.
struct Xnchw_Objekt {
  int nummer;
  int auswahl;    // flag of the selection sheet
  char text[31];  // "%d: %s", number and name, cut to 30
};

// The module state: one instance per process.
struct Xnchw_Modul {
  Xnchw_Nachweis* head = nullptr;
  Xnchw_Nachweis* tail = nullptr;
  Xnchw_Nachweistyp* typen_head = nullptr;
  Xnchw_Nachweistyp* typen_tail = nullptr;
  int typen_anzahl = 0;
  int typen_geladen = 0;
  int farben[kXnchwFarben] = {};
  Xnchw_Strukturknoten* struktur = nullptr;
  int struktur_gelesen = 0;
  // The node of the type selection chosen last (kept between its calls).
  Xnchw_Strukturknoten* struktur_auswahl = nullptr;
  int rechenmodus = 0;
  Xnchw_Nachweis* akt_nachweis = nullptr;
  Xnchw_Extremierung* akt_extremierung = nullptr;
  Xnchw_Lastkollektiv* akt_lastkollektiv = nullptr;
  Xnchw_Generierungsvorschrift* akt_generierung = nullptr;
  int sel_nachweis = -1, sel_extremierung = -1, sel_lastkollektiv = -1, sel_generierung = -1;
  void* anmerkung_editor = nullptr;
  int report_optionen = 1, report_regeln = 1, report_objekte = 1, report_tabellen = 1;
  int report_nummern = 0;
  char report_praefix[64] = "";
  // Verification objects per object kind index (nwobjekt.h): rows, count,
  // room and the widest label in pixels.
  Xnchw_Objekt* objekte[kXnchwObjektarten] = {};
  int objekt_anzahl[kXnchwObjektarten] = {};
  int objekt_kapazitaet[kXnchwObjektarten] = {};
  int objekt_breite[kXnchwObjektarten] = {};
  Xnchw_Einstellungen einstellungen;
  int verworfen = 0;  // verifications of unknown type dropped by the last read
  // While set no warning of the factor rows is shown.
  int meldungen_aus = 0;
  // While set a table on actions is built for the accidental situation.
  int sonderlast_erzwingen = 0;
  int aktualisierungen = 0;  // calls of Update_All_Nachweise
  // The kinds of verification the sheet shows (NULL: all).
  int (*typ_filter)(int kennung) = nullptr;
};

// The module state (the model, the definitions, the switches).
Xnchw_Modul& Xnchw();
// The general settings.
Xnchw_Einstellungen& Xnchw_Settings();

// --- Construction: each returns the new linked record, or NULL after the
// box "Speicherallokierungsfehler" when memory runs out. ---------------------
Xnchw_Nachweis* Xnchw_New_Nachweis();
Xnchw_Extremierung* Xnchw_New_Extremierung(Xnchw_Nachweis* nachweis);
Xnchw_Extremierung* Xnchw_New_Extremierung_Vorn(Xnchw_Nachweis* nachweis);
Xnchw_Lastkollektiv* Xnchw_New_Lastkollektiv(Xnchw_Nachweis* nachweis);
Xnchw_Generierungsvorschrift* Xnchw_New_Generierungsvorschrift(Xnchw_Nachweis* nachweis);

// --- Release ------------------------------------------------------------------
void Free_Extr(Xnchw_Extremierung* rule);
void Xnchw_Free_Lastkollektiv(Xnchw_Lastkollektiv* lk);
void Xnchw_Free_Generierungsvorschrift(Xnchw_Generierungsvorschrift* rule);
// Frees the verification and its subtree; the caller unlinks it first.
void Xnchw_Free_Nachweis(Xnchw_Nachweis* nachweis);
// Unlinks the verification from the list (its count of the list is implied).
void Xnchw_Unlink_Nachweis(Xnchw_Nachweis* nachweis);
// Frees every verification and clears the four current elements.
void Free_All_Nachweise();
// Frees the model and the definitions: the next use loads them again.
void Xnchw_Free_Modul();
// Frees the type definitions only (the next use loads them again).
void Xnchw_Free_Typen();

// --- Counts and lookups ---------------------------------------------------------
int Xnchw_Count_Nachweise();
int Xnchw_Count_Aktive();
// 0-based position; 0 also when it is not in the list.
int Xnchw_Index_Of_Nachweis(const Xnchw_Nachweis* nachweis);
int Xnchw_Max_Generierung_Nummer(const Xnchw_Nachweis* nachweis);
void Xnchw_Count_Rechenarten(int* linear, int* nonlinear);
void Xnchw_Sort_Nachweise();
void Xnchw_Sort_Extremierungen(Xnchw_Nachweis* nachweis);
void Xnchw_Sort_Lastkollektive(Xnchw_Nachweis* nachweis);
// The first definition with that id; NULL when none (definitions not loaded
// are not loaded here).
const Xnchw_Nachweistyp* Xnchw_Find_Typ(int kennung);

// --- Option values by parameter id ----------------------------------------------
// Positional values to id-indexed ones; the last index set, else 0 (also when
// the definitions cannot be loaded or the type is unknown).
int Xnchw_Optionen_To_Ids(int kennung, const int* werte, int n_werte, int* ids, int n);
// Id-indexed values to positional ones; min(n_optionen, m), 0 without type.
int Xnchw_Ids_To_Optionen(int kennung, const int* ids, int n, int* werte, int m);

// --- Switches -------------------------------------------------------------------
void Xnchw_Set_Anmerkung_Editor(void* editor);
void Xnchw_Set_Global_Hilfe(const char* key);
void Xnchw_Set_Report_Switches(int optionen, int regeln, int objekte);
void Xnchw_Set_Report_Tabellen(int flag);
void Xnchw_Set_Report_Nummern(int flag, const char* praefix);
