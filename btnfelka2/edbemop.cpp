/*
 * Builds the coloured choice lists for concrete, reinforcement and shear steel grades and
 * translates list positions into texts, strengths and stiffness values. A variant number decides
 * which groups of grades a list holds, so a position has a meaning only together with its variant.
 * Builders assemble a temporary list and copy it into one global buffer per material, which the
 * text functions reuse while the variant fits. The position of the special entry is cached per
 * variant. Another group of functions finds the governing code family from the verifications
 * defined and picks variant and material values from it.
 */
#include "btnfelka2/edbemop.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "itools/ombu.h"
#include "material/stbwerte.h"
#include "nachweise/xnchw.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukenv.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "stbem/gradmap.h"

namespace {

// The enumerators index the colour table, and kFarben, being last, gives its size; a new colour
// goes before it.
enum Farbe { kAlt, kAktuell, kLeicht, kTrenner, kSonder, kOesterreich, kFarben };

const char* const kLeer = " ???";
const char* const kTrennerText = " ------------";
const char* const kFrei = " frei";
const char* const kWieLaengs = "wie Längsbew.";
const char* const kGitter = "Gitterträger ";

const char* const kAltBeton[] = {" B15", " B25", " B35", " B45", " B55"};
const char* const kNormBeton[] = {" C12/15", " C16/20", " C20/25", " C25/30", " C30/37",
                                  " C35/45", " C40/50", " C45/55", " C50/60", " C55/67",
                                  " C60/75", " C70/85", " C80/95", " C90/105", " C100/115"};
const char* const kLeichtBeton[] = {" LC12/13", " LC16/18", " LC20/22", " LC25/28",
                                    " LC30/33", " LC35/38", " LC40/44", " LC45/50",
                                    " LC50/55", " LC55/60", " LC60/66"};
const char* const kOeBeton[] = {" Ö-B15", " Ö-B20", " Ö-B25",    " Ö-B30", " Ö-C30/37",
                                " Ö-B40", " Ö-C35/45", " Ö-B50", " Ö-C45/55", " Ö-B60"};

// One list under construction: its entries and special position.
struct Liste {
  std::vector<Guete_Listeneintrag> eintraege;
  int sonder = -1;
  // Entries take their colour at the moment they are added, so later changes of the colour table
  // do not reach a list already built.
  void Add(int farbe, const char* text);
  void Add_All(int farbe, const char* const* texte, int n) {
    for (int k = 0; k < n; ++k) Add(farbe, texte[k]);
  }
  void Trenner() { Add(kTrenner, kTrennerText); }
  void Sonder(const char* text) {
    // The size before adding is the index the special entry is about to get. Lists that never call
    // this keep -1.
    sonder = static_cast<int>(eintraege.size());
    Add(kSonder, text);
  }
};

// Result buffer of one material, with the key of the list it holds. Steel buffers use fewer slots
// of the same array, so kStahlListeSlots must not exceed kBetonListeSlots.
struct Puffer {
  explicit Puffer(int n) : slot_count(n) {}
  Guete_Listeneintrag slots[kBetonListeSlots];
  int slot_count;
  int sonder = -1;
  int gebaut = -1;   // variant built last
  int gebaut_gitter = -1;
  int cache[11] = {};
  bool cache_bereit = false;
  char text[24] = {};
};

struct Edbemop_State {
  int farben[kFarben] = {};
  Puffer beton{kBetonListeSlots};
  Puffer stahl{kStahlListeSlots};
  Puffer schub{kStahlListeSlots};
  bool warnung_gezeigt = false;
  void Reset() { *this = Edbemop_State{}; }
} g_edbemop;

// Registers the reset during static initialisation. It clears lists, caches, colours and the
// warning flag together, so the colours need Init_Bemop_Farben again afterwards.
const int kEdbemopRegistered = Register_State_Reset([] { g_edbemop.Reset(); });

void Liste::Add(int farbe, const char* text) { eintraege.push_back({g_edbemop.farben[farbe], text}); }

// Expands to two arguments, the array and its length; it works for true arrays only, not for
// pointers.
#define ALL(a) a, static_cast<int>(sizeof(a) / sizeof(a[0]))

// The order of the groups fixes the stored positions. In variants 1 and 2 the B grades take 0 to
// 4, C grades 6 to 20, LC grades 22 to 32 and the free entry 34, with separators at 5, 21 and 33.
// Skip_Betonliste_Trenner and Get_Betonkennwerte_Aus_Liste contain these numbers literally and
// must follow any change.
Liste Beton_Liste(int variant) {
  Liste l;
  auto alt = [&] { l.Add_All(kAlt, ALL(kAltBeton)); };
  auto norm = [&] { l.Add_All(kAktuell, ALL(kNormBeton)); };
  auto leicht = [&] { l.Add_All(kLeicht, ALL(kLeichtBeton)); };
  auto oe = [&] { l.Add_All(kOesterreich, ALL(kOeBeton)); };
  switch (variant) {
    case 0: alt(); break;
    case 1:
    case 2: alt(), l.Trenner(), norm(), l.Trenner(), leicht(), l.Trenner(), l.Sonder(kFrei); break;
    case 3: norm(), l.Trenner(), oe(), l.Trenner(), l.Sonder(kFrei); break;
    case 5: norm(); break;
    case 6: norm(), l.Trenner(), l.Sonder(kFrei); break;
    case 7: alt(), l.Trenner(), norm(), l.Trenner(), leicht(); break;
    case 10:
      alt(), l.Trenner(), norm(), l.Trenner(), leicht(), l.Trenner(), oe(), l.Trenner();
      l.Sonder(kFrei);
      break;
    default: alt(), l.Trenner(), norm(), l.Trenner(), l.Sonder(kFrei); break;
  }
  return l;
}

// The steel list (schub false) or the shear steel list (schub true).
Liste Stahl_Liste(int variant, bool gitter, bool schub) {
  const bool oe = Use_Oenorm_Gueten() != 0;
  Liste l;
  auto bst = [&](bool mit_500) {
    l.Add(kAlt, " BSt 220/340 ");
    l.Add(kAlt, " BSt 420     ");
    if (mit_500) l.Add(kAlt, " BSt 500     ");
  };
  auto b500 = [&] { l.Add(kAktuell, " B500        "); };
  auto b500ab = [&] {
    l.Add(kAktuell, " B500A       ");
    l.Add(kAktuell, " B500B       ");
  };
  auto oe_bst = [&] {
    l.Add(kOesterreich, " Ö-BSt 550   ");
    l.Add(kOesterreich, " Ö-BSt 600    ");
  };
  auto b550_600 = [&] {
    l.Trenner();
    l.Add(kOesterreich, " B550        ");
    l.Add(kOesterreich, " B600         ");
  };
  auto b550_600ab = [&] {
    l.Trenner();
    l.Add(kOesterreich, " B550A       ");
    l.Add(kOesterreich, " B550B        ");
    l.Add(kOesterreich, " B600A       ");
    l.Add(kOesterreich, " B600B        ");
  };
  // The special entry comes before the lattice girder, so the girder option leaves its position
  // unchanged.
  auto ende = [&](bool gitter_erlaubt) {
    l.Trenner();
    l.Sonder(schub ? kWieLaengs : kFrei);
    if (gitter && gitter_erlaubt) {
      l.Trenner();
      l.Add(kLeicht, kGitter);
    }
  };
  // Variant 0 ends here for both lists: three old grades, no special entry and no girder.
  if (variant == 0) {
    bst(true);
    return l;
  }
  if (!schub) {
    switch (variant) {
      case 1: bst(false), b500(); if (oe) b550_600(); ende(true); break;
      case 2: bst(true), l.Trenner(), b500ab(); if (oe) b550_600ab(); ende(true); break;
      case 3: b500(), l.Trenner(), oe_bst(), ende(false); break;
      case 5: b500(); break;
      case 6: b500(), ende(true); break;
      case 7: bst(false), b500(); break;
      case 10:
        bst(true), l.Trenner(), b500ab(), l.Trenner(), oe_bst();
        if (oe) b550_600ab();
        ende(true);
        break;
      default: bst(false), b500(), ende(true); break;
    }
    return l;
  }
  // Unlike the longitudinal lists, shear variants 5 and 7 also receive a special entry, because
  // the shared ending below runs for them too. Only variant 3 refuses the girder.
  switch (variant) {
    case 2: bst(true), l.Trenner(), b500ab(); if (oe) b550_600ab(); break;
    case 3: b500(), l.Trenner(), oe_bst(); break;
    case 5:
    case 6: b500(); if (oe) b550_600(); break;
    case 10:
      bst(true), l.Trenner(), b500ab(), l.Trenner(), oe_bst();
      if (oe) b550_600ab();
      break;
    default: bst(false), b500(); if (oe) b550_600(); break;
  }
  ende(variant != 3);
  return l;
}

// Writes the list into the buffer: entries, then " ???" up to its end.
const Guete_Listeneintrag* Fill(Puffer* p, const Liste& l, int variant, int* count) {
  (void)kEdbemopRegistered;
  const int n = static_cast<int>(l.eintraege.size());
  // The rest is overwritten as well, so a short list leaves no entries of a longer one behind.
  for (int k = 0; k < p->slot_count; ++k)
    p->slots[k] = k < n ? l.eintraege[k] : Guete_Listeneintrag{0, kLeer};
  p->sonder = l.sonder;
  p->gebaut = variant;
  if (count) *count = n;
  return p->slots;
}

// Special position of a variant through the cache.
template <typename Build>
int Cached(Puffer* p, int variant, Build build) {
  // The cache has 11 places for variants 0 to 10; other numbers have no cached position and answer
  // -1.
  if (variant < 0 || variant > 10) return -1;
  if (!p->cache_bereit) {
    for (int& c : p->cache) c = -1;
    p->cache_bereit = true;
  }
  if (p->cache[variant] >= 0) return p->cache[variant];
  // The build also replaces the contents of the shared buffer, so a pointer obtained earlier from
  // a builder then shows this variant.
  build();
  // Variants without a special entry, such as concrete 0, 5 and 7, store -1 again and are
  // therefore rebuilt on every query.
  p->cache[variant] = p->sonder;
  p->sonder = -1;
  return p->cache[variant];
}

const char* Text(Puffer* p, int position) {
  if (position < 0) return "";
  const char* t = position < p->slot_count ? p->slots[position].text : kLeer;
  std::snprintf(p->text, sizeof p->text, "  %s", t);
  return p->text;
}

// Variant of the concrete list for the verifications' code family.
int Variante_Nachweise() {
  switch (Get_Nachweisnorm(0)) {
    case 0: return 0;
    case 1:
    case 4: return 1;
    case 2:
    case 21: return 4;
    // No verification decides, so the application does: 114 and 115 get list 4, 94 gets list 7
    // without a free entry, the rest list 1.
    default: {
      const int a = CurOb_Application_Number();
      if (a == 114 || a == 115) return 4;
      return a == 94 ? 7 : 1;
    }
  }
}

// Adds up the verifications of several kinds; a sum above zero means that the family is in use.
int Summe(std::initializer_list<int> arten) {
  int s = 0;
  for (int a : arten) s += Count_Nachweise_Of_Kind(a);
  return s;
}

}  // namespace

