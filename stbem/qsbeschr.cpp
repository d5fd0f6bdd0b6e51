/*
 * Writes the German text block describing a section: in the old modes a material line, then the
 * shape with its dimensions, then the axis distances, and in mode 1 possibly the maximum
 * reinforcement ratio. The shape code picks the first part; mode, shape and member kind together
 * pick the second. Everything is read from fixed places of the value row and goes straight to the
 * stream, so the order of the writes is the order of the text. Several shapes return early and
 * leave out the later lines.
 */
#include "stbem/qsbeschr.h"

#include <cmath>
#include <numbers>

namespace {

// The DIN 1045 (1988) grades of the old option page: names with beta R and
// beta S in MN/m².
constexpr const char* kQsbeschrBetonAlt[] = {" B15", " B25", " B35", " B45", " B55"};
// Read with the same index as the grade names, so both arrays must keep the same length and order.
constexpr double kQsbeschrBetaR[] = {10.5, 17.5, 23.0, 27.0, 30.0};
constexpr const char* kQsbeschrStahlAlt[] = {" BSt 220/340", " BSt 420", " BSt 500"};
constexpr double kQsbeschrBetaS[] = {220.0, 420.0, 500.0};

// A grade index read from the row, kept inside its table so that a damaged
// row cannot reach past it.
int Qsbeschr_Index(float value, int count) {
  // The cast drops the fraction before the range is applied: with a count of 5, 1.9 gives 1, -3
  // gives 0 and 7 gives 4.
  const int i = static_cast<int>(value);
  return i < 0 ? 0 : (i >= count ? count - 1 : i);
}

// The row holds the slope as a tangent, not as an angle: 1 gives 45 degrees.
double Qsbeschr_Grad(float tangent) { return std::atan(static_cast<double>(tangent)) * 180.0 / std::numbers::pi; }

}  // namespace

// The row must reach index 105, which is read for the ratio in mode 1; mode 0 reads up to index 53
// for the angles.
int Write_Querschnittsbeschreibung(FILE* file, const char* indent, const SectionHeader* header, const float* row,
                                   const Stb_Ersatzquerschnitt* ersatz, int mode) {
  if (!file || !header || !row) return 0;
  const char* ind = indent ? indent : "";
  const bool alt = mode == 0 || mode == 2;
  const int shape = header->shape;
  // Setting the kind to 0 in the old modes also switches off the pile branches below, so a
  // substitute rectangle passed along with mode 0 or 2 has no effect.
  const int member = alt ? 0 : header->member_kind;
  if (alt) {
    const int b = Qsbeschr_Index(row[25], 5);
    const int s = Qsbeschr_Index(row[26], 3);
    std::fprintf(file, " %sMaterial:  Stahlbeton%s%s,  %s╬\\R╬r = %.1f MN/m╬/2╬r,  %s╬\\S╬r = %.0f MN/m╬/2╬r\n", ind,
                 kQsbeschrBetonAlt[b], kQsbeschrStahlAlt[s], "╗", kQsbeschrBetaR[b], "╗", kQsbeschrBetaS[s]);
  }
  // The line is opened before the shape is known, so the texts below must not repeat the indent.
  int r = std::fprintf(file, " %s", ind);
  // Negative shapes and shape 99 carry no dimensions, so the description ends here without axis
  // distances or ratio.
  if (shape < 0) return std::fputs("Allgemeiner Querschnitt\n", file);
  if (shape == 99) return std::fputs("Benutzerdefinierter Querschnitt aus KX-LIRO\n", file);
  switch (shape) {
    case 1:
      r = std::fprintf(file, "Rechteck:  b = %.1f cm,  h = %.1f cm", row[0], row[1]);
      break;
    case 2:
      // The web width is at index 2 and the plate width at index 0. A web of 40 over a plate of 30
      // is an Überzug; equal widths count as Unterzug.
      r = std::fprintf(file,
                       "Plattenbalken (%szug):  b╬\\Steg╬r = %.1f cm,  h╬\\gesamt╬r = %.1f cm,  "
                       "b╬\\Platte╬r = %.1f cm,  h╬\\Platte╬r = %.1f cm",
                       row[2] > row[0] ? "Über" : "Unter", row[2], row[1], row[0], row[3]);
      break;
    case 3:
      // The total height is not stored but summed from three parts: 20, 60 and 20 print as 100.0.
      // The text spans two lines, so the indent is passed a second time.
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
      // Without the pile kind or the rectangle only the indent has been written; the line is left
      // open, with no newline.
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
  // Mode 0 prints both distances of a circle whatever its arrangement; the other modes follow
  // index 15.
  if (shape == 4 && mode == 0) {
    r = std::fprintf(file, " %sAchsabstände:  h╬\\sa╬r = %.1f cm  (h╬\\si╬r = %.1f cm)\n", ind, row[7], row[9]);
  } else if (shape == 4) {
    // The arrangement is cut to a whole number, so 0.1 counts as 0 and 1.1 as 1. From 3 upwards no
    // axis distances are written.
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
  } else if (mode == 0) {
    r = std::fprintf(file, " %sAchsabstände:  h╬\\so╬r = %.1f cm,  h╬\\su╬r = %.1f cm\n", ind, row[7], row[9]);
    const bool lagen = row[50] != 0.0f || row[51] != 0.0f;
    if (lagen)
      r = std::fprintf(file, " %sWinkel der Bewehrungslagen:  %s╬\\o╬r = %.2f°,  %s╬\\u╬r = %.2f°\n", ind, "┌",
                       Qsbeschr_Grad(row[50]), "┌", Qsbeschr_Grad(row[51]));
    // With inclined layers the edge is worth a line only if it differs from them: layers 1 and 0.5
    // with edges 1 and 0 print it, equal pairs do not. Without layers any edge slope other than 0
    // does.
    const bool rand = lagen ? !(row[52] == row[50] && row[53] == row[51]) : (row[52] != 0.0f || row[53] != 0.0f);
    if (rand)
      r = std::fprintf(file, " %sWinkel des Betonrandes:  %s╬\\o╬r = %.2f°,  %s╬\\u╬r = %.2f°\n", ind, "╩",
                       Qsbeschr_Grad(row[52]), "╩", Qsbeschr_Grad(row[53]));
  } else if (member == 0 || member == 1 || member == 3 || member == 7) {
    r = std::fprintf(file, " %sAchsabstände:  oben = %.1f cm,  unten = %.1f cm\n", ind, row[7], row[9]);
  } else if (member == 6) {
    // The rectangle's distances replace those of the row whenever one is given, whatever the
    // shape; the ratio line is skipped by the return.
    const double* e = ersatz ? ersatz->edge : nullptr;
    r = std::fprintf(file, " %sAchsabstände (ggf. Ersatz):  oben = %.1f cm,  unten = %.1f cm,  links = %.1f cm,  "
                     "rechts = %.1f cm\n",
                     ind, e ? e[0] : row[7], e ? e[1] : row[9], e ? e[2] : row[11], e ? e[3] : row[13]);
    return r;
  } else {
    r = std::fprintf(file, " %sAchsabstände:  oben = %.1f cm,  unten = %.1f cm,  links = %.1f cm,  rechts = %.1f cm\n",
                     ind, row[7], row[9], row[11], row[13]);
  }
  // The test for the pile kind is still needed here, because a circular pile takes the circle
  // branch above and does not return early.
  if (mode == 1 && member != 6 && row[105] > 0.1f)
    r = std::fprintf(file, " %sMaximaler (rechnerischer) Bewehrungsgrad:  max %s = %.1lf %%\n", ind, "╦", row[105]);
  return r;
}
