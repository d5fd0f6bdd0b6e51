/*
 * Handles rows that describe a choice of reinforcement bars: defaults, saving and reading, the
 * provided steel area and the printed table. Berechne_Bewehrungswahl fills as_vorh, and the
 * active-row and list printers skip rows where it is not above 0, so the calculation comes before
 * them. Areas are kept in m² and printed in cm². One shared state holds a template copy and a ring
 * of pointers to rows that belong to the callers, who must release them from the ring before the
 * memory goes away.
 */
#include "material/bewwahl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "itools/typdata.h"
#include "material/ctools.h"
#include "material/polysect.h"
#include "platform/olilayout.h"

namespace {

constexpr double kVersion = 1.9;

// The ring borrows its rows, while vorlage is a copy of its own. naechster is the slot filled
// next, and mit_vorlage tells a stored template from the default one.
struct Wahl_State {
  Bewehrungswahl* ring[kBewehrungswahlRing] = {};
  int naechster = 0;
  Bewehrungswahl vorlage;
  bool mit_vorlage = false;
};
Wahl_State& Wahl() {
  static Wahl_State s;
  return s;
}

// ziel needs room for laenge + 1 bytes; longer text is cut and a null source gives an empty text.
void Kopiere_Text(char* ziel, const char* quelle, int laenge) {
  std::snprintf(ziel, static_cast<size_t>(laenge) + 1, "%s", quelle ? quelle : "");
}

int Schreibe_Text(const char* text) {
  char puffer[kTypedTextSize];
  std::snprintf(puffer, sizeof puffer, "%s", text);
  return Write_Typed_Field(puffer, 't');
}

// Reads into a buffer of full field size and then cuts to the member's length. The buffer starts
// zeroed, so a read that leaves it alone gives an empty text.
int Lese_Text(char* ziel, int laenge, double seit) {
  char puffer[kTypedTextSize] = {};
  const int fehler = Read_Text_Field(puffer, seit, "");
  Kopiere_Text(ziel, puffer, laenge);
  return fehler;
}

// Number of legs that carry area: the sign is dropped and 0 counts as one, so -2 gives 2.
int Beine(const Bewehrungswahl& r) { return std::max(1, std::abs(r.schnitte)); }

double Rund5(double x) { return Round_Value(x, 5); }

}  // namespace

Bewehrungswahl* Init_Bewehrungswahl(Bewehrungswahl* row) {
  if (!row) return row;
  *row = Bewehrungswahl{};
  Kopiere_Text(row->name, "Position", kBewehrungswahlName);
  Kopiere_Text(row->name2, "Position", kBewehrungswahlName);
  return row;
}

void Init_Bewehrungswahl_Liste(int n, Bewehrungswahl* rows) {
  for (int i = 0; rows && i < n; ++i) Init_Bewehrungswahl(&rows[i]);
}

void Copy_Bewehrungswahl(Bewehrungswahl* target, const Bewehrungswahl* source) {
  if (target && source && target != source) *target = *source;
}

// The field order must match Read_Bewehrungswahl_Liste. Errors are collected with |= so that a
// failing field does not stop the rest of the record; the result is 1 if one of them failed.
int Write_Bewehrungswahl_Liste(int n, const Bewehrungswahl* rows) {
  int fehler = 0;
  for (int i = 0; rows && i < n; ++i) {
    const Bewehrungswahl& r = rows[i];
    // Fills two places of the record whose values the reader takes and drops.
    const int reserve = 0;
    fehler |= Write_Record_Comment("Bewehrungswahl");
    fehler |= Write_Structure_Version(kVersion);
    fehler |= Write_Typed_Field(&r.modus, 'i');
    fehler |= Schreibe_Text(r.name);
    // Holds a place that the reader steps over with Skip_Typed_Field.
    fehler |= Schreibe_Text("dummyText");
    fehler |= Schreibe_Text(r.bemerkung);
    fehler |= Write_Typed_Field(&r.anzahl, 'i');
    fehler |= Write_Typed_Field(&r.abstand, 'd');
    fehler |= Write_Typed_Field(&r.durchmesser, 'i');
    fehler |= Write_Typed_Field(&r.wert_a, 'i');
    fehler |= Write_Typed_Field(&r.wert_b, 'd');
    fehler |= Write_Typed_Field(&r.schnitte, 'i');
    fehler |= Write_Typed_Field(&reserve, 'i');
    fehler |= Schreibe_Text(r.kommentar);
    fehler |= Write_Typed_Field(&r.as_vorh, 'd');
    fehler |= Write_Typed_Field(&r.as_erf, 'd');
    fehler |= Write_Typed_Field(&reserve, 'i');
    fehler |= Write_Typed_Field(&r.aktiv, 'i');
    fehler |= Write_Typed_Field(&r.automatik, 'i');
    fehler |= Schreibe_Text(r.name2);
    for (int k = 0; k < 4; ++k) fehler |= Write_Typed_Field(&r.optionen[k], 'i');
    fehler |= End_Write_Line();
    fehler |= End_Write_Structure();
  }
  return fehler ? 1 : 0;
}

