/*
 * Shows a property sheet for the creep coefficient and the shrinkage strain at 70 years and hands
 * the user's choices back through the caller's pointers. The caller's values are copied into a
 * Kriechdialog_Werte, to whose members the sheet fields are bound by address. After an input other
 * than the two closing buttons the loop limits the values, recalculates and redraws, in that
 * order, so the calculation works on limited values. Confirming writes the copy back and returns
 * 1; cancelling returns 0 and leaves the caller's values as they were.
 */
#include "material/kriechdialog.h"

#include <algorithm>
#include <cmath>

#include "material/kriechen.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukmsg.h"

namespace {

// The ids start at 1 because 0 is given to fields without input and is the result the edit loop
// passes over.
enum Kriechdialog_Id {
  kKriechdialogCancel = 1,
  kKriechdialogConfirm,
  kKriechdialogKriechen,
  kKriechdialogSchwinden,
  kKriechdialogKlasse,
  kKriechdialogRh,
  kKriechdialogQuelle,
  kKriechdialogU,
  kKriechdialogA,
  kKriechdialogH0,
  kKriechdialogT0,
  kKriechdialogFaktor,
};

constexpr int kKriechdialogWidth = 420;
constexpr int kKriechdialogHeight = 400;
constexpr double kKriechdialogEnde = 25550.0;  // 70 years, days

// Padded to the 15 characters announced to the string list. The position in the array is the class
// index 0 to 5 that the calculation receives, so the order must stay.
const char* const kKriechdialogKlassen[6] = {"32.5 N         ", "32.5 R         ",
                                             "42.5 N         ", "42.5 R         ",
                                             "52.5 N         ", "52.5 R         "};

// What the sheet edits; written back only on confirm.
struct Kriechdialog_Werte {
  int modus = 0;
  int32_t kriechen = 0, schwinden = 0, klasse = 0;
  int quelle = 0;  // 0 from A and u, 1 h0 given
  // The source at the last calculation; it tells whether h0 still holds a typed value.
  int quelle_vorher = 0;
  double h0_eingabe = 0;  // the typed h0, kept while h0 comes from A and u
  // h0 is in cm, rh in percent, t0 in days.
  double rh = 0, a = 0, u = 0, h0 = 0, t0 = 0, faktor = 0;
  double phi = 0, eps_cs = 0;
  double fcm = 0, fck = 0;
};

struct Kriechdialog_Felder {
  int kriechen, schwinden, phi, eps, rh, u, a, h0, t0, faktor;
};

// Inputs outside their ranges as the sheet keeps them.
void Kriechdialog_Begrenzen(Kriechdialog_Werte& w) {
  // std::clamp would pass a NaN through unchanged, so non-finite input is replaced first; an
  // infinite value therefore also ends at 40, not at 100.
  if (!std::isfinite(w.rh)) w.rh = 40.0;
  w.rh = std::clamp(w.rh, 40.0, 100.0);
  for (double* v : {&w.a, &w.u, &w.h0, &w.t0, &w.faktor}) {
    if (!std::isfinite(*v) || *v < 0.0) *v = 0.0;
  }
  w.klasse = std::clamp<int32_t>(w.klasse, 0, 5);
}

void Kriechdialog_Rechnen(Kriechdialog_Werte& w) {
  // Has to run before h0 is overwritten. With a typed h0 of 30, switching to A = 1200 and u = 160
  // saves the 30 and shows 15; on switching back the previous source is 0, so the 15 is not saved
  // and the 30 returns.
  if (w.quelle_vorher == 1) w.h0_eingabe = w.h0;
  if (w.quelle == 0) {
    w.h0 = w.u > 0.001 ? 2.0 * w.a / w.u : 0.0;
  } else {
    w.h0 = w.h0_eingabe;
  }
  w.quelle_vorher = w.quelle;
  if (w.kriechen) {
    // A start of loading beyond 70 years counts as 70 years in the calculation, while the field
    // keeps the typed number. A quantity that is not selected is not recalculated and keeps its
    // earlier value.
    w.phi = Calc_Kriechzahl(w.rh, w.klasse, 10.0 * w.h0, std::min(w.t0, kKriechdialogEnde),
                            kKriechdialogEnde, w.fcm) *
            w.faktor;
  }
  if (w.schwinden) {
    w.eps_cs = Calc_Schwinddehnung(w.rh, w.klasse, 10.0 * w.h0, 0.0, kKriechdialogEnde, w.fcm,
                                   w.fck);
  }
}

// Redraws every field with its value and greys what is not in use.
void Kriechdialog_Zeigen(const Kriechdialog_Werte& w, const Kriechdialog_Felder& f) {
  // The two choice buttons can be used in mode 0; in modes 1 and 2 the quantity is fixed, so they
  // are greyed with −1.
  const int fest = w.modus == 0 ? 1 : -1;
  Change_Activity_PS(f.kriechen, fest);
  Change_Activity_PS(f.schwinden, fest);
  Change_Activity_PS(f.phi, -1);
  Change_Activity_PS(f.eps, -1);
  Change_Activity_PS(f.rh, 1);
  Change_Activity_PS(f.u, w.quelle == 0 ? 1 : -1);
  Change_Activity_PS(f.a, w.quelle == 0 ? 1 : -1);
  Change_Activity_PS(f.h0, w.quelle == 1 ? 1 : -1);
  Change_Activity_PS(f.t0, w.kriechen ? 1 : -1);
  Change_Activity_PS(f.faktor, w.kriechen ? 1 : -1);
  pxFlsh();
}

}  // namespace