// Must run before a list is built, since entries copy their colour; until then the colour numbers
// are 0.
void Init_Bemop_Farben() {
  g_edbemop.farben[kAlt] = Nearest_RGB_Color(0, 164, 0);
  g_edbemop.farben[kAktuell] = Nearest_RGB_Color(0, 0, 0);
  g_edbemop.farben[kLeicht] = Nearest_RGB_Color(155, 126, 66);
  g_edbemop.farben[kTrenner] = Nearest_RGB_Color(234, 0, 0);
  g_edbemop.farben[kSonder] = Nearest_RGB_Color(0, 0, 255);
  g_edbemop.farben[kOesterreich] = Nearest_RGB_Color(230, 110, 0);
}

// The returned array is the shared buffer and stays valid only until the next concrete list is
// built. The count covers the entries, not the filler behind them.
const Guete_Listeneintrag* Build_Betonguete_Liste(int variant, int* count) {
  return Fill(&g_edbemop.beton, Beton_Liste(variant), variant, count);
}

const Guete_Listeneintrag* Build_Stahlguete_Liste(int variant, int* count, int gitter) {
  g_edbemop.stahl.gebaut_gitter = gitter;
  return Fill(&g_edbemop.stahl, Stahl_Liste(variant, gitter != 0, false), variant, count);
}

