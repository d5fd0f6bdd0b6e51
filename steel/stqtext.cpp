/*
 * Writes a steel section as text into a paragraph stream: a heading, the dimensions, radii or
 * welds, the computed values and the material. Write_Querschnitt_Text leads and calls Dimensions,
 * Fillets and Values in that order. The order matters because the short form is one running line,
 * which the next step continues with a comma, while the full form consists of complete lines.
 * Stored lengths are in mm and are converted to cm units only for areas, moduli and moments of
 * inertia. The paragraph indent is shared state, raised for the details and put back on every way
 * out after that.
 */
#include "steel/stqtext.h"

#include <cmath>
#include <cstring>

#include "itools/olipara.h"
#include "steel/stmaterial.h"
#include "steel/sttext.h"
#include "steel/stwerte.h"

namespace {

// Decides whether two dimensions are written as one. The output has one decimal, so 10.00 and
// 10.02 mm count as different although both print as 10.0.
bool Same(double a, double b) { return std::fabs(a - b) < 0.001; }

// Dimensions of the shape; false for a shape without text (the red line
// is then written).
bool Dimensions(FILE* s, const Querschnittsbeschreibung* d, bool full) {
  const char* lp = Get_Stahl_Zeilenanfang();
  const double h = d->h, tw = d->tw, bo = d->bo, to = d->to, bu = d->bu, tu = d->tu;
  const uint32_t shape = d->shape;
  // In the full form each case ends its last line itself. In the short form it leaves the line
  // open for Fillets and for the line end from Write_Querschnitt_Text; the trapezoid is the
  // exception. A new shape has to follow the same pattern or lines run together.
  switch (shape) {
    case kQfFlach:
      if (full)
        Oli_Para_Printf(s, "%sHöhe h = %.1lf mm,  Dicke t = %.1lf mm\n", lp, h, tw);
      else
        Oli_Para_Printf(s, "h = %.1lf mm,  t = %.1lf mm", h, tw);
      return true;
    case kQfRund:
      if (full)
        Oli_Para_Printf(s, "%sDurchmesser d = %.1lf mm\n", lp, h);
      else
        Oli_Para_Printf(s, "d = %.1lf mm", h);
      return true;
    case kQfRohr:
      if (full)
        Oli_Para_Printf(s, "%sDurchmesser d = %.1lf mm,  Wanddicke t = %.1lf mm\n", lp, h, tw);
      else
        Oli_Para_Printf(s, "d = %.1lf mm,  t = %.1lf mm", h, tw);
      return true;
    case kQfL:
      // Equal legs share one thickness in the text; otherwise each leg is written with its own
      // length and thickness.
      if (Same(tw, to)) {
        if (full)
          Oli_Para_Printf(s, "%sSchenkellängen l╬\\1╬r = %.1lf mm,  l╬\\2╬r = %.1lf mm,  Schenkeldicke t = %.1lf mm\n", lp,
                          h, bo, tw);
        else
          Oli_Para_Printf(s, "l╬\\1╬r = %.1lf mm,  l╬\\2╬r = %.1lf mm,  t = %.1lf mm", h, bo, tw);
      } else if (full) {
        Oli_Para_Printf(s, "%sSchenkellänge 1 l╬\\1╬r = %.1lf mm,  Schenkeldicke 1 t╬\\1╬r = %.1lf mm\n", lp, h, tw);
        Oli_Para_Printf(s, "%sSchenkellänge 2 l╬\\2╬r = %.1lf mm,  Schenkeldicke 2 t╬\\2╬r = %.1lf mm\n", lp, bo, to);
      } else {
        Oli_Para_Printf(s, "l╬\\1╬r = %.1lf mm,  t╬\\1╬r = %.1lf mm,  l╬\\2╬r = %.1lf mm,  t╬\\2╬r = %.1lf mm", h, tw, bo,
                        to);
      }
      return true;
    case kQfC:
    case kQfU:
      if (full) {
        Oli_Para_Printf(s, "%sProfilhöhe h = %.1lf mm,  ", lp, h);
        // The line begun above is still open. With one thickness it is simply continued; with two,
        // the break and the next line start sit inside the format string, which is why lp is
        // passed again in the middle.
        if (Same(tw, to))
          Oli_Para_Printf(s, "Schenkellängen l = %.1lf mm,  Profildicke t = %.1lf mm\n", bo, tw);
        else
          Oli_Para_Printf(s, "Stegdicke t╬\\w╬r = %.1lf mm\n%sSchenkellängen l = %.1lf mm,  Schenkeldicken t╬\\f╬r = %.1lf mm\n",
                          tw, lp, bo, to);
      } else {
        Oli_Para_Printf(s, "h = %.1lf mm,  ", h);
        if (Same(tw, to))
          Oli_Para_Printf(s, "l = %.1lf mm,  t = %.1lf mm", bo, tw);
        else
          Oli_Para_Printf(s, "t╬\\w╬r = %.1lf mm,  l = %.1lf mm,  t╬\\f╬r = %.1lf mm", tw, bo, to);
      }
      return true;
    case kQfRechteck:
      if (full) {
        Oli_Para_Printf(s, "%sGesamthöhe h = %.1lf mm,  Stegdicke t╬\\w╬r = %.1lf mm\n", lp, h, tw);
        Oli_Para_Printf(s, "%sFlanschbreite b╬\\f╬r = %.1lf mm,  Flanschdicke t╬\\f╬r = %.1lf mm\n", lp, bo, to);
      } else {
        Oli_Para_Printf(s, "h = %.1lf mm,  t╬\\w╬r = %.1lf mm,  b = %.1lf mm,  t╬\\f╬r = %.1lf mm", h, tw, bo, to);
      }
      return true;
    case kQfT:
    case kQfHalbI:
      if (full) {
        Oli_Para_Printf(s, "%sGesamthöhe h = %.1lf mm,  Stegdicke t╬\\w╬r = %.1lf mm\n", lp, h, tw);
        Oli_Para_Printf(s, "%sFlanschbreite b╬\\f╬r = %.1lf mm,  Flanschdicke t╬\\f╬r = %.1lf mm\n", lp, bo, to);
      } else {
        Oli_Para_Printf(s, "h = %.1lf mm,  t╬\\w╬r = %.1lf mm,  b╬\\f╬r = %.1lf mm,  t╬\\f╬r = %.1lf mm", h, tw, bo, to);
        if (!d->rolled) {
          if (d->through_o)
            Oli_Para_Printf(s, ",  durchgeschweißt");
          else
            Oli_Para_Printf(s, ",  Kehlnaht a = %.1lf mm", d->ao);
        }
      }
      return true;
    case kQfZ: {
      // bo is the overall width, in which the two flanges overlap by the web: bo = 2·bf − tw. With
      // bo = 115 and tw = 5 mm each flange is 60 mm wide.
      const double bf = (bo + tw) / 2;
      if (full) {
        Oli_Para_Printf(s, "%sProfilhöhe h = %.1lf mm,  ", lp, h);
        if (Same(tw, to))
          Oli_Para_Printf(s, "Profilbreite b = %.1lf mm (Flanschbreite b╬\\f╬r = %.1lf mm),  Flansch-, Stegdicke t = %.1lf mm\n",
                          bo, bf, tw);
        else
          Oli_Para_Printf(s, "Stegdicke t╬\\w╬r = %.1lf mm\n%sProfilbreite b = %.1lf mm (Flanschbreite b╬\\f╬r = %.1lf mm),  "
                             "Flanschdicke t╬\\f╬r = %.1lf mm\n", tw, lp, bo, bf, to);
      } else {
        Oli_Para_Printf(s, "h = %.1lf mm,  ", h);
        if (Same(tw, to))
          Oli_Para_Printf(s, "b = %.1lf mm (b╬\\f╬r = %.1lf mm),  t = %.1lf mm", bo, bf, tw);
        else
          Oli_Para_Printf(s, "t╬\\w╬r = %.1lf mm,  b = %.1lf mm (b╬\\f╬r = %.1lf mm),  t╬\\f╬r = %.1lf mm", tw, bo, bf, to);
      }
      return true;
    }
    case kQfHohlkasten: {
      // eqt covers thickness and overhang together, so equal flange thicknesses with different
      // overhangs still get the long form with all four values.
      const bool eq = Same(bo, bu), eqt = Same(to, tu) && Same(d->ueo, d->ueu);
      if (full) {
        Oli_Para_Printf(s, "%sGesamthöhe h = %.1lf mm,  Stegdicke t╬\\w╬r = %.1lf mm,  ", lp, h, tw);
        if (eq)
          Oli_Para_Printf(s, "Flanschbreite b╬\\f╬r = %.1lf mm", bo);
        else
          Oli_Para_Printf(s, "Flanschbreiten b╬\\fo╬r = %.1lf mm,  b╬\\fu╬r = %.1lf mm", bo, bu);
        // Both variants begin with a line break because the width text above leaves its line open.
        if (eqt)
          Oli_Para_Printf(s, "\n%sÜberstand b╬\\ü╬r = %.1lf mm,  Flanschdicke t╬\\f╬r = %.1lf mm\n", lp, d->ueo, to);
        else
          Oli_Para_Printf(s, "\n%sFlanschdicken t╬\\fo╬r = %.1lf mm,  t╬\\fu╬r = %.1lf mm,  Überstande b╬\\üo╬r = %.1lf mm,  "
                             "b╬\\üu╬r = %.1lf mm\n", lp, to, tu, d->ueo, d->ueu);
      } else {
        Oli_Para_Printf(s, "h = %.1lf mm,  t╬\\w╬r = %.1lf mm (2x),  ", h, tw);
        if (eq)
          Oli_Para_Printf(s, "b╬\\f╬r = %.1lf mm", bo);
        else
          Oli_Para_Printf(s, "b╬\\fo╬r = %.1lf mm,  b╬\\fu╬r = %.1lf mm", bo, bu);
        if (eqt)
          Oli_Para_Printf(s, ",  b╬\\ü╬r = %.1lf mm,  t╬\\f╬r = %.1lf mm", d->ueo, to);
        else
          Oli_Para_Printf(s, "\n%sb╬\\üo╬r = %.1lf mm,  t╬\\fo╬r = %.1lf mm,  b╬\\üu╬r = %.1lf mm,  t╬\\fu╬r = %.1lf mm", lp,
                          d->ueo, to, d->ueu, tu);
      }
      return true;
    }
    case kQfTrapez:
      if (full) {
        Oli_Para_Printf(s, "%sProfilhöhe h = %.1lf mm,  ", lp, h);
        if (Same(tw, to))
          Oli_Para_Printf(s, "Flanschbreite b╬\\f╬r = %.1lf mm,  Profildicke t = %.1lf mm", bo, tw);
        else
          Oli_Para_Printf(s, "Stegdicke t╬\\w╬r = %.1lf mm\n%sFlanschbreite b╬\\f╬r = %.1lf mm,  Flanschdicke t╬\\f╬r = %.1lf mm",
                          tw, lp, bo, to);
        Oli_Para_Printf(s, ",  Fußbreite b = %.1lf mm\n", bu);
      } else {
        Oli_Para_Printf(s, "h = %.1lf mm,  ", h);
        if (Same(tw, to))
          Oli_Para_Printf(s, "b╬\\f╬r = %.1lf mm,  t = %.1lf mm", bo, tw);
        else
          Oli_Para_Printf(s, "t╬\\w╬r = %.1lf mm,  b╬\\f╬r = %.1lf mm,  t╬\\f╬r = %.1lf mm", tw, bo, to);
        // Ends the line even in the short form; Write_Querschnitt_Text therefore adds no line end
        // for the trapezoid.
        Oli_Para_Printf(s, ",  b = %.1lf mm\n", bu);
      }
      return true;
    default:
      if (!Is_I_Querschnitt(shape)) return false;
      if (full) {
        Oli_Para_Printf(s, "%sGesamthöhe h = %.1lf mm,  Stegdicke t╬\\w╬r = %.1lf mm\n", lp, h, tw);
        // The short wording needs equal widths and equal thicknesses; if either differs, both
        // flanges are written out in full.
        if (Same(bo, bu) && Same(to, tu))
          Oli_Para_Printf(s, "%sFlanschbreite b╬\\f╬r = %.1lf mm,  Flanschdicke t╬\\f╬r = %.1lf mm\n", lp, bo, to);
        else
          Oli_Para_Printf(s, "%sFlanschbreite oben b╬\\fo╬r = %.1lf mm,  Flanschdicke oben t╬\\fo╬r = %.1lf mm\n"
                             "%sFlanschbreite unten b╬\\fu╬r = %.1lf mm,  Flanschdicke unten t╬\\fu╬r = %.1lf mm\n",
                          lp, bo, to, lp, bu, tu);
      } else {
        Oli_Para_Printf(s, "h = %.1lf mm,  t╬\\w╬r = %.1lf mm,  ", h, tw);
        if (Same(bo, bu) && Same(to, tu))
          Oli_Para_Printf(s, "b╬\\f╬r = %.1lf mm,  t╬\\f╬r = %.1lf mm", bo, to);
        else
          Oli_Para_Printf(s, "b╬\\fo╬r = %.1lf mm,  t╬\\fo╬r = %.1lf mm,  b╬\\fu╬r = %.1lf mm,  t╬\\fu╬r = %.1lf mm", bo, to,
                          bu, tu);
      }
      return true;
  }
}

// Adds radii for a rolled section or welds for a welded one. It has to run right after Dimensions,
// since its short texts start with a comma and continue that line. Flat bar, round bar and tube
// are left out altogether.
void Fillets(FILE* s, const Querschnittsbeschreibung* d, bool full) {
  const uint32_t shape = d->shape;
  if (shape == kQfFlach || shape == kQfRund || shape == kQfRohr) return;
  const char* lp = Get_Stahl_Zeilenanfang();
  if (d->rolled) {
    // A radius of 0.1 mm or less counts as not given; with neither radius nothing is written, not
    // even the note that the section is rolled.
    const bool r1 = d->r > 0.1, r2 = d->r2 > 0.1;
    if (!r1 && !r2) return;
    if (full) {
      // The ending turns the word stem into the German plural or singular, depending on whether
      // one or both radii follow.
      Oli_Para_Printf(s, "%sgewalztes Profil, Ausrundungsradi%s", lp, r1 && r2 ? "en" : "us");
      if (r1) Oli_Para_Printf(s, " r = %.1lf mm", d->r);
      if (r1 && r2) Oli_Para_Printf(s, ",");
      if (r2) Oli_Para_Printf(s, " r╬\\2╬r = %.1lf mm", d->r2);
      Oli_Para_Printf(s, "\n");
    } else {
      if (r1) Oli_Para_Printf(s, ",  r = %.1lf mm", d->r);
      if (r2) Oli_Para_Printf(s, ",  r╬\\2╬r = %.1lf mm", d->r2);
    }
    return;
  }
  // Without a throat above 0.1 mm or a through weld there is nothing to tell, so the note that the
  // section is welded is dropped too.
  if (!(d->ao > 0.1 || d->au > 0.1 || d->through_o || d->through_u)) return;
  const bool I = Is_I_Querschnitt(shape) != 0;
  // Both the throats and the through-weld flags must agree. Two through welds with different
  // stored throats are therefore still written separately for top and bottom.
  const bool equal = std::fabs(d->ao - d->au) < 0.01 && d->through_o == d->through_u;
  if (full) {
    Oli_Para_Printf(s, "%sgeschweißtes Profil", lp);
    if (shape == 3 || shape == 6 || shape == 8 || shape == 12 || shape == 16) {
      Oli_Para_Printf(s, " (durchgeschweißt)");
    } else if (I && equal) {
      if (d->through_o)
        Oli_Para_Printf(s, ", durchgeschweißt (DHV-Naht)");
      else
        Oli_Para_Printf(s, ", Kehlnahtdicke a = %.1lf mm", d->ao);
    } else if (I) {
      Oli_Para_Printf(s, ": ");
      if (d->through_o)
        Oli_Para_Printf(s, "oben durchgeschweißt (DHV-Naht)");
      else
        Oli_Para_Printf(s, "oben Kehlnaht a╬\\o╬r = %.1lf mm", d->ao);
      Oli_Para_Printf(s, ", ");
      if (d->through_u)
        Oli_Para_Printf(s, "unten durchgeschweißt (DHV-Naht)");
      else
        Oli_Para_Printf(s, "unten Kehlnaht a╬\\u╬r = %.1lf mm", d->au);
    }
    Oli_Para_Printf(s, "\n");
  } else if (I) {
    // Other welded shapes get no weld text in the short form at this point.
    if (equal) {
      if (d->through_o)
        Oli_Para_Printf(s, ",  durchgeschweißt");
      else
        Oli_Para_Printf(s, ",  Kehlnaht a = %.1lf mm", d->ao);
    } else {
      if (d->through_o)
        Oli_Para_Printf(s, ",  oben durchgeschweißt");
      else
        Oli_Para_Printf(s, ",  oben Kehlnaht a╬\\o╬r = %.1lf mm", d->ao);
      if (d->through_u)
        Oli_Para_Printf(s, ",  unten durchgeschweißt");
      else
        Oli_Para_Printf(s, ",  unten Kehlnaht a╬\\u╬r = %.1lf mm", d->au);
    }
  }
}

// Prints the stored values without computing them, apart from the principal moments of inertia.
// The factors turn mm² into cm² (0.01), mm³ into cm³ (0.001), mm⁴ into cm⁴ (1e-4) and mm⁶ into cm⁶
// (1e-6): 5380 mm² appears as 53.80 cm².
void Values(FILE* s, const Querschnittsbeschreibung* d, bool full) {
  const char* lp = Get_Stahl_Zeilenanfang();
  if (!full) {
    Oli_Para_Printf(s, "\n%sA = %.2lf cm²", lp, d->A * 0.01);
    Oli_Para_Printf(s, ",  I╬\\y╬r = %.2lf cm╬/4╬r,  I╬\\z╬r = %.2lf cm╬/4╬r", d->Iy * 1e-4, d->Iz * 1e-4);
    // The product of inertia and the axis rotation are written only when they differ from 0 beyond
    // rounding, so sections whose main axes are y and z stay free of them. The shear centre below
    // is treated alike.
    if (std::fabs(d->Iyz) > 0.01) Oli_Para_Printf(s, ",  I╬\\yz╬r = %.2lf cm╬/4╬r", d->Iyz * 1e-4);
    if (std::fabs(d->alpha) > 0.01) Oli_Para_Printf(s, ",  ║ = %.2lf°", d->alpha);
    if (d->IT > 0.001) Oli_Para_Printf(s, ",  I╬\\T╬r = %.2lf cm╬/4╬r", d->IT * 1e-4);
    Oli_Para_Printf(s, "\n%s", lp);
    if (std::fabs(d->ys) > 0.01) Oli_Para_Printf(s, "y╬\\s╬r = %.1lf mm,  ", d->ys);
    Oli_Para_Printf(s, "z╬\\s╬r = %.1lf mm", d->zs);
    if (std::fabs(d->yM) > 0.01 || std::fabs(d->zM) > 0.01)
      Oli_Para_Printf(s, ",  y╬\\M╬r = %.1lf mm,  z╬\\M╬r = %.1lf mm", d->yM, d->zM);
    Oli_Para_Printf(s, "\n");
    return;
  }
  const uint32_t shape = d->shape;
  if (shape == kQfTrapez) {
    Oli_Para_Printf(s, "%slichte Profilhöhe d╬\\w╬r = %.1lf mm,  lichte Flanschbreite c╬\\f╬r = %.1lf mm\n", lp, d->dw,
                    d->cfo);
  } else if (shape == kQfHohlkasten) {
    Oli_Para_Printf(s, "%slichte Profilhöhe d╬\\w╬r = %.1lf mm,  ", lp, d->dw);
    if (std::fabs(d->cfo - d->cfu) > 0.001)
      Oli_Para_Printf(s, "lichte Flanschbreiten c╬\\fo╬r = %.1lf mm,  c╬\\fu╬r = %.1lf mm\n", d->cfo, d->cfu);
    else
      Oli_Para_Printf(s, "lichte Flanschbreite b╬\\f╬r = %.1lf mm\n", d->cfo);
  } else {
    Oli_Para_Printf(s, "%sSteghöhe ohne Ausrundung/Schweißnaht d╬\\w╬r = %.1lf mm\n", lp, d->dw);
    if (Is_I_Querschnitt(shape) && std::fabs(d->cfo - d->cfu) > 0.001)
      Oli_Para_Printf(s, "%sBreiten einer Flanschseite ohne Ausrundung/Schweißnaht c╬\\fo╬r = %.1lf mm,  c╬\\fu╬r = %.1lf mm\n",
                      lp, d->cfo, d->cfu);
    else
      Oli_Para_Printf(s, "%sBreite einer Flanschseite ohne Ausrundung/Schweißnaht c╬\\f╬r = %.1lf mm\n", lp, d->cfo);
  }
  // For these shapes the centroid is given in both directions, measured from the top left; the
  // others get only the distance from the top.
  if (shape == kQfL || shape == kQfC || shape == kQfU)
    Oli_Para_Printf(s, "%sSchwerpunktabstand von links oben y╬\\s╬r = %.1lf mm,  z╬\\s╬r = %.1lf mm\n", lp, d->ys, d->zs);
  else
    Oli_Para_Printf(s, "%sSchwerpunktabstand von oben z╬\\s╬r = %.1lf mm\n", lp, d->zs);
  if (std::fabs(d->yM) > 0.01 || std::fabs(d->zM) > 0.01)
    Oli_Para_Printf(s, "%sAbstand des Schubmittelpunkts vom Schwerpunkt y╬\\M╬r = %.1lf mm,  z╬\\M╬r = %.1lf mm\n", lp,
                    d->yM, d->zM);
  Oli_Para_Printf(s, "%sQuerschnittsfläche A = %.2lf cm²\n", lp, d->A * 0.01);
  Oli_Para_Printf(s, "%sFlächenträgheitsmomente I╬\\y╬r = %.2lf cm╬/4╬r,  I╬\\z╬r = %.2lf cm╬/4╬r", lp, d->Iy * 1e-4,
                  d->Iz * 1e-4);
  if (std::fabs(d->Iyz) > 0.01) Oli_Para_Printf(s, ",  I╬\\yz╬r = %.2lf cm╬/4╬r", d->Iyz * 1e-4);
  if (std::fabs(d->alpha) > 0.01) {
    const double Iy = d->Iy * 1e-4, Iz = d->Iz * 1e-4, Iyz = d->Iyz * 1e-4;
    // phi is twice the rotation of the principal axes. The quotient does not depend on the unit,
    // and for Iy = Iz with Iyz ≠ 0 it becomes infinite, for which atan gives ±90°.
    const double phi = std::atan(-2 * Iyz / (Iy - Iz));
    // Half the difference of the principal moments. Iy = 300, Iz = 100, Iyz = −75 give tan phi =
    // 0.75 and dd = 80 + 45 = 125, hence 325 and 75. With Iy below Iz, dd is negative and the
    // first printed value is the smaller one.
    const double dd = 0.5 * (Iy - Iz) * std::cos(phi) - Iyz * std::sin(phi);
    Oli_Para_Printf(s, "\n%sHauptträgheitsmomente I╬\\┴╬r = %.2lf cm╬/4╬r,  I╬\\Ë╬r = %.2lf cm╬/4╬r", lp,
                    (Iy + Iz) / 2 + dd, (Iy + Iz) / 2 - dd);
    Oli_Para_Printf(s, ",  Hauptachsendrehwinkel ║ = %.2lf°", d->alpha);
  }
  Oli_Para_Printf(s, "\n");
  // The line appears as soon as one of the two moduli is set, so the other may print as 0.00.
  if (d->Wply > 0.001 || d->Wplz > 0.001)
    Oli_Para_Printf(s, "%splastische Widerstandsmomente W╬\\pl,y╬r = %.2lf cm·,  W╬\\pl,z╬r = %.2lf cm·\n", lp,
                    d->Wply * 0.001, d->Wplz * 0.001);
  Oli_Para_Printf(s, "%swirksame Schubflächen A╬\\vy╬r = %.2lf cm²,  A╬\\vz╬r = %.2lf cm²\n", lp, d->Avy * 0.01,
                  d->Avz * 0.01);
  if (d->IT > 0.001) Oli_Para_Printf(s, "%sTorsionsträgheitsmoment I╬\\T╬r = %.2lf cm╬/4╬r\n", lp, d->IT * 1e-4);
  if (d->Iw > 0.001) Oli_Para_Printf(s, "%sWölbträgheitsmoment I╬\\ð╬r = %.2lf cm╬/6╬r\n", lp, d->Iw * 1e-6);
}

}  // namespace

