// The load-collective generation: walks every case of favourable and
// unfavourable load cases, alternative groups and imperfections of the
// management's tables (nwtab.h), rejects the cases the settings forbid,
// builds one collective per remaining case with the factors of nwgenvor.h
// and keeps each distinct collective once. The collectives land in the
// scratch verification Lkom_Auto_Nachweis; callers take them over, write
// them or only count them.
//
//   Lkom_Gen_Einstellungen, Lkom_Gen                settings and state
//   Lkom_Gruppierung                                the nine groupings
//                                                   (their windows: nwfenster.h)
//   Set_/Get_Lkom_Defaults                          default switches
//   Lkom_Next_Fall                                  enumeration
//   Do_Generate_Lkoms, Generate_Lkoms_Keep_Auswahl, Generate_Lkoms_Fuehrend
//   Select_Generation_Nachweis, Lkom_Auto_Nachweis  the scratch verification
//   Create_Auto_Lkom, Accept_Auto_Lkom, Compare_Lkom_Key   one collective
//   LKOM_RBTree, Lkom_RBTree_New, Lkom_RBTree_Free  the distinct keys
#pragma once

#include <cstddef>
#include <vector>

#include "nachweise/nwfenster.h"
#include "nachweise/nwmodel.h"

struct Lkom_Gen_Einstellungen {
  int gen_nachweis = 0;  // index in the verification list
  int gen_regel = 0;     // 0 DIN 1055-100, 1 Eurocode, 2 DIN 18800, 3 charakteristisch
  int gen_klasse = 0;    // 0 Tragfähigkeit, 1 Gebrauchstauglichkeit
  int gen_kombityp = 0;
  int auch_ohne_imperfektion = 0;
  int mehrere_imperfektionen = 0;
  int imperfektion_plusminus = 0;
  int fuehrend_unguenstig = 1;
  int hauptkombinationen = 1;
};

// Members are load-case rows (art 2) and imperfection rows (art 3).
struct Lkom_Gruppierung {
  int wirkung = 3;  // role of all members: 1 favourable, 2 unfavourable, 3 both
  Lkom_Fensterliste glieder;
};

inline constexpr int kLkomGruppierungen = 9;
inline constexpr int kLkomMaxAlternativen = 250;

struct LKOM_RBTree;

struct Lkom_Gen {
  Lkom_Gen_Einstellungen einst;
  Lkom_Gruppierung gruppierung[kLkomGruppierungen];
  Lkom_Fensterliste ungruppiert;
  Lkom_Fensterliste fenster[3];  // the role windows by role: 1 favourable, 2 unfavourable, 3 both
  int defaults[5] = {0, 0, 0, 1, 1};
  int rechenart = 1;  // of the verification generated for
  int n_generated = 0;  // N_GENERATED_LKOMS_EXIST
  int listenmodus = 0;  // duplicates by list comparison
  int abgebrochen = 0;  // the last generation was ended by Esc
  // The collectives go to a calculation, which must have all of them: Esc
  // does not end the generation but stays for the calculation to ask about.
  int fuer_berechnung = 0;
  // Told the count of a generation that takes long (millions of cases, n
  // collectives): when it has run zaehler_takt seconds since the start or
  // the last telling, and once more at its end when it was told before. A
  // calculation shows it in its window; it must not read the keyboard.
  void (*zaehler)(int millionen, int n) = nullptr;
  double zaehler_takt = 0.1;
  double gezaehlt_um = 0.0;  // when last told (or the start)
  int gezaehlt = 0;          // told during this generation
  int millionen = 0;         // cases examined in the running generation
  int status_x = 0, status_y = 0;  // the sheet's place for bar and count; x 0: none
  int balken = -1;  // the progress bar's slot
  char status_text[100] = {};  // the count line on the screen, "" when none
  // Per alternative group: member count and chosen member (1-based).
  int n_glieder[kLkomMaxAlternativen + 1] = {};
  int gewaehlt[kLkomMaxAlternativen + 1] = {};
  Xnchw_Nachweis auto_nachweis{};
  int auto_bereit = 0;
  LKOM_RBTree* baum = nullptr;
};

// The generation state (one per process, reset with the others).
Lkom_Gen& Lkom_Generierung();
// Read access to the generated count.
int N_Generated_Lkoms();
// The count line of a running generation (millions of cases examined, n
// collectives found), as the sheet and the calculation window show it.
void Lkom_Gen_Status_Text(char* out, size_t size, int millions, int n);

// The five default switches (auch_ohne_imperfektion, mehrere_imperfektionen,
// imperfektion_plusminus, fuehrend_unguenstig, hauptkombinationen).
void Set_Lkom_Defaults(int ohne, int mehrere, int plusminus, int fuehrend, int haupt);
void Get_Lkom_Defaults(int* ohne, int* mehrere, int* plusminus, int* fuehrend, int* haupt);

// first 1: the first case (returns 1); first 0: the next one, 0 at the end.
int Lkom_Next_Fall(int first);

// One generation with the current settings, tables and factor tables;
// afterwards every action row's `auswahl` is 1.
void Do_Generate_Lkoms();
// Do_Generate_Lkoms keeping every action row's `auswahl`.
void Generate_Lkoms_Keep_Auswahl();
void Generate_Lkoms_Fuehrend();

// The scratch verification of the generated collectives.
Xnchw_Nachweis* Lkom_Auto_Nachweis();
// Takes the verification gen_nachweis (an index past the end: the first)
// and empties the scratch verification. The list must not be empty.
void Select_Generation_Nachweis();
Xnchw_Lastkollektiv* Create_Auto_Lkom(int nummer, int hk);
int Accept_Auto_Lkom();
int Compare_Lkom_Key(const Xnchw_Lastkollektiv* a, const Xnchw_Lastkollektiv* b);

// The red-black tree of the distinct collectives of one run (keys not owned).
struct LKOM_RBTree_Node {
  Xnchw_Lastkollektiv* key;
  int value;
  int red;
  LKOM_RBTree_Node* left;
  LKOM_RBTree_Node* right;
  LKOM_RBTree_Node* parent;
};
struct LKOM_RBTree {
  int gleiche_erlaubt;
  int n_nodes;
  int (*compare)(const Xnchw_Lastkollektiv*, const Xnchw_Lastkollektiv*);
  LKOM_RBTree_Node* root;  // sentinel; its left child is the real root
  LKOM_RBTree_Node* nil;
};
// NULL when memory runs out.
LKOM_RBTree* Lkom_RBTree_New();
void Lkom_RBTree_Free(LKOM_RBTree* tree);
// 1 when inserted, 0 when an equal key is in the tree (nothing inserted),
// -1 without memory for the node.
int Lkom_RBTree_Insert(LKOM_RBTree* tree, Xnchw_Lastkollektiv* key);