const Guete_Listeneintrag* Build_Schubstahl_Liste(int variant, int* count, int gitter) {
  g_edbemop.schub.gebaut_gitter = gitter;
  return Fill(&g_edbemop.schub, Stahl_Liste(variant, gitter != 0, true), variant, count);
}

int Get_Betonliste_Frei_Index(int variant) {
  return Cached(&g_edbemop.beton, variant, [&] { Build_Betonguete_Liste(variant, nullptr); });
}

int Get_Stahlliste_Frei_Index(int variant, int gitter) {
  // The variant alone is the cache key; the girder flag is not needed there because its entry
  // follows the free one.
  return Cached(&g_edbemop.stahl, variant, [&] { Build_Stahlguete_Liste(variant, nullptr, gitter); });
}

int Get_Schubstahlliste_Laengs_Index(int variant, int gitter) {
  return Cached(&g_edbemop.schub, variant, [&] { Build_Schubstahl_Liste(variant, nullptr, gitter); });
}

const char* Get_Betonguete_Text(int position, int variant) {
  if (g_edbemop.beton.gebaut != variant) Build_Betonguete_Liste(variant, nullptr);
  return Text(&g_edbemop.beton, position);
}

const char* Get_Stahlguete_Text(int position, int variant, int gitter) {
  // The girder flag is compared too, as it changes the entries at the end of the list.
  if (g_edbemop.stahl.gebaut != variant || g_edbemop.stahl.gebaut_gitter != gitter)
    Build_Stahlguete_Liste(variant, nullptr, gitter);
  return Text(&g_edbemop.stahl, position);
}

