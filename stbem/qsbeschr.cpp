#include "stbem/qsbeschr.h"

int Write_Querschnittsbeschreibung(FILE* file, const char* indent, const SectionHeader* header, const float* row,
                                   const Stb_Ersatzquerschnitt* ersatz) {
  if (!file || !header || !row) return 0;
  const char* ind = indent ? indent : "";
  const int shape = header->shape;
  const int member = header->member_kind;
  int r = std::fprintf(file, " %s", ind);
  if (shape < 0) return std::fputs("Allgemeiner Querschnitt\n", file);
  if (shape == 99) return std::fputs("Benutzerdefinierter Querschnitt aus KX-LIRO\n", file);
  switch (shape) {
    case 1:
      r = std::fprintf(file, "Rechteck:  b = %.1f cm,  h = %.1f cm", row[0], row[1]);
      break;
    case 2:
      r = std::fprintf(file,
                       "Plattenbalken (%szug):  b╬\\Steg╬r = %.1f cm,  h╬\\gesamt╬r = %.1f cm,  "
                       "b╬\\Platte╬r = %.1f cm,  h╬\\Platte╬r = %.1f cm",
                       row[2] > row[0] ? "Über" : "Unter", row[2], row[1], row[0], row[3]);
      break;
    case 3:
      r = std::fprintf(file,
                       "Doppel-T:  b╬\\Steg╬r = %.1f cm,  h╬\\gesamt╬r = %.1f cm,  b╬\\Kopf╬r = %.1f cm,  "
                       "h╬\\Kopf╬r = %.1f cm\n %s           b╬\\Fuß╬r = %.1f cm,  h╬\\Fuß╬r = %.1f cm",
                       row[3], row[0] + row[2] + row[4], row[1], row[0], ind, row[5], row[4]);
      break;
    case 4:
      if (row[1] > 0.0f)
        r = std::fprintf(file, "Kreisring:  r╬\\außen╬r = %.1f cm,  r╬\\innen╬r = %.1f cm", row[0], row[1]);
      else
        r = std::fprintf(file, "Kreis:  r = %.1f cm", row[0]);
      break;
    case 5:
      if (member != 6 || !ersatz) return r;
      r = std::fprintf(file, "Ersatzquerschnitt für den Schubnachweis (Rechteck):  b = %.1f cm,  h = %.1f cm",
                       ersatz->b, ersatz->h);
      if (ersatz->t > 0.0) r = std::fprintf(file, ",  t = %.1f cm", ersatz->t);
      break;
    default:
      r = std::fputs("?????", file);
      break;
  }
  r = std::fputs("\n", file);
  if (shape == 4) {
    switch (static_cast<int>(row[15])) {
      case 0:
        r = std::fprintf(file, " %sAchsabstände:  außen = %.1f cm  (innen = %.1f cm)\n", ind, row[7], row[9]);
        break;
      case 1:
        r = std::fprintf(file, " %sAchsabstand:  außen = %.1f cm\n", ind, row[7]);
        break;
      case 2:
        r = std::fprintf(file,
                         " %sWendelbewehrung:  h╬\\sa╬r = %.1f cm,  r╬\\w╬r = %.1f cm,  d╬\\sw╬r = %.0f mm,  "
                         "s╬\\w╬r = %.1f cm,  s╬\\K╬r = %.2f m\n",
                         ind, row[7], row[9], row[11], row[13], row[14]);
        break;
      default:
        break;
    }
  } else if (member == 0 || member == 1 || member == 3 || member == 7) {
    r = std::fprintf(file, " %sAchsabstände:  oben = %.1f cm,  unten = %.1f cm\n", ind, row[7], row[9]);
  } else if (member == 6) {
    const double* e = ersatz ? ersatz->edge : nullptr;
    r = std::fprintf(file, " %sAchsabstände (ggf. Ersatz):  oben = %.1f cm,  unten = %.1f cm,  links = %.1f cm,  "
                     "rechts = %.1f cm\n",
                     ind, e ? e[0] : row[7], e ? e[1] : row[9], e ? e[2] : row[11], e ? e[3] : row[13]);
    return r;
  } else {
    r = std::fprintf(file, " %sAchsabstände:  oben = %.1f cm,  unten = %.1f cm,  links = %.1f cm,  rechts = %.1f cm\n",
                     ind, row[7], row[9], row[11], row[13]);
  }
  if (member != 6 && row[105] > 0.1f)
    r = std::fprintf(file, " %sMaximaler (rechnerischer) Bewehrungsgrad:  max %s = %.1lf %%\n", ind, "╦", row[105]);
  return r;
}
