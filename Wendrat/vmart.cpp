/*
 * Classifies materials and fasteners by their kind number through two constant tables, and
 * translates between a fastener kind and the group with sub-choices that selects it. Most yes/no
 * queries are a bit test on one table row, and a number outside the table gives 0. Get_VM_Art and
 * Get_VM_Gruppe are inverse to each other and rely on kGruppenArt and the gruppe column agreeing.
 * The only writable state is the text buffer behind Get_Zulassung_Text.
 */
#include "Wendrat/vmart.h"

#include <cstring>

#include "Wendrat/holzmodus.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace {

// --- Material kinds -13 to 19 -------------------------------------------------

enum : unsigned {
  kVH = 1u << 0,  // solid timber
  kBS = 1u << 1,  // glued laminated timber
  kHO = 1u << 2,  // timber
  kBL = 1u << 3,  // metal plate
  kHW = 1u << 4,  // wood-based product
  kPL = 1u << 5,  // board
  kST = 1u << 6,  // I-joist series
};

// Selects the answer of Get_Material_Gruppe: kFuenf gives 5 for every x, the timber and panel
// groups each have two results depending on x, and kVmartKeine gives -1.
enum Gruppenart { kVmartKeine, kFuenf, kHolzgruppe, kPlattengruppe };

// Flags and group are independent of each other. Plywood, for instance, is in the panel group but
// does not carry the board flag.
struct Materialart {
  unsigned flags;
  Gruppenart gruppe;
};

// The row index is kind + 13, so softwood 0 sits at index 13 and kind 19 at index 32. Kinds
// without properties still need their row, or all later kinds would shift.
constexpr int kErsteMaterialart = -13;
constexpr Materialart kMaterialarten[] = {
    {kHW | kST, kVmartKeine},          // -13 Steico Joist
    {kHW | kST, kVmartKeine},          // -12 Steico Wall
    {kHW, kFuenf},                // -11 Steico GLVL
    {kVH | kHO | kHW, kVmartKeine},    // -10 solid timber without a name
    {0, kVmartKeine},                  // -9
    {0, kVmartKeine},                  // -8
    {0, kVmartKeine},                  // -7
    {0, kVmartKeine},                  // -6
    {0, kVmartKeine},                  // -5
    {0, kVmartKeine},                  // -4
    {0, kVmartKeine},                  // -3
    {0, kVmartKeine},                  // -2
    {0, kVmartKeine},                  // -1
    {kVH | kHO, kHolzgruppe},     // 0 softwood
    {kVH | kHO, kHolzgruppe},     // 1 hardwood
    {kBS | kHO, kHolzgruppe},     // 2 glulam EN
    {kBS | kHO, kHolzgruppe},     // 3 glulam DIN
    {kHW | kPL, kPlattengruppe},  // 4 OSB
    {kHW | kPL, kPlattengruppe},  // 5 gypsum plasterboard
    {kHW, kPlattengruppe},        // 6 plywood
    {kHW | kPL, kFuenf},          // 7 particleboard
    {kHW | kPL, kFuenf},          // 8 fibreboard
    {kHW | kPL, kFuenf},          // 9 Fermacell
    {kHW, kFuenf},                // 10 Kerto-S
    {kHW, kFuenf},                // 11 Kerto-Q
    {kBL, kVmartKeine},                // 12 steel plate
    {0, kVmartKeine},                  // 13 veneer lumber
    {0, kVmartKeine},                  // 14 user-defined
    {0, kVmartKeine},                  // 15 none
    {kBL, kVmartKeine},                // 16 aluminium plate
    {kBS | kHO, kHolzgruppe},     // 17 Baubuche GL75
    {kHW, kFuenf},                // 18 Baubuche panel
    {kHW, kFuenf},                // 19 Steico LVL
};
// Taken from the array itself, so the range check follows when rows are appended.
constexpr int kMaterialartenAnzahl = sizeof(kMaterialarten) / sizeof(kMaterialarten[0]);

// Returns null for a kind outside the table; callers have to test it before reading the row.
const Materialart* Materialart_Von(int kind) {
  int i = kind - kErsteMaterialart;
  return i >= 0 && i < kMaterialartenAnzahl ? &kMaterialarten[i] : nullptr;
}

// Given several bits at once, one match is enough. The result is exactly 1 or 0.
int Material_Hat(int kind, unsigned flag) {
  const Materialart* m = Materialart_Von(kind);
  return m && (m->flags & flag) ? 1 : 0;
}

// --- Fastener kinds 0 to 46 -------------------------------------------------------

enum Familie : unsigned {
  kNagelF = 1u << 0,
  kKlammerF = 1u << 1,
  kSchraubeF = 1u << 2,     // plain screws 2 to 10
  kZulassungF = 1u << 3,    // approved screws with partial thread
  kVollgewindeF = 1u << 4,  // full-thread screws
  kSondernagelF = 1u << 5,
  kDuebelF = 1u << 6,  // ring and disc connectors
  kStabduebelF = 1u << 7,
  kBolzenF = 1u << 8,
};