const char* Get_Schubstahl_Text(int position, int variant, int gitter) {
  if (g_edbemop.schub.gebaut != variant || g_edbemop.schub.gebaut_gitter != gitter)
    Build_Schubstahl_Liste(variant, nullptr, gitter);
  return Text(&g_edbemop.schub, position);
}

// Moves a separator position to the grade before it: in variant 4, position 21 becomes 20, which
// is C100/115. Other positions pass unchanged. The numbers mirror the order in Beton_Liste.
int Skip_Betonliste_Trenner(int p, int variant) {
  switch (variant) {
    case 1:
    case 2: return p == 5 || p == 21 || p == 33 ? p - 1 : p;
    case 4:
    case 7: return p == 5 || p == 21 ? p - 1 : p;
    case 6: return p == 15 ? 14 : p;
    case 10: return p == 5 || p == 21 || p == 33 || p == 44 ? p - 1 : p;
    default: return p;
  }
}

int Skip_Stahlliste_Trenner(int p, int variant) {
  // The additional Austrian grades push the later separators back. In variant 1 the second one
  // moves from 5 to 8 and a new one appears at 6.
  const bool oe = Use_Oenorm_Gueten() != 0;
  auto one_of = [&](std::initializer_list<int> seps) {
    for (int s : seps)
      if (p == s) return p - 1;
    return p;
  };
  switch (variant) {
    case 1: return oe ? one_of({3, 6, 8}) : one_of({3, 5});
    case 2: return oe ? one_of({3, 6, 11, 13}) : one_of({3, 6, 8});
    case 4: return one_of({3, 5});
    case 6: return one_of({1});
    case 10: return oe ? one_of({3, 6, 9, 14, 16}) : one_of({3, 6, 9, 11});
    default: return p;
  }
}

