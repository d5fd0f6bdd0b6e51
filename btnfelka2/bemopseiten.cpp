/*
 * Keeps one process-wide state holding the page settings, the layout and a working copy of the
 * design options, and moves values between that copy and a design record. A load adjusts the
 * record, copies its plain fields by way of a field table and then turns coded fields into page
 * choices. A store goes the other way, limited to the groups of a bit mask, and adjusts the record
 * last. Both depend on the application number, the options level and the member kind, so the level
 * must be set before either runs. Option sets and the transfer between codes use the same path
 * through a temporary record.
 */
#include "btnfelka2/bemopseiten.h"

#include <cstring>
#include <initializer_list>

#include "btnfelka2/edbemop.h"
#include "btnfelka2/stbemop.h"
#include "itools/ombu.h"
#include "platform/vukenv.h"
#include "platform/vukstate.h"
#include "stbem/gradmap.h"
#include "vuklib/dataset.h"

namespace {

// The member initialisers are the start values that Reset restores, so a new setting needs its
// initial value here and nowhere else.
struct Einstellungen_State {
  int normstufe = 0;
  int global_flag = 1;
  int expositionsklassen = 0;
  int optionsmaske = 23;
  int ermuedung_angeboten = 1;
  int buegelspalte = 0;
  void* kontext = nullptr;
  Bemop_Layout_Werte layout;
  Bemop_Seitenwerte seiten;
  int art = 3;  // member kind of the last load
  // Assigns in place, so references and pointers handed out by Bemop_Seiten, Bemop_Layout and
  // Bemop_Materialdaten_Rohdichte still point to the live state after a reset.
  void Reset() { *this = Einstellungen_State{}; }
} g_einstellungen;

// The initialiser runs during static initialisation and hands over the reset callback as a side
// effect; the value itself carries no information.
const int kBemopseitenRegistered = Register_State_Reset([] { g_einstellungen.Reset(); });

}  // namespace

int Set_Bemop_Normstufe(int stufe) { return g_einstellungen.normstufe = stufe; }
int Get_Bemop_Normstufe() { return g_einstellungen.normstufe; }
int Set_Bemop_Global_Flag(int flag) { return g_einstellungen.global_flag = flag; }
int Get_Bemop_Global_Flag() { return g_einstellungen.global_flag; }
int Set_Bemop_Expositionsklassen(int flag) { return g_einstellungen.expositionsklassen = flag; }
int Get_Bemop_Expositionsklassen() { return g_einstellungen.expositionsklassen; }
int Set_Bemop_Optionsmaske(int maske) { return g_einstellungen.optionsmaske = maske; }
int Get_Bemop_Optionsmaske() { return g_einstellungen.optionsmaske; }
int Set_Bemop_Ermuedung_Angeboten(int on) { return g_einstellungen.ermuedung_angeboten = on; }
int Get_Bemop_Ermuedung_Angeboten() { return g_einstellungen.ermuedung_angeboten; }
int Set_Bemop_Buegelspalte(int on) { return g_einstellungen.buegelspalte = on; }
int Get_Bemop_Buegelspalte() { return g_einstellungen.buegelspalte; }
void* Set_Bemop_Kontext(void* kontext) { return g_einstellungen.kontext = kontext; }
// The body names the registration constant, which is read nowhere else in these functions, so that
// it counts as used.
void* Get_Bemop_Kontext() {
  (void)kBemopseitenRegistered;
  return g_einstellungen.kontext;
}

const Bemop_Layout_Werte& Bemop_Layout() { return g_einstellungen.layout; }

void Set_Bemop_Seitenbreite(int w) {
  Bemop_Layout_Werte& l = g_einstellungen.layout;
  // A width of 450 or less leaves the previous width, which may be larger than 450, while the hint
  // column still moves. With the initial layout, 400 gives width 450, hint 200 and box 195.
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
  // The strict comparison leaves room for the terminating zero: 79 characters fit into the 80
  // bytes. A null or longer title leaves the old one in place.
  if (titel && std::strlen(titel) < sizeof g_einstellungen.layout.sheet_titel)
    std::strcpy(g_einstellungen.layout.sheet_titel, titel);
}

// Callers get the live object, not a copy: an edit through the reference is what the next store
// writes, and the next load overwrites it.
Bemop_Seitenwerte& Bemop_Seiten() { return g_einstellungen.seiten; }
double* Bemop_Materialdaten_Rohdichte() { return &g_einstellungen.seiten.materialdaten_rohdichte; }