// gruppe -1 marks kinds that no group selects; Get_VM_Art cannot produce them.
struct Vm_Art {
  unsigned familie;
  int gruppe;
  const char* bild;  // NULL: no picture
};

constexpr const char* kSchraubeBild = "Schraube.bmp";
constexpr const char* kSondernagelBild = "SonderNagel.bmp";
constexpr const char* kSpaxVollBild = "SPAX_Voll.bmp";

// The position of a row is the fastener kind, so rows must not be reordered. Group 4 covers nine
// screws and group 10 eighteen special nails in two separate blocks, 16 to 24 and 34 to 42; there
// the group alone does not identify the kind.
constexpr Vm_Art kVmArtTabelle[kVmArten] = {
    {kNagelF, 2, "Nagel.bmp"},                 // 0
    {kKlammerF, 3, nullptr},                   // 1
    {kSchraubeF, 4, kSchraubeBild},            // 2
    {kSchraubeF, 4, kSchraubeBild},            // 3
    {kSchraubeF, 4, kSchraubeBild},            // 4
    {kSchraubeF, 4, kSchraubeBild},            // 5
    {kSchraubeF, 4, kSchraubeBild},            // 6
    {kSchraubeF, 4, kSchraubeBild},            // 7
    {kSchraubeF, 4, kSchraubeBild},            // 8
    {kSchraubeF, 4, kSchraubeBild},            // 9
    {kSchraubeF, 4, kSchraubeBild},            // 10
    {kZulassungF, 5, "SPAX_Teil_Senk.bmp"},    // 11
    {kZulassungF, 6, "SPAX_Teil_Teller.bmp"},  // 12
    {kZulassungF, 7, kSpaxVollBild},           // 13
    {kVollgewindeF, 8, kSpaxVollBild},         // 14
    {kVollgewindeF, 9, kSpaxVollBild},         // 15
    {kSondernagelF, 10, kSondernagelBild},     // 16
    {kSondernagelF, 10, kSondernagelBild},     // 17
    {kSondernagelF, 10, kSondernagelBild},     // 18
    {kSondernagelF, 10, kSondernagelBild},     // 19
    {kSondernagelF, 10, kSondernagelBild},     // 20
    {kSondernagelF, 10, kSondernagelBild},     // 21
    {kSondernagelF, 10, kSondernagelBild},     // 22
    {kSondernagelF, 10, kSondernagelBild},     // 23
    {kSondernagelF, 10, kSondernagelBild},     // 24
    {kDuebelF, 11, "Ringduebel_A1.bmp"},       // 25
    {kDuebelF, 12, "Scheibenduebel_C1.bmp"},   // 26
    {kDuebelF, 13, "Scheibenduebel_C5.bmp"},   // 27
    {kDuebelF, 14, "Scheibenduebel_C10.bmp"},  // 28
    {kStabduebelF, 15, "Stabduebel_G10.bmp"},  // 29
    {kBolzenF, 16, "Bolzen.bmp"},              // 30
    {kDuebelF, 17, "Scheibenduebel_B1.bmp"},   // 31
    {kDuebelF, 18, "Scheibenduebel_C2.bmp"},   // 32
    {kDuebelF, 19, "Scheibenduebel_C11.bmp"},  // 33
    {kSondernagelF, 10, kSondernagelBild},     // 34
    {kSondernagelF, 10, kSondernagelBild},     // 35
    {kSondernagelF, 10, kSondernagelBild},     // 36
    {kSondernagelF, 10, kSondernagelBild},     // 37
    {kSondernagelF, 10, kSondernagelBild},     // 38
    {kSondernagelF, 10, kSondernagelBild},     // 39
    {kSondernagelF, 10, kSondernagelBild},     // 40
    {kSondernagelF, 10, kSondernagelBild},     // 41
    {kSondernagelF, 10, kSondernagelBild},     // 42
    {kVollgewindeF, -1, nullptr},              // 43 full thread from the record
    {kZulassungF, -1, nullptr},                // 44 screw from the record
    {kSondernagelF, -1, kSondernagelBild},     // 45
    {kSondernagelF, -1, kSondernagelBild},     // 46
};

const Vm_Art* Vm_Art_Von(int kind) {
  return kind >= 0 && kind < kVmArten ? &kVmArtTabelle[kind] : nullptr;
}

// familien may combine several families; each row belongs to one, so this asks whether it is among
// them. Unknown kinds give 0.
int Vm_Ist(int kind, unsigned familien) {
  const Vm_Art* a = Vm_Art_Von(kind);
  return a && (a->familie & familien) ? 1 : 0;
}