void Get_Betonkennwerte_Aus_Liste(int norm, int p, double rohdichte, int* art, double* ecm,
                                  double* querdehnzahl, double* faktor) {
  // -1 stands for no grade and holds until a branch below finds one. The numeric outputs are left
  // alone on the early returns, so callers need start values of their own.
  if (art) *art = -1;
  int variant = -1;
  if (norm < 0 || norm == 1 || norm == 4)
    variant = 1;
  else if (norm == 0)
    variant = 0;
  else if (norm == 2 || norm == 21)
    variant = 4;
  if (variant == 0) {
    if (p > 3) p = 1;
  } else if (variant > 0) {
    const int f = Get_Betonliste_Frei_Index(variant);
    // Position f - 1 is the separator in front of the free entry. In list 4, f is 22: position 21
    // keeps -1, 22 reports kind 2 without values, and anything beyond keeps -1.
    if (p < 0 || (f >= 0 && p >= f - 1)) {
      if (p == f && art) *art = 2;
      return;
    }
  }
  if (p < 0) {
    if (p == -1 && art) *art = 2;
    return;
  }
  // Beyond the list there is no grade.
  if (p >= kBetonListeSlots) return;
  // Outputs are optional; a null pointer is skipped.
  auto set = [&](int a, double e, double q, double f) {
    if (art) *art = a;
    if (ecm) *ecm = e;
    if (querdehnzahl) *querdehnzahl = q;
    if (faktor) *faktor = f;
  };
  if (p <= 4) {
    set(0, Calc_Ecm(0, p, Get_fck(0, p), 2200.0, nullptr), 0.2, 1.0);
  } else if (p >= 6 && p <= 20) {
    // The separator at 5 has no table row, so rows lag one behind: C20/25 at position 8 is row 7.
    const int row = p - 1;
    set(0, Calc_Ecm(norm, row, Get_fck(1, row), 2200.0, nullptr), 0.2, 1.0);
  } else if (p == 5 || p == 21) {
    // A separator yields the Poisson ratio only; the kind stays -1 and no modulus is written.
    if (querdehnzahl) *querdehnzahl = 0.2;
  } else {
    const int row = p - 17;
    set(1, Calc_Ecm(norm, row, Get_fck(1, row), rohdichte, nullptr), 0.2, 0.8);
  }
}

// The strength is returned with its sign reversed, and so is the fallback. A row outside 0 to 29
// takes the value given by the caller.
double Get_Betonguete_fck(int position, double wert, int variant) {
  const int row = Map_Betonguete_Index(position, variant, nullptr);
  return row >= 0 && row <= 29 ? -Get_fck(1, row) : -wert;
}

// Same pattern for steel with rows 0 to 12, but without the change of sign.
double Get_Stahlguete_fyk(int position, double wert, int variant) {
  const int row = Map_Stahlguete_Index(position, variant);
  return row >= 0 && row <= 12 ? Get_fyk(row) : wert;
}

int Get_Nachweisnorm(int warnen) {
  // Families in the order of precedence: EC 2, EC 2-2, DIN 1045-1,
  // DIN-Fb 102, DIN 1045.
  const int ergebnis[5] = {4, 21, 1, 2, 0};
  // Design kinds have priority over the crack, stress and similar kinds of the second set. One
  // kind 1 beside two of kind 42 therefore gives DIN 1045 and no warning, since the EC 2 kinds are
  // not looked at.
  const int bemessung[5] = {Summe({41, 47, 49, 81, 82}), Summe({91, 97, 99}),
                            Summe({31, 37, 39, 71, 72}), Summe({61, 67, 69}), Summe({1, 7, 9})};
  const int* summen = bemessung;
  int andere[5];
  bool leer = true;
  for (int s : bemessung) leer = leer && s <= 0;
  if (leer) {
    const int zweite[5] = {Summe({42, 43, 44, 48}), Summe({92, 93, 94, 98}),
                           Summe({32, 33, 34, 35, 38}), Summe({62, 63, 64, 68}), Summe({2, 3, 8})};
    // Copied because the local array ends with this block while summen is still read below.
    std::memcpy(andere, zweite, sizeof andere);
    summen = andere;
  }
  int result = -1, familien = 0;
  for (int k = 0; k < 5; ++k) {
    if (summen[k] <= 0) continue;
    // The first family in use wins, but counting goes on to detect a mixture. Kinds 31 and 41
    // together return 4 with two families.
    if (result < 0) result = ergebnis[k];
    ++familien;
  }
  // Shown once until the next state reset, and only to callers that ask for warnings.
  if (warnen && familien > 1 && !g_edbemop.warnung_gezeigt) {
    g_edbemop.warnung_gezeigt = true;
    Init_Message();
    Set_Message_Title("Stahlbetonbauteile *** E-Modul");
    Fill_Message("Sie haben Nachweise nach mehreren Normen definiert.");
    Fill_Message("Es kann bei der Schnittgrößenermittlung der Stahlbeton-");
    Fill_Message("bauteile jedoch nur ein einheitlicher E-Modul");
    Fill_Message("je Flächen- bzw. Stabposition verwendet werden.");
    Fill_Message("Den Zahlenwert kontrollieren Sie bitte im");
    Fill_Message("Protokoll der Rechenkennwerte (Druckliste).");
    Draw_Message();
  }
  return result;
}

