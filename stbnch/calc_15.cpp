// The uniaxial engine's record: clearing, row arrays, module state.
#include "stbnch/calc_15.h"

#include <cstddef>
#include <cstring>

#include "itools/ombu.h"
#include "platform/vukstate.h"
#include "stbnch/spann.h"

namespace {

constexpr const char* kCalc15Quelle = "stbnch/calc_15";

Calc15_Modul calc15_modul;

// Risslast_Faktor lives outside the module record and so needs its own line here; its value must
// match the initial one below.
void Calc15_Modul_Reset() {
  calc15_modul = Calc15_Modul{};
  Risslast_Faktor = 0.7;
}

// Registration happens as a side effect of initialising this constant, before the engine is used.
const int calc15_reset_registriert = Register_State_Reset(Calc15_Modul_Reset);

// Zeroes the input fields from typ to bemessung_alt; stbmat and bemessung
// (and, when keep_lists, the five check lists) are kept.
void Calc15_Eingabe_Leeren(Calc15_Daten* d, bool listen_behalten) {
  // These members lie inside the range wiped below, so they are saved as plain copies, pointers
  // included, and put back afterwards.
  const Stbmat stbmat = d->stbmat;
  const Calc15_Zeilenliste bemessung = d->bemessung;
  const Calc15_Zeilenliste listen[5] = {d->riss_zeilen, d->ermuedung_zeilen, d->spannung_zeilen,
                                        d->dicht_zeilen, d->brand_zeilen};
  char* anfang = reinterpret_cast<char*>(d) + offsetof(Calc15_Daten, typ);
  // The range depends on the declaration order in Calc15_Daten: rho_min is the first result. An
  // input field declared after it would not be cleared, a result declared before it would be.
  char* ende = reinterpret_cast<char*>(d) + offsetof(Calc15_Daten, rho_min);
  std::memset(anfang, 0, static_cast<size_t>(ende - anfang));
  d->stbmat = stbmat;
  d->bemessung = bemessung;
  // Without this the list pointers are lost, not freed; a caller that owns their arrays must free
  // them first.
  if (listen_behalten) {
    d->riss_zeilen = listen[0];
    d->ermuedung_zeilen = listen[1];
    d->spannung_zeilen = listen[2];
    d->dicht_zeilen = listen[3];
    d->brand_zeilen = listen[4];
  }
  d->riss_erhoehung = 1;
  d->ermuedung_erhoehung = 1;
  d->spannung_erhoehung = 1;
  d->dicht_erhoehung = 1;
}

// Allocates before freeing, so that the old array can survive a failure when the caller asks for
// it. Old contents are not carried over. *p is handed to Mem_Free and must therefore be
// initialised.
template <typename T>
int Calc15_Neues_Feld(T** p, int n, bool alt_behalten_bei_fehler) {
  // A count of 0 or less still yields one entry, so success always gives a readable element.
  const int anzahl = n < 1 ? 1 : n;
  void* neu = Mem_Calloc(kCalc15Quelle, __LINE__, "null", static_cast<size_t>(anzahl), sizeof(T));
  if (!neu) {
    if (!alt_behalten_bei_fehler) {
      Mem_Free(kCalc15Quelle, __LINE__, "null", *p);
      *p = nullptr;
    }
    return 1;
  }
  Mem_Free(kCalc15Quelle, __LINE__, "null", *p);
  *p = static_cast<T*>(neu);
  return -1;
}

}  // namespace

double Risslast_Faktor = 0.7;

// The cast to void only counts as a use of the registration constant.
Calc15_Modul* Get_Calc15_Modul() {
  (void)calc15_reset_registriert;
  return &calc15_modul;
}

Calc15_Daten* Calc15_Init_Daten(Calc15_Daten* d) {
  Calc15_Eingabe_Leeren(d, false);
  return d;
}

Calc15_Daten* Calc15_Reset_Daten(Calc15_Daten* d) {
  Calc15_Eingabe_Leeren(d, true);
  return d;
}

void Calc15_Clear_Zeilenergebnis(Calc15_Zeilenergebnis* e) {
  std::memset(static_cast<void*>(e), 0, sizeof *e);
  // schub_b starts at shear value 20, so indices 21 to 23 are values 41 to 43. −1 tells "not
  // computed" from a computed 0.
  e->schub_b[21] = e->schub_b[22] = e->schub_b[23] = -1.0;
}

// On failure the old array is gone and *p is null, so the caller must drop its old count as well.
int Calc15_Alloc_Zeilen(Calc15_Zeile** p, int n) { return Calc15_Neues_Feld(p, n, false); }

int Calc15_Alloc_Zeilenergebnisse(Calc15_Zeilenergebnis** p, int n) {
  const int r = Calc15_Neues_Feld(p, n, true);
  if (r == -1) {
    // Zeroed memory lacks the −1 marks, so each entry is cleared again; the bound repeats the
    // minimum of one entry.
    for (int i = 0; i < (n < 1 ? 1 : n); ++i) Calc15_Clear_Zeilenergebnis(&(*p)[i]);
  }
  return r;
}

int Calc15_Alloc_Plattenzeilen(Calc15_Plattenzeile** p, int n) {
  return Calc15_Neues_Feld(p, n, false);
}

void Calc15_Free_Zeilen(Calc15_Zeile** p) {
  Mem_Free(kCalc15Quelle, __LINE__, "null", *p);
  *p = nullptr;
}

void Calc15_Free_Plattenzeilen(Calc15_Plattenzeile** p) {
  Mem_Free(kCalc15Quelle, __LINE__, "null", *p);
  *p = nullptr;
}

// For arrays of other types; the caller casts the address of its pointer. Freed through Mem_Free
// like the typed versions.
void Calc15_Free_Zeiger(void** p) {
  Mem_Free(kCalc15Quelle, __LINE__, "null", *p);
  *p = nullptr;
}

// Leaves an empty list that can be filled again; zero counts keep loops off the freed arrays.
void Calc15_Free_Zeilenliste(Calc15_Zeilenliste* l) {
  Calc15_Free_Zeilen(&l->zeilen);
  Calc15_Free_Plattenzeilen(&l->plattenzeilen);
  l->anz_zeilen = 0;
  l->anz_plattenzeilen = 0;
}

// A null record is handed back unchanged. The default is set after the memset, which would wipe
// it.
Spannungsnachweis_Daten* Clear_Spannung_Eingabe(Spannungsnachweis_Daten* d) {
  if (!d) return d;
  std::memset(static_cast<void*>(d), 0, sizeof *d);
  d->modus = 1;
  return d;
}

Ermuedungsnachweis_Daten* Clear_Ermuedung_Eingabe(Ermuedungsnachweis_Daten* d) {
  if (!d) return d;
  std::memset(static_cast<void*>(d), 0, sizeof *d);
  // Must be set explicitly, as the cleared value would be an angle of 0.
  d->alpha = 90.0;
  d->modus = 1;
  return d;
}

Dichtheitsnachweis_Daten* Clear_Dicht_Eingabe(Dichtheitsnachweis_Daten* d) {
  if (!d) return d;
  std::memset(static_cast<void*>(d), 0, sizeof *d);
  d->modus = 1;
  return d;
}