constexpr unsigned kNaegel = kNagelF | kSondernagelF;
constexpr unsigned kSchrauben = kSchraubeF | kZulassungF | kVollgewindeF;

// Groups 0 to 19 whose kind needs no sub-choice (0 for the two that do).
constexpr int kGruppenArt[20] = {-2, -1, 0,  1,  0,  11, 12, 13, 14, 15,
                                 0,  25, 26, 27, 28, 29, 30, 31, 32, 33};

// One byte longer than the 14 characters copied into it. The last byte is never written and keeps
// its static zero, which ends even a text that fills the buffer.
char g_zulassung[15];

}  // namespace

int Is_Vollholz_Material(int kind) { return Material_Hat(kind, kVH); }
int Is_Brettschicht_Material(int kind) { return Material_Hat(kind, kBS); }
int Is_Holz_Material(int kind) { return Material_Hat(kind, kHO); }
int Is_Blech_Material(int kind) { return Material_Hat(kind, kBL); }
int Is_Holzwerkstoff_Material(int kind) { return Material_Hat(kind, kHW); }
// Gives 0 for plywood 6 and for the Kerto and LVL kinds, which count as wood-based products only.
int Is_Plattenwerkstoff_Material(int kind) { return Material_Hat(kind, kPL); }
int Is_Stegtraeger_Material(int kind) { return Material_Hat(kind, kST); }

int Get_Material_Gruppe(int kind, double x) {
  const Materialart* m = Materialart_Von(kind);
  // The limits are excluded: softwood gives 6 for x = 0 but 7 for x = 1 or x = -1. NaN counts as
  // outside.
  const bool innen = -1 < x && x < 1;
  switch (m ? m->gruppe : kVmartKeine) {
    case kFuenf:
      return 5;
    case kHolzgruppe:
      return innen ? 6 : 7;
    case kPlattengruppe:
      return innen ? 2 : 3;
    case kVmartKeine:
      break;
  }
  return -1;
}

int Is_Schraube(int kind) { return Vm_Ist(kind, kSchraubeF); }
int Is_Zulassungsschraube(int kind) { return Vm_Ist(kind, kZulassungF); }
int Is_Vollgewindeschraube(int kind) { return Vm_Ist(kind, kVollgewindeF); }
int Is_Sondernagel(int kind) { return Vm_Ist(kind, kSondernagelF); }
// Includes the special nails, so kind 16 answers 1 here and in Is_Sondernagel.
int Is_Nagel(int kind) { return Vm_Ist(kind, kNaegel); }
int Is_Nagel_Oder_Schraube(int kind) { return Vm_Ist(kind, kNaegel | kSchrauben); }
int Is_Nagelartig(int kind) { return Vm_Ist(kind, kNaegel | kSchrauben | kKlammerF); }
int Is_Nagelartig_2(int kind) { return Is_Nagelartig(kind); }
int Is_Duebel_Besonderer_Bauart(int kind) { return Vm_Ist(kind, kDuebelF); }
// Defined by exclusion, so the kind must be checked first: Vm_Ist gives 0 for an unknown kind, and
// its negation alone would report 1. Dowels 29 and bolts 30 are excluded despite their shape. At
// present the set equals Is_Nagelartig, but a new family would be included here and not there.
int Is_Stiftfoermig(int kind) {
  return Vm_Art_Von(kind) && !Vm_Ist(kind, kDuebelF | kStabduebelF | kBolzenF) ? 1 : 0;
}

// Kinds 13 to 15 are fixed; the two screws from the record depend on one argument each, 43 on
// gewinde_a and 44 on gewinde_b. The other argument is ignored.
int Has_Gewinde_Unter_Kopf(int kind, int gewinde_a, int gewinde_b) {
  switch (kind) {
    case 13:
    case 14:
    case 15:
      return 1;
    case 43:
      return gewinde_a >= 1 && gewinde_a <= 3;
    case 44:
      return gewinde_b == 1 || gewinde_b == 2;
    default:
      return 0;
  }
}

int Has_Senkkopf(int kind, int kopf) {
  switch (kind) {
    case 11:
    case 13:
    case 15:
      return 1;
    case 43:
      // The cast turns negative values into large ones, so a single comparison accepts exactly 0
      // to 3.
      return static_cast<unsigned>(kopf) < 4u;
    case 44:
      return kopf == 2 || kopf == 4;
    default:
      return 0;
  }
}

double Get_Mindest_Einschraubwinkel(int kind, double d) {
  // The margin of 0.001 keeps a nominal 6 that is slightly off through rounding at 0; 6.5 gives
  // 30. Nails, staples and dowels give 0 at every diameter.
  return Vm_Ist(kind, kSchrauben) && d > 6.001 ? 30.0 : 0.0;
}