int Read_Bewehrungswahl_Liste(int n, Bewehrungswahl* rows) {
  for (int i = 0; rows && i < n; ++i) {
    Bewehrungswahl& r = rows[i];
    // Defaults come first, so a row whose read fails is still defined. Rows after a failed one are
    // not touched.
    Init_Bewehrungswahl(&r);
    if (Begin_Read_Structure(kVersion) != 0) {
      End_Read_Structure();
      return 1;
    }
    int fehler = 0;
    int reserve = 0;
    // The fallback -2 marks a record without a mode; the mode is then derived below.
    fehler |= Read_Typed_Field(&r.modus, 'i', 1.7, -2);
    fehler |= Lese_Text(r.name, kBewehrungswahlName, 0);
    fehler |= Skip_Typed_Field('t', 1.9);
    fehler |= Lese_Text(r.bemerkung, kBewehrungswahlText, 0);
    fehler |= Read_Typed_Field(&r.anzahl, 'i', 0, -1);
    fehler |= Read_Typed_Field(&r.abstand, 'd', 0, -1);
    fehler |= Read_Typed_Field(&r.durchmesser, 'i', 0, 3);
    fehler |= Read_Typed_Field(&r.wert_a, 'i', 1.2, 1);
    fehler |= Read_Typed_Field(&r.wert_b, 'd', 0, 1);
    fehler |= Read_Typed_Field(&r.schnitte, 'i', 0, 1);
    fehler |= Read_Typed_Field(&reserve, 'i', 0, 0);
    fehler |= Lese_Text(r.kommentar, kBewehrungswahlText, 0);
    fehler |= Read_Typed_Field(&r.as_vorh, 'd', 0, -1);
    fehler |= Read_Typed_Field(&r.as_erf, 'd', 1.3, -1);
    fehler |= Read_Typed_Field(&reserve, 'i', 0, 0);
    fehler |= Read_Typed_Field(&r.aktiv, 'i', 0, 1);
    fehler |= Read_Typed_Field(&r.automatik, 'i', 1.5, 1);
    fehler |= Lese_Text(r.name2, kBewehrungswahlName, 1.1);
    if (!r.name2[0]) Kopiere_Text(r.name2, "Position", kBewehrungswahlName);
    for (int k = 0; k < 4; ++k) fehler |= Read_Typed_Field(&r.optionen[k], 'i', 1.8, 1);
    // Closed before the errors are looked at, so the structure is ended on both paths.
    End_Read_Structure();
    if (fehler) return 1;
    // A missing count means bars by spacing, a missing spacing means counted bars: anzahl -1 with
    // abstand 0.15 gives mode 1. With both present the mode stays -2, which
    // Schreibe_Bewehrungswahl treats as counted if the count is above 0.
    if (r.modus == -2) {
      if (r.anzahl < 0)
        r.modus = 1;
      else if (r.abstand < 0)
        r.modus = 0;
    }
    // Keeps the value a valid index into kStandardDiameters.
    r.durchmesser = std::clamp(r.durchmesser, 0, kBewehrungswahlDurchmesser - 1);
    // Zero-based counterpart of schnitte: -2 legs give index 1. Schnitte_Aus_Index goes the other
    // way.
    r.schnitte_index = std::max(0, Beine(r) - 1);
  }
  return 0;
}