namespace {

// Groups of the record (bits of auswahlmaske).
constexpr int32_t kAllgemein = 0x4, kAchsen = 0x8, kGrund = 0x10;
constexpr int32_t kD88 = 0x40 | 0x80 | 0x100 | 0x200;
constexpr int32_t kDinWerkstoffe = 0x800, kDinSchub = 0x1000, kDinErmuedung = 0x2000,
                  kDinRiss = 0x4000, kDinBrand = 0x400000;
// The bits 0x8000 and 0x1000000 have no name of their own but belong to the whole mask, so the
// plain copy takes their fields too. The same holds for 0x200000 and 0x2000000 in the EC 2 mask.
constexpr int32_t kDin = 0x800 | 0x1000 | 0x2000 | 0x4000 | 0x8000 | 0x400000 | 0x1000000;
constexpr int32_t kEc2Werkstoffe = 0x20000, kEc2Schub = 0x40000, kEc2Ermuedung = 0x80000,
                  kEc2Riss = 0x100000, kEc2Brand = 0x800000;
constexpr int32_t kEc2 = 0x20000 | 0x40000 | 0x80000 | 0x100000 | 0x200000 | 0x800000 | 0x2000000;

// What Load and Store derive from the application, the options level and
// the member kind.
struct Seiten_Kontext {
  // The raw application number is in a. In ap some numbers are folded onto a related one, so a
  // test against ap covers both; a test against a tells them apart.
  int a = 0, ap = 0, stufe = 0, k = 0, t = 1;
  bool j = false;  // lattice girders
  bool v = false;  // joints
  bool w = false;  // avoiding shear reinforcement
  bool r = true;   // minimum reinforcement for restraint
  // Compares the folded number ap, so a list with 33 also matches application 35, and one with 105
  // also matches 115.
  bool Any(std::initializer_list<int> l) const {
    for (int x : l)
      if (ap == x) return true;
    return false;
  }
};

// Computed anew for each load and store, so a change of level or application between the two
// changes which branches the store takes.
Seiten_Kontext Kontext(int k) {
  Seiten_Kontext c;
  c.a = CurOb_Application_Number();
  // 114 becomes 104, 115 becomes 105 and 35 becomes 33; other numbers pass unchanged.
  c.ap = c.a == 114 ? 104 : c.a == 115 ? 105 : c.a == 35 ? 33 : c.a;
  c.stufe = Get_Bemop_Normstufe();
  c.k = k;
  // Tests a for 114 and 115 because ap no longer distinguishes them from 104 and 105. The value 4
  // later selects the limit on the concrete grade in Load_Bemop_Seiten.
  c.t = c.a == 114 || c.a == 115 ? 4 : c.Any({32, 56}) ? 2 : c.ap == 94 ? 7 : 1;
  const bool voll = c.stufe >= 2;
  c.j = voll && (c.ap == 32 || (c.ap == 220 && k == 3));
  // Uses a rather than ap, so application 104 with kind 1 or 2 qualifies at level 2, but 114 does
  // not, although its ap is also 104.
  c.v = c.j || (voll && (c.a == 104 || c.a == 220) && (k == 1 || k == 2));
  c.w = c.ap == 80 || (voll && c.j) || (!voll && c.ap == 32 && k == 7);
  c.r = !(!voll && c.ap == 242);
  return c;
}

// Crack-check method: record 1 and 4 are the page's 0 and 1.
int Riss_Seite(int code) { return code == 1 ? 0 : code == 4 ? 1 : code; }
// Inverse of Riss_Seite for the two recoded methods: record 4 shows as 1 and is stored as 4 again.
// Other values pass through both functions unchanged.
int Riss_Satz(int wahl) { return wahl == 0 ? 1 : wahl == 1 ? 4 : wahl; }

// The same source text is expanded twice, once with the din_ fields and the suffix _Din, once with
// ec2_ and _Ec2. An edit in the included text therefore changes the load and store of both codes.
#define S(name) din_##name
#define SATZ(f) f##_Din
#include "btnfelka2/bemopseiten_satz.inc"
#undef S
#undef SATZ
#define S(name) ec2_##name
#define SATZ(f) f##_Ec2
#include "btnfelka2/bemopseiten_satz.inc"
#undef S
#undef SATZ

// Plain copies of the fields of the groups.
void Copy_To_Page(const Stbemop& r, Bemop_Seitenwerte& p, int32_t m) {
// Each table entry becomes one guarded assignment, and a field is copied when at least one of its
// groups is in the mask. J fields are integers in the record and widen to reals on the page.
#define I(name, def, groups) \
  if ((groups) & m) p.name = r.name;
#define J(name, def, groups) I(name, def, groups)
#define D(name, def, groups) I(name, def, groups)
#include "btnfelka2/stbemop_felder.inc"
#undef I
#undef J
#undef D
}

void Copy_To_Record(const Bemop_Seitenwerte& p, Stbemop& r, int32_t m) {
#define I(name, def, groups) \
  if ((groups) & m) r.name = p.name;
// The cast drops the fraction, so 89.95 arrives as 89 at this step. Rounding has to work from the
// page value, not from what this copy leaves in the record.
#define J(name, def, groups) \
  if ((groups) & m) r.name = static_cast<int32_t>(p.name);
#define D(name, def, groups) I(name, def, groups)
#include "btnfelka2/stbemop_felder.inc"
#undef I
#undef J
#undef D
}

// Geometry is handled by hand because the fields that count depend on member kind and application.
// The table copies run with the masks of the three codes only.
void Load_Geometrie(const Stbemop& r, Bemop_Seitenwerte& p, const Seiten_Kontext& c) {
  // For these applications the page keeps whatever geometry it held before the load.
  if (c.Any({32, 33, 84})) return;
  if (c.k == 4) {
    p.achsabstand_oben = r.achsabstand_oben;
    p.grundbewehrung_or = r.grundbewehrung_or;
    p.wendel_oder_querbewehrung = r.wendel_oder_querbewehrung;
    p.wendel_dw = r.wendel_dw;
    p.wendel_dsw = r.wendel_dsw;
    p.wendel_sw = r.wendel_sw;
    p.wendel_sk = r.wendel_sk;
    // A circular member has a single edge distance and one base reinforcement, so the arrangement
    // is fixed and the lower values are cleared; otherwise those of the previously loaded member
    // would stay on the page.
    p.bewehrungsanordnung = 1;
    p.achsabstand_unten = p.grundbewehrung_ur = 0.0;
  } else if (c.Any({105, 242, 56})) {
    p.achsabstand_oben = r.achsabstand_oben;
    p.achsabstand_links = r.achsabstand_links;
    p.achsabstand_unten = r.achsabstand_unten;
    p.achsabstand_rechts = r.achsabstand_rechts;
    p.grundbewehrung_or = r.grundbewehrung_or;
    p.grundbewehrung_ol = r.grundbewehrung_ol;
    p.grundbewehrung_ur = r.grundbewehrung_ur;
    p.grundbewehrung_ul = r.grundbewehrung_ul;
    p.plattenbreite_anfang = r.plattenbreite_anfang;
    p.plattenbreite_zuwachs = r.plattenbreite_zuwachs;
    // The record holds start and increment, the page start and end. A start of 1.0 with increment
    // 0.2 shows as end 1.2, and the store takes the difference again.
    p.plattenbreite_ende = r.plattenbreite_anfang + r.plattenbreite_zuwachs;
    p.plattenbreite_veraenderlich = r.plattenbreite_zuwachs != 0.0 ? 1 : 0;
    p.querbewehrung_verhaeltnis = r.querbewehrung_verhaeltnis;
    p.wendel_oder_querbewehrung = r.wendel_oder_querbewehrung;
    // Store writes the arrangement back here too.
    p.bewehrungsanordnung = r.bewehrungsanordnung;
  } else {
    p.achsabstand_oben = r.achsabstand_oben;
    p.achsabstand_unten = r.achsabstand_unten;
    p.grundbewehrung_or = r.grundbewehrung_or;
    p.grundbewehrung_ur = r.grundbewehrung_ur;
    p.bewehrungsanordnung = r.bewehrungsanordnung;
    // Clears the choice on the page only; the matching branch of Store_Geometrie does not write
    // this field, so the record keeps its own value.
    p.wendel_oder_querbewehrung = 0;
  }
  p.max_bewehrungsgrad = r.max_bewehrungsgrad;
  p.grundbewehrung_buegel = r.grundbewehrung_buegel;
}

// Each branch writes by group, so a mask with the axis bit alone changes the edge distances and
// leaves base reinforcement and plate widths untouched.
void Store_Geometrie(Stbemop& r, const Bemop_Seitenwerte& p, const Seiten_Kontext& c, int32_t m) {
  if (c.Any({33, 84})) return;
  const bool achsen = m & kAchsen, grund = m & kGrund, allgemein = m & kAllgemein;
  if (c.k == 4) {
    if (achsen) {
      r.achsabstand_oben = p.achsabstand_oben;
      // Values a circular member does not use are zeroed in the record, so leftovers from another
      // member kind cannot reach a later reader.
      r.achsabstand_links = r.achsabstand_unten = r.achsabstand_rechts = 0.0;
    }
    if (grund) {
      r.grundbewehrung_or = p.grundbewehrung_or;
      r.grundbewehrung_buegel = p.grundbewehrung_buegel;
      r.grundbewehrung_ol = r.grundbewehrung_ur = r.grundbewehrung_ul = 0.0;
    }
    if (allgemein) {
      r.wendel_dw = p.wendel_dw;
      r.wendel_dsw = p.wendel_dsw;
      r.wendel_sw = p.wendel_sw;
      r.wendel_sk = p.wendel_sk;
      r.wendel_oder_querbewehrung = p.wendel_oder_querbewehrung;
      r.bewehrungsanordnung = 1;
    }
  } else if (c.Any({105, 242, 56}) && c.k != 5) {
    if (achsen) {
      r.achsabstand_oben = p.achsabstand_oben;
      r.achsabstand_links = p.achsabstand_links;
      r.achsabstand_unten = p.achsabstand_unten;
      r.achsabstand_rechts = p.achsabstand_rechts;
    }
    if (grund) {
      r.grundbewehrung_or = p.grundbewehrung_or;
      r.grundbewehrung_ol = p.grundbewehrung_ol;
      r.grundbewehrung_ur = p.grundbewehrung_ur;
      r.grundbewehrung_ul = p.grundbewehrung_ul;
      r.grundbewehrung_buegel = p.grundbewehrung_buegel;
    }
    if (allgemein) {
      r.bewehrungsanordnung = p.bewehrungsanordnung;
      r.plattenbreite_anfang = p.plattenbreite_anfang;
      // With the switch off the increment becomes 0, whatever end width is still on the page. The
      // next load then shows the switch off and the end equal to the start.
      r.plattenbreite_zuwachs =
          p.plattenbreite_veraenderlich ? p.plattenbreite_ende - p.plattenbreite_anfang : 0.0;
      // The other applications of this branch load these two values but do not write them back.
      if (c.ap == 56) {
        r.wendel_oder_querbewehrung = p.wendel_oder_querbewehrung;
        r.querbewehrung_verhaeltnis = p.querbewehrung_verhaeltnis;
      }
    }
  } else {
    // Kind 5 ends up here even in applications 105, 242 and 56: only upper and lower values are
    // stored, and the left and right ones become 0.
    if (achsen) {
      r.achsabstand_oben = p.achsabstand_oben;
      r.achsabstand_unten = p.achsabstand_unten;
      r.achsabstand_links = r.achsabstand_rechts = 0.0;
    }
    if (grund) {
      r.grundbewehrung_or = p.grundbewehrung_or;
      r.grundbewehrung_ur = p.grundbewehrung_ur;
      r.grundbewehrung_buegel = p.grundbewehrung_buegel;
      r.grundbewehrung_ol = r.grundbewehrung_ul = 0.0;
    }
    if (allgemein) r.bewehrungsanordnung = p.bewehrungsanordnung;
  }
}

}  // namespace