void Fill_Betonguete_Stringlist(int stringlist, int variant) {
  // Variant 1 is a request for the list that suits the verifications; other variants are taken
  // literally.
  if (variant == 1) variant = Variante_Nachweise();
  Init_Bemop_Farben();
  int n = 0;
  const Guete_Listeneintrag* l = Build_Betonguete_Liste(variant, &n);
  Truncate_Stringlist_of_PS(stringlist, 0, 20);
  for (int k = 0; k < n; ++k) Fill_Stringlist_of_PS(stringlist, l[k].colour, l[k].text);
}

int Limit_Betonguete_Index(int position) {
  const int variant = Variante_Nachweise();
  if (variant == 0 && position > 3) return 1;
  const int f = Get_Betonliste_Frei_Index(variant);
  // Brings a position from a longer list back into range: 34, the free entry of list 1, becomes 22
  // when list 4 applies. Lists without a free entry leave it unchanged.
  return f >= 0 && position > f ? f : position;
}

void Get_Betonkennwerte_Nachweisnorm(int position, double rohdichte, int* art, double* ecm,
                                     double* querdehnzahl, double* faktor) {
  int norm = Get_Nachweisnorm(1);
  if (norm < 0) {
    const int a = CurOb_Application_Number();
    // Without verifications, 21 leads to list 4 for applications 114 and 115, and 4 leads to list
    // 1 for the others. List 7 of application 94 agrees with list 1 up to position 32, so its
    // grades keep their meaning.
    norm = a == 114 || a == 115 ? 21 : 4;
  }
  Get_Betonkennwerte_Aus_Liste(norm, position, rohdichte, art, ecm, querdehnzahl, faktor);
}

const char* Get_Betonguete_Text_Nachweisnorm(int position) {
  return Get_Betonguete_Text(position, Variante_Nachweise());
}

// Returns a newly allocated block of n characters that the caller has to release, or null for a
// negative n or failed allocation. Longer text is cut at the end; null text gives blanks.
char* Center_Text(const char* text, int n) {
  if (n < 0) return nullptr;
  auto* block = static_cast<char*>(Mem_Alloc(__FILE__, __LINE__, "null", static_cast<size_t>(n) + 1));
  if (!block) return nullptr;
  std::memset(block, ' ', static_cast<size_t>(n));
  block[n] = '\0';
  const int len = text ? static_cast<int>(std::strlen(text)) : 0;
  const int m = len < n ? len : n;
  // An odd blank goes to the left: "B25" in 6 places gets two blanks before and one after. The
  // guard keeps a null text away from the copy.
  if (m > 0) std::memcpy(block + (n - m + 1) / 2, text, static_cast<size_t>(m));
  return block;
}

// Removes inner blanks as well as outer ones, so " BSt 500     " becomes "BSt500". Null gives an
// empty text; the block belongs to the caller.
char* Strip_Blanks(const char* text) {
  const size_t len = text ? std::strlen(text) : 0;
  auto* block = static_cast<char*>(Mem_Alloc(__FILE__, __LINE__, "null", len + 1));
  if (!block) return nullptr;
  size_t k = 0;
  for (size_t i = 0; i < len; ++i)
    if (text[i] != ' ') block[k++] = text[i];
  block[k] = '\0';
  return block;
}

int Get_Betonguete_Frei_Index(int variant) { return Get_Betonliste_Frei_Index(variant); }

// The second argument is ignored. Asking without the girder is enough, as it never moves the free
// entry.
int Get_Stahlguete_Frei_Index(int variant, const void*) { return Get_Stahlliste_Frei_Index(variant, 0); }