// index is used unchecked, so it must lie within the caller's list. -1 reports a missing list or
// an invalid choice, but it is also the regular kind of group 1.
Fastener_Kind Get_VM_Art(int index, int a, int b, const int* gruppen) {
  if (!gruppen) return -1;
  const int g = gruppen[index];
  const bool ab_0_2 = a >= 0 && a <= 2 && b >= 0 && b <= 2;
  // Nine screws in a 3 by 3 grid with b running fastest: a = 1, b = 2 gives 2 + 3 + 2 = 7.
  if (g == 4) return ab_0_2 ? 2 + 3 * a + b : -1;
  if (g == 10) {
    if (ab_0_2) return 16 + 3 * a + b;
    // Second block of special nails, where a starts at 1 and b at 3: a = 2, b = 4 gives 34 + 3 + 1
    // = 38. a = 0 with b = 3 fits neither block and gives -1.
    if (a >= 1 && a <= 3 && b >= 3 && b <= 5) return 34 + 3 * (a - 1) + (b - 3);
    return -1;
  }
  // Groups 4 and 10 have returned above, so their placeholder 0 in the table is never taken for
  // the nail, kind 0.
  return g >= 0 && g < 20 ? kGruppenArt[g] : -1;
}

// Kinds -2 and -1 have no table row and are answered first. Kinds 43 to 46 exist but belong to no
// group, so they give -1 just as unknown numbers do.
int Get_VM_Gruppe(Fastener_Kind kind, int* a, int* b) {
  if (kind == -2) return 0;
  if (kind == -1) return 1;
  const Vm_Art* art = Vm_Art_Von(kind);
  if (!art) return -1;
  int sub_a = -1, sub_b = -1;
  if (kind >= 2 && kind <= 10) {
    sub_a = (kind - 2) / 3;
    sub_b = (kind - 2) % 3;
  } else if (kind >= 16 && kind <= 24) {
    sub_a = (kind - 16) / 3;
    sub_b = (kind - 16) % 3;
  } else if (kind >= 34 && kind <= 42) {
    // Undoes the second block of Get_VM_Art: 38 gives a = 4 / 3 + 1 = 2 and b = 4 % 3 + 3 = 4.
    sub_a = (kind - 34) / 3 + 1;
    sub_b = (kind - 34) % 3 + 3;
  }
  // For a kind without sub-choices a and b keep the caller's values. Either pointer may be null.
  if (sub_a >= 0) {
    if (a) *a = sub_a;
    if (b) *b = sub_b;
  }
  return art->gruppe;
}

// Swaps a connector for its one-sided counterpart. Kind 27 has none and comes back unchanged, as
// does a kind that is already one-sided. Get_Zweiseitiger_Duebel holds the same three pairs in
// reverse, so a new pair belongs in both.
Fastener_Kind Get_Einseitiger_Duebel(Fastener_Kind kind) {
  switch (kind) {
    case 25:
      return 31;
    case 26:
      return 32;
    case 28:
      return 33;
    default:
      return kind;
  }
}

Fastener_Kind Get_Zweiseitiger_Duebel(Fastener_Kind kind) {
  switch (kind) {
    case 31:
      return 25;
    case 32:
      return 26;
    case 33:
      return 28;
    default:
      return kind;
  }
}

// The result points to one shared buffer that the next call overwrites, so copy it to keep it.
// Texts begin with a comma and a space and can be appended directly; kinds without a text give an
// empty string, never null. The mode is read on each call, so the answer changes with it.
const char* Get_Zulassung_Text(Fastener_Kind kind) {
  const bool ec5 = Holz_EC5_Modus();
  const char* text = "";
  switch (kind) {
    case 11:
    case 12:
      text = ", ABZ-9.1-449";
      break;
    case 13:
      text = ec5 ? ", ETA-12/0114" : ", ABZ-9.1-519";
      break;
    case 14:
    case 15:
      text = ec5 ? ", ETA-11/0190" : ", Z-9.1-614";
      break;
    case 45:
    case 46:
      text = ec5 ? ", ETA-04/0013" : "";
      break;
    default:
      break;
  }
  // strncpy fills the rest with zeros, so nothing of a longer earlier text remains. The present
  // texts have 13 characters; anything beyond 14 would be cut.
  std::strncpy(g_zulassung, text, sizeof(g_zulassung) - 1);
  return g_zulassung;
}

// Returns 0 and draws nothing for an unknown kind, a kind without a picture (1, 43, 44) or an area
// without a record. Otherwise the bitmap gets a fixed frame of 153 by 100 with x, y as its first
// corner.
int Add_VM_Bild(Fastener_Kind kind, int area, int x, int y, int value) {
  const Vm_Art* art = Vm_Art_Von(kind);
  if (!art || !art->bild || !View_Area_Record(area)) return 0;
  View_Area_Add_Bitmap(area, art->bild, x, y, x + 153, y + 100, value);
  return 1;
}