int Load_Bemop_Seiten(Stbemop* record, int art) {
  if (!record) return 0;
  // Changes the caller's record before anything is read, so a load is not free of side effects on
  // its argument.
  Set_Stbemop_Normwerte(record);
  g_einstellungen.art = art;
  const Seiten_Kontext c = Kontext(art);
  const Stbemop& r = *record;
  Bemop_Seitenwerte& p = g_einstellungen.seiten;

  p.bemessen = r.bemessen;
  Load_Geometrie(r, p, c);

  // Copies the three code sets whatever the record's own mask says; that mask restricts storing
  // only.
  Copy_To_Page(r, p, kD88 | kDin | kEc2);
  // Record code 1 means all ranges and 2 means range 2, while the page numbers them the other way
  // round. Any other code switches the option off and preselects all ranges.
  switch (r.d88_volle_schubdeckung) {
    case 1: p.d88_volle_schubdeckung_ein = 1, p.d88_volle_schubdeckung_bereich = 2; break;
    case 2: p.d88_volle_schubdeckung_ein = 1, p.d88_volle_schubdeckung_bereich = 1; break;
    default: p.d88_volle_schubdeckung_ein = 0, p.d88_volle_schubdeckung_bereich = 2; break;
  }
  const int zwang = r.d88_mindestbewehrung_zwang;
  // Record code 3 stands for no restraint. The page then shows choice 2 with the switch off, so
  // switching it on starts from a valid choice.
  p.d88_mindestbewehrung_zwang_wahl = zwang < 3 ? zwang : 2;
  p.d88_mindestbewehrung_zwang_ein = zwang < 3 && c.r ? 1 : 0;
  p.d88_rissverfahren_wahl = r.d88_rissverfahren - 1;
  if (art == 4 || art == 5) p.d88_fertigteil_ortbeton = 0;

  // Must follow the plain copy, because these calls replace some copied codes by their page form;
  // a record crack method of 4, for instance, ends up as 1.
  Load_Satz_Din(r, p, c);
  Load_Satz_Ec2(r, p, c);

  p.materialdaten_betonguete = Get_Materialdaten_Betonguete(record, &p.materialdaten_rohdichte);
  // A negative grade means the material data give none; in the listed applications the data do not
  // count as present even if a grade is found.
  p.materialdaten_vorhanden = p.materialdaten_betonguete >= 0 && !c.Any({33, 80, 84}) ? 1 : 0;
  if (c.t == 4) {
    const int frei = Get_Betonliste_Frei_Index(4);
    // A grade beyond the free entry has no place in this list. It is set to the free entry and the
    // material data count as absent.
    if (p.materialdaten_betonguete > frei) {
      p.materialdaten_betonguete = frei;
      p.materialdaten_vorhanden = 0;
    }
  }
  return 0;
}

