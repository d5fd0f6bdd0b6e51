#include "btnfelka2/bemopseiten.h"

#include <cstring>

#include "platform/vukstate.h"

namespace {

struct Einstellungen_State {
  int normstufe = 0;
  int global_flag = 1;
  int expositionsklassen = 0;
  int optionsmaske = 23;
  void* kontext = nullptr;
  Bemop_Layout_Werte layout;
  Bemop_Seitenwerte seiten;
  void Reset() { *this = Einstellungen_State{}; }
} g_einstellungen;

const int kRegistered = Register_State_Reset([] { g_einstellungen.Reset(); });

}  // namespace

int Set_Bemop_Normstufe(int stufe) { return g_einstellungen.normstufe = stufe; }
int Get_Bemop_Normstufe() { return g_einstellungen.normstufe; }
int Set_Bemop_Global_Flag(int flag) { return g_einstellungen.global_flag = flag; }
int Get_Bemop_Global_Flag() { return g_einstellungen.global_flag; }
int Set_Bemop_Expositionsklassen(int flag) { return g_einstellungen.expositionsklassen = flag; }
int Get_Bemop_Expositionsklassen() { return g_einstellungen.expositionsklassen; }
int Set_Bemop_Optionsmaske(int maske) { return g_einstellungen.optionsmaske = maske; }
int Get_Bemop_Optionsmaske() { return g_einstellungen.optionsmaske; }
void* Set_Bemop_Kontext(void* kontext) { return g_einstellungen.kontext = kontext; }
void* Get_Bemop_Kontext() {
  (void)kRegistered;
  return g_einstellungen.kontext;
}

const Bemop_Layout_Werte& Bemop_Layout() { return g_einstellungen.layout; }

void Set_Bemop_Seitenbreite(int w) {
  Bemop_Layout_Werte& l = g_einstellungen.layout;
  if (w > 450) l.breite = w;
  l.hinweis = w / 2;
  l.hinweis_box = w / 2 - 5;
}

void Set_Bemop_Seitenhoehe(int w) { Set_Bemop_Seitenbreite(w); }

void Set_Bemop_Ursprung(int x, int y) {
  g_einstellungen.layout.x0 = x;
  g_einstellungen.layout.y0 = y;
}

void Set_Stbemop_Sheet_Titel(const char* titel) {
  if (titel && std::strlen(titel) < sizeof g_einstellungen.layout.sheet_titel)
    std::strcpy(g_einstellungen.layout.sheet_titel, titel);
}

Bemop_Seitenwerte& Bemop_Seiten() { return g_einstellungen.seiten; }
double* Bemop_Materialdaten_Rohdichte() { return &g_einstellungen.seiten.materialdaten_rohdichte; }
