// The engine record shared by the tests of the uniaxial engine and its
// kernels.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "material/stbmat.h"
#include "stbnch/calc_15.h"

namespace stbnch_testing {

// A rectangle 30 × 50 cm with axis distances 5 cm, C30/37 (grade index 9)
// and a user B500 with the horizontal branch under DIN 1045-1, maximum ratio
// 4 %. The material is not checked yet: a test adds what it needs (annex
// set, design values) and calls Check_Stbmat.
struct Calc15_Rechteck {
  Calc15_Daten* d = new Calc15_Daten{};
  std::string protokoll;

  Calc15_Rechteck() {
    Calc15_Init_Daten(d);
    New_Stbmat(&d->stbmat, 1, 2);
    Stbmat& m = d->stbmat;
    m.neue_norm = 1;
    m.beton[0].guete = 9, m.beton[0].fck = 30, m.beton[0].rho = 2400;
    for (int i = 0; i < 2; ++i) {
      Stbmat_Bewehrung& s = m.bewehrung[i];
      s.art = kStahlFrei;
      s.fyk = s.fyk2 = s.ftk = 500, s.es = 200000, s.eps_su = 25;
    }
    d->typ = kC15Rechteck;
    d->h = 50, d->b = 30, d->d_o = 5, d->d_u = 5, d->Ac = 0.15;
    d->maxbew_prozent = 1, d->maxbew = 4;
  }
  ~Calc15_Rechteck() {
    for (Calc15_Zeilenliste* l : {&d->bemessung, &d->riss_zeilen, &d->ermuedung_zeilen,
                                  &d->spannung_zeilen, &d->dicht_zeilen, &d->brand_zeilen})
      Calc15_Free_Zeilenliste(l);
    Calc15_Free_Zeiger(reinterpret_cast<void**>(&d->zeilenergebnisse));
    Calc15_Free_Brand(d);
    Free_Stbmat(&d->stbmat);
    delete d;
  }
  Calc15_Rechteck(const Calc15_Rechteck&) = delete;
  Calc15_Rechteck& operator=(const Calc15_Rechteck&) = delete;

  // A slab strip's one design row.
  Calc15_Plattenzeile& Plattenzeile() {
    Calc15_Alloc_Plattenzeilen(&d->bemessung.plattenzeilen, 1);
    d->bemessung.anz_plattenzeilen = 1;
    return d->bemessung.plattenzeilen[0];
  }

  // Runs the engine; its protocol lands in `protokoll`.
  int Run() {
    char* puffer = nullptr;
    size_t laenge = 0;
    FILE* f = open_memstream(&puffer, &laenge);
    const int r = Calc15_Run_Nachweis(d, f);
    std::fclose(f);
    protokoll.assign(puffer, laenge);
    std::free(puffer);
    return r;
  }
};

}  // namespace stbnch_testing