void Store_Bemop_Seiten(Stbemop* record, int art) {
  if (!record) return;
  const Seiten_Kontext c = Kontext(art);
  Stbemop& r = *record;
  Bemop_Seitenwerte& p = g_einstellungen.seiten;
  int32_t m = r.auswahlmaske;
  if (m == 0) {
    const int f = Get_Bemop_Optionsmaske();
    // Mask 0 means no selection: the general, axis and base groups are taken, plus the whole set
    // of each code offered. The numbers 960, 21035008 and 46006272 equal kD88, kDin and kEc2, so a
    // new group bit must be added here as well.
    m = 30 | (f & 2 ? 960 : 0) | (f & 4 ? 21035008 : 0) | (f & 16 ? 46006272 : 0);
  }
  if (m & kAllgemein) {
    r.bemessen = p.bemessen;
    r.max_bewehrungsgrad = p.max_bewehrungsgrad;
  }
  Store_Geometrie(r, p, c, m);

  // Taken after the geometry but before the plain copy, so that the following steps can still put
  // back a value that the copy has overwritten.
  const Stbemop alt = r;
  Copy_To_Record(p, r, m & (kD88 | kDin | kEc2));
  if (m & 0x80) {
    // Inverse of the switch in Load_Bemop_Seiten. A range other than 1 or 2 keeps the code the
    // record had before the copy.
    r.d88_volle_schubdeckung = !p.d88_volle_schubdeckung_ein              ? 0
                               : p.d88_volle_schubdeckung_bereich == 2 ? 1
                               : p.d88_volle_schubdeckung_bereich == 1 ? 2
                                                                       : alt.d88_volle_schubdeckung;
  }
  if (m & 0x100) {
    // Code 3 is written when the switch is off or when the application does not allow the
    // restraint option, whatever choice the page holds.
    r.d88_mindestbewehrung_zwang =
        c.r && p.d88_mindestbewehrung_zwang_ein ? p.d88_mindestbewehrung_zwang_wahl : 3;
    r.d88_rissverfahren = p.d88_rissverfahren_wahl + 1;
    if (art == 4 || art == 5) r.d88_ds_rissvert_2 = r.d88_ds_rissvert_3 = r.d88_ds_rissvert_4 = 0.0;
  }
  Store_Satz_Din(r, alt, p, c, m, kDinWerkstoffe, kDinSchub, kDinErmuedung, kDinRiss, kDinBrand, true);
  Store_Satz_Ec2(r, alt, p, c, m, kEc2Werkstoffe, kEc2Schub, kEc2Ermuedung, kEc2Riss, kEc2Brand, false);
  // Remembers the calculation switches as of this store; Transfer_Bemop_Norm reads them right
  // after its own store.
  p.din_kriechzahl_berechnen_gespeichert = p.din_kriechzahl_berechnen;
  p.din_schwinddehnung_berechnen_gespeichert = p.din_schwinddehnung_berechnen;
  p.ec2_kriechzahl_berechnen_gespeichert = p.ec2_kriechzahl_berechnen;
  p.ec2_schwinddehnung_berechnen_gespeichert = p.ec2_schwinddehnung_berechnen;

  // Adjusts the record only. The page keeps the edited values, so the two can differ until the
  // next load.
  Set_Stbemop_Normwerte(record);
}