int Kriechen_Schwinden_Dialog(int modus, double* phi, double* eps_cs, int32_t* kriechen,
                              int32_t* schwinden, int32_t* zementklasse, double* rh, double* a,
                              double* u, double* h0, double* t0, double* faktor, double fcm,
                              double fck) {
  Kriechdialog_Werte w;
  w.modus = std::clamp(modus, 0, 2);
  // The caller's flags count in mode 0; modes 1 and 2 force one quantity on and the other off.
  w.kriechen = w.modus == 0 ? (*kriechen != 0) : w.modus == 1;
  w.schwinden = w.modus == 0 ? (*schwinden != 0) : w.modus == 2;
  w.klasse = *zementklasse;
  // A negative h0 marks a thickness computed from A and u; confirming hands back −1 in that case,
  // so the choice carries over to a later call. It must be read before Kriechdialog_Begrenzen
  // turns the negative value into 0.
  w.quelle = *h0 < 0.0 ? 0 : 1;
  w.quelle_vorher = w.quelle;
  w.rh = *rh;
  w.a = *a;
  w.u = *u;
  w.h0 = *h0;
  w.t0 = *t0;
  w.faktor = *faktor;
  w.phi = *phi;
  w.eps_cs = *eps_cs;
  w.fcm = fcm;
  w.fck = fck;
  Kriechdialog_Begrenzen(w);
  Kriechdialog_Rechnen(w);

  static const char* const kTitel[3] = {"Kriechzahl und Schwindmaß", "Endkriechzahl",
                                        "Endschwindmaß"};
  const int x1 = NPIXEL_X / 2 - kKriechdialogWidth / 2;
  const int y1 = NPIXEL_Y / 2 - kKriechdialogHeight / 2;
  Define_Prop_Sheet(x1, y1, x1 + kKriechdialogWidth, y1 + kKriechdialogHeight, 1, 1,
                    kTitel[w.modus], 24, 1);
  Set_Prop_Sheet_Edit_Float_Auto_Mode(1);

  Kriechdialog_Felder f{};
  const int xl = x1 + 16, xf = x1 + 250;
  f.kriechen = Add_Logical_Button_to_PS(xl, y1 + 32, kKriechdialogKriechen, 1, &w.kriechen,
                                        w.modus == 1 ? "Endkriechzahl berechnen"
                                                     : "Kriechzahl berechnen");
  f.schwinden = Add_Logical_Button_to_PS(xl, y1 + 52, kKriechdialogSchwinden, 1, &w.schwinden,
                                         w.modus == 2 ? "Endschwindmaß berechnen"
                                                      : "Schwindmaß berechnen");
  f.phi = Add_Float_to_PS(xf, y1 + 32, 0, -1, &w.phi, "%5.3f", 6);
  Add_Aligned_Connected_Text_to_Button_of_PS(f.phi, "phi eff =", 1);
  f.eps = Add_Float_to_PS(xf, y1 + 52, 0, -1, &w.eps_cs, "%5.3f", 6);
  Add_Aligned_Connected_Text_to_Button_of_PS(f.eps, "eps cs [o/oo] =", 1);

  Draw_Funny_Text_to_PS(xl, y1 + 94, "Zementfestigkeitsklasse", 0, 1);
  const int liste =
      Add_Stringlist_to_PS(xf, y1 + 82, 0, kKriechdialogKlasse, 15, 6, 6, &w.klasse);
  for (const char* text : kKriechdialogKlassen) Fill_Stringlist_of_PS(liste, 0, text);

  Draw_Funny_Text_to_PS(xl, y1 + 124, "relative Luftfeuchte 40% ¾             %  ¾ 100%", 0, 1);
  f.rh = Add_Float_to_PS(xl + 200, y1 + 112, kKriechdialogRh, 1, &w.rh, "%3.0f", 3);

  // Both alternative buttons share one id and w.quelle; the 0 here and the 1 at the second button
  // are the values they stand for.
  Add_Alternativ_Button_to_PS(xl, y1 + 150, kKriechdialogQuelle, 1, &w.quelle, 0,
                              "der Trocknung ausgesetzer");
  Draw_Funny_Text_to_PS(xl + 20, y1 + 184, "Querschnittsumfang", 0, 1);
  f.u = Add_Float_to_PS(xf, y1 + 172, kKriechdialogU, 1, &w.u, "%8.1f", 8);
  Add_Aligned_Connected_Text_to_Button_of_PS(f.u, "u =", 1);
  Draw_Funny_Text_to_PS(xl + 20, y1 + 208, "Querschnittsfläche", 0, 1);
  f.a = Add_Float_to_PS(xf, y1 + 196, kKriechdialogA, 1, &w.a, "%8.1f", 8);
  Add_Aligned_Connected_Text_to_Button_of_PS(f.a, "A  =", 1);
  Add_Alternativ_Button_to_PS(xl, y1 + 226, kKriechdialogQuelle, 1, &w.quelle, 1,
                              "h   = 2  A  / u =");
  f.h0 = Add_Float_to_PS(xf, y1 + 226, kKriechdialogH0, 1, &w.h0, "%8.1f", 8);
  Add_Aligned_Connected_Text_to_Button_of_PS(f.h0, "cm", 2);

  Draw_Funny_Text_to_PS(xl, y1 + 272, "Belastungsbeginn", 0, 1);
  f.t0 = Add_Float_to_PS(xf, y1 + 260, kKriechdialogT0, 1, &w.t0, "%3.0f", 4);
  Add_Aligned_Connected_Text_to_Button_of_PS(f.t0, "t    =", 1);
  Draw_Funny_Text_to_PS(xl, y1 + 300, "effektive Kriechzahl", 0, 1);
  f.faktor = Add_Float_to_PS(xf, y1 + 288, kKriechdialogFaktor, 1, &w.faktor, "%5.3f", 6);

  const int by = y1 + kKriechdialogHeight - 40;
  Add_Help_to_PS(x1 + kKriechdialogWidth / 2 - 10, by, "CALC_MATERIAL");
  Add_Single_Button_to_PS(xl, by, kKriechdialogCancel, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Single_Button_to_PS(x1 + kKriechdialogWidth - 80, by, kKriechdialogConfirm, 1, 0,
                          SYMBOLIC_OK_RASTER, 0);
  Activate_Prop_Sheet();
  Kriechdialog_Zeigen(w, f);

  int id = 0;
  for (;;) {
    id = Edit_Prop_Sheet();
    if (id == kKriechdialogCancel) break;
    if (id == kKriechdialogConfirm) {
      // With neither quantity selected the cross-section is not needed, so it is not checked.
      if (!w.kriechen && !w.schwinden) break;
      if (w.quelle == 0 && (w.a < 0.001 || w.u < 0.001)) {
        PrintMessage("Querschnittsangaben überprüfen !");
        continue;
      }
      break;
    }
    if (id == 0) continue;
    Kriechdialog_Begrenzen(w);
    Kriechdialog_Rechnen(w);
    Kriechdialog_Zeigen(w, f);
  }
  Undefine_Prop_Sheet();
  if (id != kKriechdialogConfirm) return 0;

  *kriechen = w.kriechen;
  *schwinden = w.schwinden;
  // Just the two cleared flags have been handed back; the caller's other values stay as they were.
  if (!w.kriechen && !w.schwinden) return 1;
  *zementklasse = w.klasse;
  *rh = w.rh;
  *a = w.a;
  *u = w.u;
  *h0 = w.quelle == 0 ? -1.0 : w.h0;
  // The loading age and the factor belong to creep; with shrinkage alone the caller keeps its own.
  if (w.kriechen) {
    *t0 = w.t0;
    *faktor = w.faktor;
  }
  *phi = w.phi;
  *eps_cs = w.eps_cs;
  return 1;
}
