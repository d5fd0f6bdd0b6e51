// The host system data of the exchange blocks with a host structure program
// ("VANKI_SYS"): one component-wide instance that the timber member rules
// read (system length, material kind and grade, service class, the switch
// of the time-dependent behaviour and the timber section). Nothing in the
// pile program reads the block from a host yet: the instance keeps the
// defaults of its initialiser unless a caller changes it.
//
//   VANKI_SYS, Init_VANKI_SYS, Get_VANKI_SYS
//   Vanki_Holz_Querschnitt, Init_/Write_/Read_Holz_Querschnitt   the timber
//     section record of the exchange, a nested structure of typed data
#pragma once

struct VANKI_SYS {
  double laenge = 3;       // system length, m
  int holzart = 0;         // timber material kind
  int klasse = 5;          // grade index within the kind
  int nutzungsklasse = 1;  // service class
  int kriechen = 1;        // time-dependent behaviour after NCI NA.5.9 (from data version 2.03)
  struct Querschnitt {
    int form = 0;     // 1 circle, else rectangle
    double b = 0.2;   // width or diameter, m
    double h = 0.2;   // depth, m
  } querschnitt;
};

// The defaults into the record.
void Init_VANKI_SYS(VANKI_SYS* sys);
// The component's instance (reset to the defaults with the process state).
VANKI_SYS& Get_VANKI_SYS();

// The timber section record of the exchange blocks.
struct Vanki_Holz_Querschnitt {
  int kind;
  double width, height;  // m
  int word1, word2, word3;
};

inline constexpr double kHolzQuerschnittVersion = 1.96;

// 0, 0.2, 0.2, 0, 0, 5.
void Init_Holz_Querschnitt(Vanki_Holz_Querschnitt* record);
// "# VANKI_Q_HOLZ", the structure version, kind, width and height on one
// line, the three words on the next, into the typed data being written; 0,
// or 1 on a write error.
int Write_Holz_Querschnitt(const Vanki_Holz_Querschnitt* record);
// The nested structure from the typed data being read; 0, or 1 on a read
// error.
int Read_Holz_Querschnitt(Vanki_Holz_Querschnitt* record);