int Bemop_Seiten_Art() { return g_einstellungen.art; }

// The four clipping callbacks write through the pointer without a null check. Values inside the
// range stay as they are, and so does NaN, since its comparisons are false.
void Clip_Negative_To_Zero(double* wert) {
  if (*wert < 0.0) *wert = 0.0;
}
void Clip_Positive_To_Zero(double* wert) {
  if (*wert > 0.0) *wert = 0.0;
}
void Clip_To_Unit_Range(double* wert) {
  if (*wert < 0.0) *wert = 0.0;
  if (*wert > 1.0) *wert = 1.0;
}
void Clip_To_Tenth_Or_One(double* wert) {
  if (*wert < 0.1) *wert = 0.1;
  if (*wert > 1.0) *wert = 1.0;
}

// Stores into a record of its own, so saving an option set leaves the member's record alone. A
// null data pointer means kind 3, and without a record nothing is written.
void Save_Stbem_Data(FILE* file, void* data) {
  Stbemop* r = New_Stbemop();
  if (!r) return;
  Store_Bemop_Seiten(r, data ? *static_cast<int*>(data) : 3);
  Write_Stbemop_Block(r, 0, file);
  Delete_Stbemop(r);
}

// The record read here is deleted after the load, as the working copy has taken its values. The
// load also changes the kind that Bemop_Seiten_Art returns.
void Load_Stbem_Data(FILE* file, void* data) {
  int key = 0;
  Stbemop* r = Read_Stbemop(&key, file);
  if (!r) return;
  Load_Bemop_Seiten(r, data ? *static_cast<int*>(data) : 3);
  Delete_Stbemop(r);
}