int Hat_As_erf(const Bewehrungswahl* row) {
  return row && Round_Value(row->as_erf + 0.0000001, 7) > 0 ? 1 : 0;
}

void Setze_Keine_Anforderung(Bewehrungswahl* row) {
  if (row) row->as_erf = kOhneAnforderung;
}

// Compares with >=, so values above the mark set by Setze_Keine_Anforderung count as no
// requirement too.
int Ist_Ohne_Anforderung(const Bewehrungswahl* row) {
  return row && row->as_erf >= kOhneAnforderung ? 1 : 0;
}

double Bewehrungswahl_Durchmesser(int index) {
  return kStandardDiameters[std::clamp(index, 0, kBewehrungswahlDurchmesser - 1)];
}

// Each index has its own static buffer, so texts of different diameters can be used side by side.
// The value is turned from metres into whole millimetres, 0.012 into "12".
const char* Bewehrungswahl_Durchmesser_Text(int index) {
  static char texte[kBewehrungswahlDurchmesser][8];
  const int i = std::clamp(index, 0, kBewehrungswahlDurchmesser - 1);
  std::snprintf(texte[i], sizeof texte[i], "%.0f", kStandardDiameters[i] * 1000.0);
  return texte[i];
}

const char* Bewehrungswahl_Schnitte_Text(int index) { return index == 1 ? "2" : "1"; }

// Fills in only what is missing: a spacing or count that is not negative stays, and -1 asks for a
// new one. Spacing mode also sets the count to -1, so a later call in count mode works it out
// afresh.
void Berechne_Bewehrungswahl(int n, Bewehrungswahl* rows, const double* as_erf, int verteilt) {
  for (int i = 0; rows && as_erf && i < n; ++i) {
    Bewehrungswahl& r = rows[i];
    r.as_erf = as_erf[i];
    const int beine = Beine(r);
    const double d = Bewehrungswahl_Durchmesser(r.durchmesser);
    const bool bedarf = Hat_As_erf(&r) && !Ist_Ohne_Anforderung(&r);
    if (verteilt) {
      r.modus = 1;
      r.anzahl = -1;
      // Each leg covers its share, so the spacing is found for as_erf / beine and the provided
      // area is multiplied by beine again.
      if (r.abstand < 0 && bedarf) r.abstand = Bar_Spacing_For_Area(r.as_erf / beine, d);
      r.as_vorh = r.abstand > 0 ? Area_For_Spacing(r.abstand, d) * beine : 0.0;
    } else {
      r.modus = 0;
      if (r.anzahl < 0 && bedarf) r.anzahl = Bundles_Needed(r.as_erf, d, beine);
      // Without a count the area becomes 0, and the active-row and list printers then leave the
      // row out.
      r.as_vorh = r.anzahl > 0 ? r.anzahl * Rebar_Area(1, d) * beine : 0.0;
    }
  }
}

