/*
 * Resets a user screw record and fills in defaults, which differ between the two kinds only in
 * name, head and fourth setting.
 */
#include "Wendrat/verbindung.h"

#include <cstring>

int Init_Schraube_Benutzer(int kind, Schraube_Benutzer* s) {
  if (!s || (kind != 43 && kind != 44)) return 0;
  const bool assy = kind == 43;
  *s = Schraube_Benutzer{};
  // Blanks stop before the last character, so the zero from the reset still ends the text.
  std::memset(s->name, ' ', kSchraubenNameLaenge);
  const char* name = assy ? "Assy" : "Spax";
  std::memcpy(s->name, name, std::strlen(name));
  s->einstellung1 = 1;
  s->kopf = assy ? 6 : 1;
  s->gewinde = 2;
  s->einstellung4 = assy ? 1 : 3;
  s->d = 8.0;
  s->dk = 10.0;
  s->d1 = 5.0;
  s->laenge = 100.0;
  s->gewindelaenge_kopf = 20.0;
  s->gewindelaenge = 20.0;
  s->d_scheibe = 28.0;
  s->winkel = 90.0;
  return 1;
}
