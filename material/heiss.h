// Hot material laws of concrete and reinforcing steel for the fire design:
// strength and stiffness factors and thermal strains as functions of the
// temperature θ in °C. Most laws are tables at 20, 100, 200, …, 1200 °C,
// interpolated linearly. Editions: 0 EN 1992-1-2, 1 DIN V ENV 1992-1-2,
// 2 the simplified concrete curve of EN 1992-1-2 Figure 4.1.
// Aggregate: 0 siliceous, 1 calcareous, 2 lightweight.
//
//   Get_Heiss_Tabelle                  one of the tables by its id
//   Get_Tabellenwert, Get_Tabellentemperatur   table value, inverse
//   Get_Beton_Festigkeitsfaktor        kc(θ)
//   Get_Beton_Heiss_Faktoren           the concrete law's factors
//   Get_Beton_Waermedehnung            thermal strain of concrete
//   Get_Stahl_Heiss_Faktoren           the steel law's factors
//   Calc_Stauchung_2Promille           -0.002 x
#pragma once

// Table ids.
enum Heiss_Tabelle_Id {
  kHeissBetonSilikatEN,
  kHeissBetonKalkEN,
  kHeissBetonSilikatENV,
  kHeissBetonKalkENV,
  kHeissHochfestKlasse1,
  kHeissHochfestKlasse2,
  kHeissHochfestKlasse3,
  kHeissEpsC1EN,
  kHeissEpsC1ENV,
  kHeissEpsCu1,
  kHeissStahlWarmFsy,  // hot rolled, class N
  kHeissStahlWarmFsp,
  kHeissStahlWarmEs,
  kHeissStahlKaltFsy,  // cold worked, class N
  kHeissStahlKaltFsp,
  kHeissStahlKaltEs,
  kHeissStahlXFsy,  // class X
  kHeissStahlXFsp,
  kHeissStahlXEs,
  kHeissTabellenAnzahl
};

// The 13 values of a table (null for an unknown id).
const double* Get_Heiss_Tabelle(int id);
// The value at θ: the first value below 20 °C, the last from 1200 °C.
double Get_Tabellenwert(const double* table, double theta);
// The highest temperature at which a decreasing table still equals k:
// 20 when k exceeds the first value, 1200 when k is not above any value.
double Get_Tabellentemperatur(const double* table, double k);
// kc(θ); strength class 1..3 the high-strength tables (edition 0), 0 by
// aggregate; another class gives 0.
double Get_Beton_Festigkeitsfaktor(int aggregate, int klasse, int edition, double theta);
// Fills each output given: strength factor, tensile strength factor,
// εc1,θ and εcu1,θ (‰), thermal strain (‰).
void Get_Beton_Heiss_Faktoren(double theta, int aggregate, int klasse, int edition, double* kc,
                              double* kt, double* eps_c1, double* eps_cu1, double* eps_th);
// Thermal strain (a ratio) of EN 1992-1-2 3.3.1.
double Get_Beton_Waermedehnung(double theta, int aggregate);
// Fills each output given: fsy,θ/fyk, fsp,θ/fyk, Es,θ/Es and the thermal
// strain (‰). Returns the edition when the simplified curves were used
// (both strength outputs given), else 0.
int Get_Stahl_Heiss_Faktoren(double theta, int kaltverformt, int edition, int vereinfacht,
                             int klasse_x, double* fsy, double* fsp, double* es,
                             double* eps_th);
// -0.002 x for x > 0, else 0.
double Calc_Stauchung_2Promille(double x);
