// The biaxial engine's input record: clearing it for a run and its owned
// combination and result arrays.
#include <cstring>

#include "itools/ombu.h"
#include "platform/vukstate.h"
#include "stbnch/calc_21.h"

namespace {

// Manages the lifetime of the engine's input record and the arrays hanging from it. One module
// state lives here and is handed out by pointer; a registered reset puts it back to its defaults.
// Calc21_Init only overwrites a record, while Calc21_Reset frees the result fields first and
// carries the driver's own data over. The array functions exchange or release one block at a time.
constexpr const char* kCalc21DatenQuelle = "calc_21_daten.cpp";

const Calc21_Daten& Calc21Daten_Leer() {
  static const Calc21_Daten leer{};
  return leer;
}

template <typename T>
T* Calc21Daten_Feld(int n) {
  // A count below 1 still yields one zeroed element, so an empty list gets a valid block and null
  // is left to mean failure.
  const size_t anzahl = static_cast<size_t>(n < 1 ? 1 : n);
  return static_cast<T*>(Mem_Calloc(kCalc21DatenQuelle, __LINE__, "null", anzahl, sizeof(T)));
}

Calc21_Modul calc21_modul;

void Calc21_Modul_Reset() { calc21_modul = Calc21_Modul{}; }

const int calc21_reset_registriert = Register_State_Reset(Calc21_Modul_Reset);

}  // namespace

Calc21_Modul* Get_Calc21_Modul() {
  (void)calc21_reset_registriert;
  return &calc21_modul;
}

void Calc21_Free_Ergebnisfelder(Calc21_Daten* d) {
  if (!d) return;
  for (double*& f : d->ergebnis_felder) {
    Mem_Free(kCalc21DatenQuelle, __LINE__, "null", f);
    f = nullptr;
  }
}

// Overwrites the pointers without freeing what they refer to, so the record must not own anything
// yet.
void Calc21_Init(Calc21_Daten* d) {
  if (d) *d = Calc21Daten_Leer();
}

void Calc21_Reset(Calc21_Daten* d) {
  if (!d) return;
  Calc21_Free_Ergebnisfelder(d);
  // What the driver owns across members, or resets itself.
  Querschnitt* const querschnitt = d->querschnitt;
  const Stbmat mat = d->mat;
  Calc21_Lastfall* const lastfaelle = d->lastfaelle;
  Calc21_Ergebnis* const ergebnisse = d->ergebnisse;
  // These are shallow copies: the lists keep their pointers, and the same blocks belong to the
  // record again after clearing.
  const Calc21_Lastliste listen[4] = {d->liste_riss, d->liste_ermuedung, d->liste_spannung,
                                      d->liste_frei};
  int32_t stabzahl[kC21Gruppen][4];
  std::memcpy(stabzahl, d->stabzahl, sizeof stabzahl);
  char texte1[15][101], texte2[15][101];
  std::memcpy(texte1, d->texte1, sizeof texte1);
  std::memcpy(texte2, d->texte2, sizeof texte2);

  *d = Calc21Daten_Leer();
  d->querschnitt = querschnitt;
  d->mat = mat;
  d->lastfaelle = lastfaelle;
  d->ergebnisse = ergebnisse;
  d->liste_riss = listen[0];
  d->liste_ermuedung = listen[1];
  d->liste_spannung = listen[2];
  d->liste_frei = listen[3];
  std::memcpy(d->stabzahl, stabzahl, sizeof stabzahl);
  std::memcpy(d->texte1, texte1, sizeof texte1);
  std::memcpy(d->texte2, texte2, sizeof texte2);
  // The default record is overridden here, so this must follow the clearing.
  for (Calc21_Gruppe& g : d->gruppen) g.as_stab_start = 1.0;
}

// Returns -1 on success and 1 on failure. The old block is freed only once the new one exists, so
// a failed allocation leaves *p usable; its contents are not carried over.
int Calc21_Alloc_Lastfaelle(Calc21_Lastfall** p, int n) {
  if (!p) return 1;
  Calc21_Lastfall* neu = Calc21Daten_Feld<Calc21_Lastfall>(n);
  if (!neu) return 1;
  Mem_Free(kCalc21DatenQuelle, __LINE__, "null", *p);
  *p = neu;
  return -1;
}

int Calc21_Alloc_Ergebnisse(Calc21_Ergebnis** p, int n) {
  if (!p) return 1;
  Calc21_Ergebnis* neu = Calc21Daten_Feld<Calc21_Ergebnis>(n);
  if (!neu) return 1;
  // Runs over the same count as the allocation, so n = 0 still initialises the one element.
  for (int i = 0; i < (n < 1 ? 1 : n); ++i) Calc21_Init_Ergebnis(&neu[i]);
  Mem_Free(kCalc21DatenQuelle, __LINE__, "null", *p);
  *p = neu;
  return -1;
}

void Calc21_Free_Lastfaelle(Calc21_Lastfall** p) {
  if (!p) return;
  Mem_Free(kCalc21DatenQuelle, __LINE__, "null", *p);
  *p = nullptr;
}

void Calc21_Free_Ergebnisse(Calc21_Ergebnis** p) {
  if (!p) return;
  Mem_Free(kCalc21DatenQuelle, __LINE__, "null", *p);
  *p = nullptr;
}

void Calc21_Free_Lastliste(Calc21_Lastliste* l) {
  if (!l) return;
  Calc21_Free_Lastfaelle(&l->lastfaelle);
  l->n = 0;
}
