// The soil profile around the pile and its layers.
//
// The ground is a stack of horizontal layers below the top level z0 (z in
// metres, positive downward), with an optional fill on top of the natural
// soil and the ground-water situation. The program holds one current
// profile: the soil dialog edits it, a calculation works on a copy, the
// graphics and output lists read it, and the input document stores it in
// the block "BODEN_PROFIL" (typed versioned text data: a profile structure
// of version 1.12 holding a layer structure of version 1.17; older versions
// read the later fields at their defaults). A profile read from a document
// has between 1 and kMaxBodenSchichten layers; names longer than their
// fields are cut.
//
//   BodenSchicht, BodenProfil              the records
//   Current_BodenProfil                    the program's profile
//   Init_BodenProfil, Copy_BodenProfil, Free_BodenProfil_Schichten
//   Init_BodenSchicht, New_BodenSchichten, Copy_BodenSchicht
//   Preset_Schicht_*                        seven example layers
//   Read_BodenProfil, Write_BodenProfil    the block "BODEN_PROFIL"
//   Read_/Write_BodenSchichten(_Struktur)  its layer part
#pragma once

#include "geotech/bodenpar.h"

// Most layers a stored profile may have.
inline constexpr int kMaxBodenSchichten = 1000;
// Texts of a layer: characters without the terminator.
inline constexpr int kBezeichnungLen = 19;
inline constexpr int kKurzbezeichnungLen = 11;

inline constexpr double kBodenProfilVersion = 1.12;
inline constexpr double kBodenSchichtVersion = 1.17;

// Soil types of Bodentyp.
inline constexpr int kNichtBindig = 0;
inline constexpr int kBindig = 1;
inline constexpr int kFelsig = 2;

// One layer. Moduli, cone and rock strengths in kN/m², subgrade moduli in
// kN/m³, angles in degrees.
struct BodenSchicht {
  int Id;  // 1-based position after reading, -1 for a new layer; not stored
  int Bodentyp;
  char Bezeichnung[kBezeichnungLen + 1];
  char Kurzbezeichnung[kKurzbezeichnungLen + 1];
  double Schichtdicke;     // m
  double Kote_Oberkante;   // m, display value of the layer table; not stored
  double Kote_Unterkante;  // m, display value of the layer table; not stored
  double Wichte;           // kN/m³
  double Wichte_Auftrieb;  // kN/m³
  double Reibungswinkel;
  double Kohaesion;
  double Cu;      // undrained shear strength
  double Qc;      // mean cone resistance
  double Qu;      // uniaxial compressive strength of rock
  double Qbk[3];  // pile base resistance at three settlements
  double Qsk_Bruch;
  double Qsk_Grenz;
  int Merker_116;  // carried along, not interpreted
  double Es_Oben, Es_Unten;
  double Kappa;  // Es / Em
  double Em_Oben, Em_Unten;
  double Ks_Oben, Ks_Unten;
  int Delta_A_Eingabe;  // 1: Delta_A as entered, 0: from F_A
  double Delta_A;
  double F_A;
  int Delta_P_Eingabe;
  double Delta_P;
  double F_P;
  int Kagh_Eingabe, Kach_Eingabe;
  double Kagh, Kach;
  int Kpgh_Eingabe, Kpch_Eingabe;
  double Kpgh, Kpch;
};

struct BodenProfil {
  double z0 = 0.0;  // top of the natural soil
  int Anzahl = 0;
  BodenSchicht* Schichten = nullptr;  // Anzahl layers, owned
  // One per catalogue parameter: shown in the layer table; not stored, not
  // copied.
  int Spaltenschalter[kSchichtparameter] = {};
  int Aufschuettung = 0;
  double Aufschuettung_Hoehe = 0.0;
  double Aufschuettung_Wichte = 19.0;
  int Grundwasser_Variabel = 0;
  double Grundwasser_Tiefe = 100.0;        // z of the (highest) level
  double Grundwasser_Tiefe_Unten = 100.0;  // z of the lowest level
  int Grundwasser_Schwankung = 1;          // 1 fluctuation, 0 lowering
};

// The program's current profile (no layers until it is initialised).
BodenProfil* Current_BodenProfil();

// One default layer: "Sand-Tongemisch", "ST*", 99 m, γ 19, γ' 11, φ 32.5 ...
void Init_BodenSchicht(BodenSchicht* layer);
// Sets z0 = 0 and one default layer (reusing the profile's array), the fill
// and ground-water defaults, resets the catalogue's column widths, fills the
// catalogue with every switch on and then clears the 33 switches. Returns 0.
int Init_BodenProfil(BodenProfil* profile);
// Makes dst's layers a copy of src's (stored fields, names included) and
// copies z0, the count, the fill and the ground water; dst's switches stay.
void Copy_BodenProfil(BodenProfil* dst, const BodenProfil* src);
// Releases the layer array; the profile has none afterwards (count 0).
void Free_BodenProfil_Schichten(BodenProfil* profile);
// Allocates n default layers named "Schicht 1" ... into *array (the old
// pointer is not freed); n <= 0 stores NULL.
void New_BodenSchichten(int n, BodenSchicht** array);
// Copies the stored fields of a layer (not Id, not the display levels).
void Copy_BodenSchicht(BodenSchicht* dst, const BodenSchicht* src);

// Example layers; each sets only its own fields (name, type, thickness and
// a few values, γ 19, γ' 11, φ 32.5, Kappa 1).
void Preset_Schicht_Ton_3(BodenSchicht* layer);
void Preset_Schicht_S1_25(BodenSchicht* layer);
void Preset_Schicht_S2_25(BodenSchicht* layer);
void Preset_Schicht_S3_100(BodenSchicht* layer);
void Preset_Schicht_S1_2(BodenSchicht* layer);
void Preset_Schicht_Ton_5(BodenSchicht* layer);
void Preset_Schicht_S2_100(BodenSchicht* layer);

// Reads n profiles from the typed data file being read. 0 on success; 1
// when a structure cannot be opened or is newer than supported, a field
// cannot be read or a layer count is outside 1 .. kMaxBodenSchichten. The
// column switches are not touched.
int Read_BodenProfil(int n, BodenProfil* profiles);
// Writes the block "BODEN_PROFIL" with n profiles. 0 on success, 1 on a
// write error.
int Write_BodenProfil(int n, const BodenProfil* profiles);
// The layer part inside an open layer structure: n layers; the reader sets
// each Id and leaves the layer structure at the end. 0 or 1.
int Read_BodenSchichten(int n, BodenSchicht* layers);
int Write_BodenSchichten(int n, const BodenSchicht* layers);
// The same with the layer structure's version line. 0 or 1.
int Read_BodenSchichten_Struktur(int n, BodenSchicht* layers);
int Write_BodenSchichten_Struktur(int n, const BodenSchicht* layers);