// Prints two lines, label and name above, bars and areas below, and returns the provided area
// including all legs, per metre in spacing mode. The area is worked out from the row's bars and
// not taken from as_vorh; 0 comes back when nothing is printed.
double Schreibe_Bewehrungswahl(FILE* f, const char* label, const Bewehrungswahl* r,
                               const char* position) {
  if (!f || !r) return 0;
  // as_erf is in m², so a requirement below 0.000005, that is 0.05 cm², rounds to 0 and the row is
  // printed as "konstruktiv".
  const bool bedarf = Rund5(r->as_erf) > 0 && !Ist_Ohne_Anforderung(r);
  if (r->modus == 0 && r->anzahl < 1 && !bedarf) return 0;
  OLI_setYPositionCM(f, 1, 0.3f);
  std::fprintf(f, "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n");

  char bemerkung[kBewehrungswahlText + 8] = "";
  if (r->bemerkung[0]) std::snprintf(bemerkung, sizeof bemerkung, " (%s)", r->bemerkung);
  char zeile1[256];
  std::snprintf(zeile1, sizeof zeile1, "╬u ╬b%s╬r╬u,  %s%s", label ? label : "", r->name, bemerkung);

  const double d = Bewehrungswahl_Durchmesser(r->durchmesser);
  const int d_mm = static_cast<int>(std::lround(d * 1000.0));
  // Takes in the undecided mode -2 as well, as long as a count is given.
  const bool gezaehlt = r->modus != 1 && r->anzahl > 0;
  const bool verteilt = !gezaehlt && r->modus == 1;
  double flaeche = 0;
  if (gezaehlt)
    flaeche = r->anzahl * Rebar_Area(1, d);
  else if (verteilt && r->abstand > 0)
    flaeche = Area_For_Spacing(r->abstand, d);
  const int beine = Beine(*r);
  // Other leg counts get no word, but the area below is still multiplied by them.
  const char* beine_text = beine == 2   ? " zweischnittige Bügel "
                           : beine == 3 ? " dreischnittige Bügel "
                           : beine == 4 ? " vierschnittige Bügel "
                                        : " ";
  flaeche *= beine;

  const double cm2 = 1e4;
  std::string zeile2(256, '\0');
  // The resize to the printed length drops the unused zero bytes, so that the text appended later
  // follows directly.
  if (verteilt)
    zeile2.resize(std::snprintf(zeile2.data(), zeile2.size(), "╬u ╬b%s%s %d / %.1f cm╬r╬u = %.2f",
                                beine_text, "î", d_mm, std::max(r->abstand, 0.0) * 100.0,
                                flaeche * cm2));
  else
    zeile2.resize(std::snprintf(zeile2.data(), zeile2.size(), "╬u ╬b%d%s%s %d╬r╬u = %.1f",
                                std::max(r->anzahl, 0), beine_text, "î", d_mm, flaeche * cm2));
  char rest[160];
  const char* pro_m = verteilt ? "/m" : "";
  if (bedarf) {
    const double vorh = flaeche * cm2, erf = r->as_erf * cm2;
    char zeichen;
    // Equality is decided after rounding the cm² values to five decimals. Otherwise a shortfall
    // above 0.00005 gives '<', as for 5.24 against 5.65, and a smaller one gives character 247.
    if (Rund5(vorh) == Rund5(erf))
      zeichen = '=';
    else if (vorh > erf)
      zeichen = '>';
    else if (erf - vorh > 0.00005)
      zeichen = '<';
    else
      zeichen = static_cast<char>(247);
    // Uses the same decimals as the provided area: two per metre, one for counted bars.
    std::snprintf(rest, sizeof rest, verteilt ? " %c %.2f" : " %c %.1f", zeichen, erf);
    zeile2 += rest;
    if (r->kommentar[0])
      std::snprintf(rest, sizeof rest, " cm╬/2╬r╬u%s (%s)", pro_m, r->kommentar);
    else
      std::snprintf(rest, sizeof rest, " cm╬/2╬r╬u%s", pro_m);
  } else if (r->kommentar[0]) {
    std::snprintf(rest, sizeof rest, " cm╬/2╬r╬u%s (konstruktiv, %s)", pro_m, r->kommentar);
  } else {
    std::snprintf(rest, sizeof rest, " cm╬/2╬r╬u%s (konstruktiv)", pro_m);
  }
  zeile2 += rest;

  std::string l1 = zeile1;
  // Both lines carry ╬ sequences, so they are measured with MT_String_Length and not by their
  // size. The shorter one is filled with blanks up to the longer.
  const int n1 = MT_String_Length(l1.c_str()), n2 = MT_String_Length(zeile2.c_str());
  if (n1 < n2) l1.append(n2 - n1, ' ');
  if (n2 < n1) zeile2.append(n1 - n2, ' ');
  // The nine blanks of the other branch stand in for the leading blank and the field of eight.
  if (position)
    std::fprintf(f, " ╬b%-8.8s", position);
  else
    std::fprintf(f, "         ");
  std::fprintf(f, " %s\n", l1.c_str());
  std::fprintf(f, "         ");
  std::fprintf(f, " %s\n", zeile2.c_str());
  std::fprintf(f, "#END_OF_TEXT\n");
  OLI_setYPositionCM(f, 1, -0.5f);
  return flaeche;
}