// Both callbacks read data as a pointer to int, so it must be null or point to an int that lives
// as long as the dialog.
int Register_Stbem_Data(void* data) {
  return Data_Set_Dialog("STBEM_DATA", "Bemessungsangaben für Stäbe", data, Load_Stbem_Data,
                         Save_Stbem_Data);
}

int Transfer_Bemop_Baustoffe(int von, int nach) {
  if (von == nach) return 1;
  // Checked after equality, so equal codes give 1 even outside this pair. The refusal comes before
  // anything is allocated.
  if (!((von == 1 && nach == 4) || (von == 4 && nach == 1))) return 0;
  // The values go through a record, as every transfer between the sets.
  auto* tmp = static_cast<Stbemop*>(Mem_Calloc(__FILE__, __LINE__, "null", 1, sizeof(Stbemop)));
  if (!tmp) return 0;
  Bemop_Seitenwerte& p = g_einstellungen.seiten;
// One list drives both directions; a material field added here is carried both ways but must exist
// in both page sets and as a din_ field of the record.
#define FELDER(F) \
  F(rohdichte) F(betonguete_materialdaten) F(betonguete) F(stahlguete_laengs) F(stahlguete_quer) F(fck) \
  F(eps_c2) F(eps_c2u) F(n) F(ecm) F(fctm) F(fyk) F(ftk) F(eps_su) F(es)
// The record's din_ fields serve as neutral slots for either source. From EC 2, fck goes from
// p.ec2_fck to tmp->din_fck and then to p.din_fck.
#define HIN(X, name) tmp->din_##name = p.X##_##name;
#define HER(Y, name) p.Y##_##name = tmp->din_##name;
#define VON_DIN(name) HIN(din, name)
#define VON_EC2(name) HIN(ec2, name)
#define NACH_DIN(name) HER(din, name)
#define NACH_EC2(name) HER(ec2, name)
  if (von == 1) {
    FELDER(VON_DIN)
    FELDER(NACH_EC2)
  } else {
    FELDER(VON_EC2)
    FELDER(NACH_DIN)
    // The EC 2 set has no alpha on the page; the adjustment after the next
    // store puts 0.85 back.
    p.din_alpha = 0.0;
  }
#undef FELDER
#undef HIN
#undef HER
#undef VON_DIN
#undef VON_EC2
#undef NACH_DIN
#undef NACH_EC2
  Mem_Free(__FILE__, __LINE__, "null", tmp);
  return 1;
}

