// Concrete and reinforcing-steel grade records: the small records in which
// the grade controls of the dialogs keep the grade the user picked, with its
// name and values, filled from the program's grade tables and stored in
// typed data (itools/typdata.h). Strengths and moduli are in kN/m², strains
// are plain ratios (compression negative, -0.0035), density in kg/m³.
//
// So far what the dialog toolkit needs: the records of the newer and of the
// old DIN 1045 (7.88) grades, their initialisers, the typed-data pair of a
// user-defined grade and the mean modulus of DIN 1045-1.
//
//   Betonguete_Satz, Betonstahl_Satz          newer concrete and steel
//   Betonguete_Alt_Satz, Betonstahl_Alt_Satz  old DIN 1045 (7.88) grades
//   Init_Betonguete                 a class C12/15 … C100/115 or LC…
//   Init_Betonguete_DIN1045_alt     an old grade expressed as a newer record
//   Init_Betonstahl                 "BSt 500 (A)" / "BSt 500 (B)"
//   Init_Betonstahl_DIN1045_alt     an old steel expressed as a newer record
//   Init_Betonguete_Alt, Init_Betonstahl_Alt   the old records
//   Calc_Ecm_DIN1045_1              mean modulus from fck
//   Read_/Write_Betonguete, Read_/Write_Betonstahl   typed-data pair
#pragma once

// A concrete grade of the newer codes.
struct Betonguete_Satz {
  char name[56] = {};
  double fck = 0.0;
  double alpha = 0.0;   // long-term reduction: 0.85 normal, 0.8 lightweight
  double eps_c1 = 0.0;  // peak and ultimate strain of the nonlinear law
  double eps_c1u = 0.0;
  double eps_c2 = 0.0;  // parabola-rectangle law
  double eps_cu2 = 0.0;
  double n_exponent = 0.0;
  int leichtbeton = 0;  // 1 lightweight concrete
  double rho = 0.0;
  int kennung = 0;  // 1: Ecm follows fck (the automatic-E flag)
  double ecm = 0.0;
};

// A reinforcing steel of the newer codes.
struct Betonstahl_Satz {
  char name[56] = {};
  double fyk = 0.0;
  double ftk = 0.0;
  double eps_uk = 0.0;
  double es = 0.0;
};

// A concrete of DIN 1045 (7.88).
struct Betonguete_Alt_Satz {
  char name[24] = {};
  double beta_wn = 0.0;
  double beta_r = 0.0;
  double tau_011 = 0.0;
  double tau_012 = 0.0;
  double tau_02 = 0.0;
  double tau_1_I = 0.0;   // admissible bond stress, good bond zone
  double tau_1_II = 0.0;  // poor bond zone
  double e_b = 0.0;
};

// A reinforcing steel of DIN 1045 (7.88).
struct Betonstahl_Alt_Satz {
  char name[24] = {};
  double beta_s = 0.0;
  double eps_su = 0.0;
  double faktor = 0.0;
  double es = 0.0;
};

// Fills the record with class index 0..14 (C12/15 … C100/115, or the
// lightweight class LC… with the given density when leichtbeton is set).
// An index above 14 (or below 0) sets only the flag and the density.
void Init_Betonguete(Betonguete_Satz* record, int index, int leichtbeton, double rho);
// The old grade 0..4 (B15 … B55) as "%s (nicht mehr genormt!)" with its
// values. Returns 0.
int Init_Betonguete_DIN1045_alt(Betonguete_Satz* record, int index);
// "BSt 500 (A)" for 0, "BSt 500 (B)" for 1; other values do nothing.
void Init_Betonstahl(Betonstahl_Satz* record, int index);
// The old steel 0..2 as "%s (nicht mehr genormt!)" with its values.
void Init_Betonstahl_DIN1045_alt(Betonstahl_Satz* record, int index);
// The old concrete record B15 … B55 (grades above 4 taken as 4); returns
// the grade + 5.
int Init_Betonguete_Alt(Betonguete_Alt_Satz* record, int grade);
// The old steel record (above 2 taken as 2).
void Init_Betonstahl_Alt(Betonstahl_Alt_Satz* record, int steel);

// Mean modulus Ecm of DIN 1045-1 in kN/m² for fck in kN/m².
double Calc_Ecm_DIN1045_1(double fck);

// No free grades under DIN 1045 (7.88): prints why to standard output and
// fills B25 or BSt 500 S. Return 1.
int Init_Betonguete_Alt_Frei(Betonguete_Alt_Satz* record);
int Init_Betonstahl_Alt_Frei(Betonstahl_Alt_Satz* record);
// The old records are not stored: write nothing, return 1.
int Write_Betonguete_Alt(const Betonguete_Alt_Satz* record);
int Write_Betonstahl_Alt(const Betonstahl_Alt_Satz* record);

// εc1 and εc1u (ratios) interpolated in the class table on fck (kN/m²).
void Interpoliere_Eps_c1(double* eps_c1, double* eps_c1u, double fck);
// Lightweight factor 0.4 + 0.6 rho/2200.
double Calc_Eta1(double rho);
// fctm and fctk;0.05 in kN/m² (fctm in MN/m² rounded to one decimal, times
// η1).
double Calc_fctm_Betonguete(double fck, double rho);
double Calc_fctk005_Betonguete(double fck, double rho);
// Ec0m = 9 500 000 (fck/1000 + 8)^(1/3) in kN/m².
double Calc_Ec0m_Betonguete(double fck);
// Strength development exp(s(1 − √(28/t))), s 0.38/0.25/0.20 for cement
// types 1/2/3 and 0.21 else; 1 up to one day.
double Calc_Beta_cc_Typ(double t, int zementtyp);
// γc 1.3 (typ 1), 1.0 (typ 4) or 1.5, raised for high strength.
double Calc_Gamma_c_Betonguete(double fck, int typ);
// γs 1.0 for typ 1, else 1.15.
double Get_Gamma_s_Betonstahl(int typ);
// −a·b/c, 0 for |c| below 0.00001.
double Quotient_Negativ(double a, double b, double c);

// The typed-data structure of a user-defined concrete (version 1.2) and
// steel (version 1.0) on the streams of itools/typdata.h. 0 on success, 1 on
// a read or write error. The readers also take a record written without a
// structure version.
int Write_Betonguete(const Betonguete_Satz* record);
int Read_Betonguete(Betonguete_Satz* record);
int Write_Betonstahl(const Betonstahl_Satz* record);
int Read_Betonstahl(Betonstahl_Satz* record);