// Needs as_vorh from Berechne_Bewehrungswahl; the negated comparison also turns away a NaN.
double Schreibe_Bewehrungswahl_Aktiv(FILE* f, const char* label, const Bewehrungswahl* row,
                                     const char* position) {
  if (!row || !row->aktiv || !(row->as_vorh > 0)) return 0;
  return Schreibe_Bewehrungswahl(f, label, row, position);
}

double Schreibe_Bewehrungswahl_Liste(FILE* f, const char* label, int n,
                                     const Bewehrungswahl* rows) {
  double summe = 0;
  bool erste = true;
  for (int i = 0; rows && i < n; ++i) {
    const Bewehrungswahl& r = rows[i];
    if (!r.aktiv || !(r.as_vorh > 0)) continue;
    // Moves the position by -0.3 before each further row, and only the first row carries the
    // "Gewählt:" mark.
    if (!erste) OLI_setYPositionCM(f, 1, -0.3f);
    summe += Schreibe_Bewehrungswahl(f, label, &r, erste ? "Gewählt:" : nullptr);
    erste = false;
  }
  return summe;
}

// Stores a copy, so later changes to the row do not reach the template. A null row keeps the
// former one.
void Setze_Vorlage(const Bewehrungswahl* row) {
  if (!row) return;
  Wahl().vorlage = *row;
  Wahl().mit_vorlage = true;
}

// Points into the shared state: the next Setze_Vorlage changes the row behind a pointer handed out
// earlier.
const Bewehrungswahl* Get_Vorlage() { return Wahl().mit_vorlage ? &Wahl().vorlage : nullptr; }

// A row already in the ring keeps its slot. A new one takes the slot at naechster, replacing what
// was there, and after the last slot the count starts again at 0.
void Bewehrungswahl_Ring_Merken(Bewehrungswahl* row) {
  if (!row) return;
  Wahl_State& s = Wahl();
  for (Bewehrungswahl* p : s.ring)
    if (p == row) return;
  s.ring[s.naechster] = row;
  s.naechster = (s.naechster + 1) % kBewehrungswahlRing;
}

void Bewehrungswahl_Ring_Leeren() {
  Wahl_State& s = Wahl();
  std::fill(std::begin(s.ring), std::end(s.ring), nullptr);
  s.naechster = 0;
}

// To be called before the rows are freed. Slots that point into rows[0] to rows[n - 1] are emptied
// in place, so the other rows keep their slot numbers.
void Release_Bewehrungswahl_Liste(int n, Bewehrungswahl* rows) {
  if (!rows || n < 1) return;
  for (Bewehrungswahl*& p : Wahl().ring)
    if (p >= rows && p < rows + n) p = nullptr;
}

int Bewehrungswahl_Ring_Anzahl() {
  int n = 0;
  for (Bewehrungswahl* p : Wahl().ring) n += p != nullptr;
  return n;
}

int Bewehrungswahl_Ring_Slot(const Bewehrungswahl* row) {
  // Without the test of row a null pointer would match the first empty slot.
  for (int i = 0; row && i < kBewehrungswahlRing; ++i)
    if (Wahl().ring[i] == row) return i;
  return -1;
}

Bewehrungswahl* Bewehrungswahl_Ring_Zeile(int slot) {
  return slot >= 0 && slot < kBewehrungswahlRing ? Wahl().ring[slot] : nullptr;
}

// Takes over the zero-based index into schnitte and keeps the sign: schnitte -1 with index 1
// becomes -2.
void Schnitte_Aus_Index() {
  for (Bewehrungswahl* p : Wahl().ring) {
    if (!p) continue;
    p->schnitte = (p->schnitte < 0 ? -1 : 1) * (p->schnitte_index + 1);
  }
}

// Drops the template and the ring pointers; the rows themselves stay as they are.
void Reset_Bewehrungswahl_State() { Wahl() = Wahl_State{}; }