int Transfer_Bemop_Norm(int von, int nach, int k) {
  // Comes before the comparison, so a pair of zeros returns 0 and not 1.
  if (von == 0 || nach == 0) return 0;
  if (von == nach) return 1;
  const int a0 = CurOb_Application_Number();
  const bool bruecke = a0 == 114 || a0 == 115;
  // This and the following locals repeat the rules of Kontext under other names, and the included
  // fragments are expanded in this scope. A rule changed in one place must be changed in the
  // other.
  const int a = a0 == 114 ? 104 : a0 == 115 ? 105 : a0 == 35 ? 33 : a0;
  const int stufe = Get_Bemop_Normstufe();
  const int t = bruecke ? 4 : a == 32 || a == 56 ? 2 : a == 94 ? 7 : 1;
  const bool gitter = stufe >= 2 && (a == 32 || (a == 220 && k == 3));
  const bool fuge = stufe >= 2 && !bruecke &&
                    (a == 32 || (a == 220 && k == 3) || ((a == 104 || a == 220) && (k == 1 || k == 2)));
  const bool zwang_erlaubt = !(stufe < 2 && a == 242);

  auto* tmp = static_cast<Stbemop*>(Mem_Calloc(__FILE__, __LINE__, "null", 1, sizeof(Stbemop)));
  if (!tmp) return 0;
  // The zeroed record has mask 0, so the store selects groups by the options mask: the plain
  // fields of the source set arrive only if its code is offered there.
  Store_Bemop_Seiten(tmp, k);
  Bemop_Seitenwerte& p = g_einstellungen.seiten;
  const int schwinden = von == 4 ? p.ec2_schwinddehnung_berechnen_gespeichert
                                 : p.din_schwinddehnung_berechnen_gespeichert;
  const int kriechen =
      von == 4 ? p.ec2_kriechzahl_berechnen_gespeichert : p.din_kriechzahl_berechnen_gespeichert;
  Stbemop& r = *tmp;
  // EC 2 values are first moved to the DIN fields, so both targets below read from one place.
  if (von == 4) {
#define T(name) r.din_##name = r.ec2_##name;
#include "btnfelka2/bemopseiten_transfer.inc"
#undef T
    // The two sets hold this length on different scales: 3.0 in the EC 2 set becomes 6.0 here, and
    // the way back halves it again.
    r.din_stuetzenlaenge_brand = 2.0 * r.ec2_stuetzenlaenge_brand;
  }
  // The target set's page variables from the DIN 1045-1 fields.
  if (nach == 4) {
#define T(name) p.ec2_##name = r.din_##name;
#include "btnfelka2/bemopseiten_transfer.inc"
#undef T
#define S(name) ec2_##name
#include "btnfelka2/bemopseiten_ziel.inc"
#undef S
    p.ec2_stuetzenlaenge_brand = 0.5 * r.din_stuetzenlaenge_brand;
  } else if (nach == 1) {
#define T(name) p.din_##name = r.din_##name;
#include "btnfelka2/bemopseiten_transfer.inc"
#undef T
#define S(name) din_##name
#include "btnfelka2/bemopseiten_ziel.inc"
#undef S
    p.din_stuetzenlaenge_brand = r.din_stuetzenlaenge_brand;
  }
  Mem_Free(__FILE__, __LINE__, "null", tmp);
  return 1;
}

int Align_Bemop_Seiten(int von, int nach) {
  Transfer_Bemop_Baustoffe(von, nach);
  // Uses the kind of the last load, so a load must come first for the member in question;
  // otherwise the initial kind 3 applies.
  return Transfer_Bemop_Norm(von, nach, g_einstellungen.art);
}