// full chooses complete lines or the running short form, values adds the computed values, and bit
// 1 of options adds the material. d is not const because asking for values runs the section check
// on it first. Null for d or s writes nothing.
void Write_Querschnitt_Text(Querschnittsbeschreibung* d, FILE* s, int full, int values, int options) {
  if (!d || !s) return;
  const char* lp = Get_Stahl_Zeilenanfang();
  // Runs without stream or boxes, and its result is not used: the text is written either way. Kind
  // 2 and shape 0 are left out, so their values print as they are stored.
  if (values && d->kind != 2 && d->shape != 0) Check_Querschnittsbeschreibung(d, nullptr, 0, "");
  const bool material = (options & 1) != 0;
  if (d->kind == 0) {
    char name[16];
    // Copied because Trim_Text works on the buffer it is given; the copy is cut to 15 characters.
    std::snprintf(name, sizeof name, "%s", Get_Querschnittsform_Name(d->shape));
    Trim_Text(name);
    Oli_Para_Printf(s, "%sProfilparameter (%s):\n", lp, name);
  } else if (d->kind == 1) {
    char name[40];
    std::snprintf(name, sizeof name, "%s", d->name);
    Trim_Text(name);
    Oli_Para_Printf(s, "%sProfil  %s", lp, name);
    // The end of the heading depends on what follows: a line for the values, a comma so that the
    // material continues on the same line, or a plain line end.
    if (values)
      Oli_Para_Printf(s, "\n%sRechenwerte:\n", lp);
    else if (material)
      Oli_Para_Printf(s, ",  ");
    else
      Oli_Para_Printf(s, "\n");
  }
  // The indent belongs to the paragraph output and not to this call, so the old value is kept and
  // set again at both exits below.
  const double indent = Oli_Para_Get_Indent();
  Oli_Para_Set_Indent(indent + 0.3);
  // A named profile shows its dimensions only together with the values; otherwise its name is
  // enough. Kind 2 goes straight to the values.
  if (d->kind == 0 || (d->kind == 1 && values)) {
    if (!full) Oli_Para_Printf(s, "%s", lp);
    // An unknown shape ends the whole text: after the red line neither values nor material follow,
    // and the indent is put back first.
    if (!Dimensions(s, d, full != 0)) {
      Oli_Para_Printf(s, "%s╬HProfil nicht möglich %s\n", lp, Get_Marke_Rot());
      Oli_Para_Set_Indent(indent);
      return;
    }
    Fillets(s, d, full != 0);
    // Closes the running line that Dimensions and Fillets have left open.
    if (!full && d->shape != kQfTrapez) Oli_Para_Printf(s, "\n");
  }
  // A description given by its values only has them as stored (no check ran).
  if (values) Values(s, d, full != 0);
  if (material) Write_Stahlparameter_Text(s, &d->material, 0, values, "");
  Oli_Para_Set_Indent(indent);
}
