/*
 * Builds the run-time selection lists on first use: both accessors call Init_Holz_Listen, whose
 * flag makes repeat calls return early, and then hand out pointers into one static object that
 * callers must not free.
 */
#include "Wendrat/holzlisten.h"

#include "Wendrat/holzserie.h"

namespace {

struct Holz_Listen {
  Holz_Textliste durchmesser[2];
  Holz_Textliste laengen;
  bool eingerichtet = false;
} g_holzlisten_listen;

void Verbinde(Holz_Textliste* liste) {
  for (int i = 0; i < kHolzListenZeilen; ++i) {
    // Each entry refers to its own buffer in the same list, so text written there later shows
    // without touching the entry.
    liste->texte[i][0] = '\0';
    liste->zeilen[i] = {0, liste->texte[i]};
  }
}

}  // namespace

int Init_Holz_Listen() {
  if (g_holzlisten_listen.eingerichtet) return 1;
  Verbinde(&g_holzlisten_listen.durchmesser[0]);
  Verbinde(&g_holzlisten_listen.durchmesser[1]);
  Verbinde(&g_holzlisten_listen.laengen);
  Get_Kopf_Liste_A();
  Get_Kopf_Liste_B();
  Ensure_Serie_Wall(1000);
  Ensure_Serie_Joist(1000);
  g_holzlisten_listen.eingerichtet = true;
  return 1;
}

Holz_Textliste* Holz_Durchmesserliste(int index) {
  Init_Holz_Listen();
  return index == 0 || index == 1 ? &g_holzlisten_listen.durchmesser[index] : nullptr;
}

Holz_Textliste* Holz_Laengenliste() {
  Init_Holz_Listen();
  return &g_holzlisten_listen.laengen;
}
