// Building a general cross-section element by element: every add checks its
// result, and the first failure deletes the whole section (q becomes null),
// so a half-built section never reaches the analysis. Node coordinates are
// taken relative to the origin (y0, z0).
#pragma once

#include "tarvextr/section/xsolmek.h"

struct Qs_Bau {
  Querschnitt* q = nullptr;
  int knoten = 0, kanten = 0, gruppen = 0;
  double y0 = 0.0, z0 = 0.0;

  bool Ok() const { return q != nullptr; }
  void Fehler() {
    Delete_Querschnitt(q);
    q = nullptr;
  }
  Querschnittsknoten* Knoten(double y, double z) {
    if (!q) return nullptr;
    Querschnittsknoten* k = New_Querschnittsknoten(++knoten, y - y0, z - z0);
    if (!k || !Add_Querschnittsknoten(q, k)) {
      if (k) Delete_Querschnittsknoten(k);
      Fehler();
      return nullptr;
    }
    return k;
  }
  Querschnittskante* Kante(Querschnittsknoten* a, Querschnittsknoten* b) {
    if (!q || !a || !b) return nullptr;
    Querschnittskante* e = New_Querschnittskante(++kanten, a, b, 0.0);
    if (!e || !Add_Querschnittskante(q, e)) {
      if (e) Delete_Querschnittskante(e);
      Fehler();
      return nullptr;
    }
    return e;
  }
  // Takes ownership of l (and of g below) also when it fails.
  Spannungsdehnungslinie* Linie(Spannungsdehnungslinie* l) {
    if (!q || !l || !Add_Spannungsdehnungslinie(q, l)) {
      if (l) Delete_Spannungsdehnungslinie(l);
      if (q) Fehler();
      return nullptr;
    }
    return l;
  }
  Querschnittsgruppe* Gruppe(Querschnittsgruppe* g) {
    if (!q || !g || !Add_Querschnittsgruppe(q, g)) {
      if (g) Delete_Querschnittsgruppe(g);
      if (q) Fehler();
      return nullptr;
    }
    return g;
  }
};
