/*
 * Keeps one shared soil profile, fills profiles and layers with defaults or presets, copies them
 * deeply and reads and writes them as versioned structures. A profile owns its layer array, which
 * is allocated and released through the Tool functions. In a stream each profile consists of its
 * top level and layer count, a layer structure with a version of its own, and then the remaining
 * profile fields. Fields carry no names there, so reader and writer must handle them in the same
 * order.
 */
#include "geotech/boden.h"

#include <cstdio>
#include <cstring>

#include "itools/ombu.h"
#include "itools/rounding.h"
#include "itools/typdata.h"
#include "platform/vukstate.h"

namespace {

struct Boden_State {
  BodenProfil current;
  void Reset() {
    // The layers are released before the profile is replaced, since the assignment would drop the
    // only pointer to them.
    Free_BodenProfil_Schichten(&current);
    current = BodenProfil{};
  }
} g_boden;

const int kBodenRegistered = Register_State_Reset([] { g_boden.Reset(); });

// Fields present in every version of their structure.
constexpr double kAlways = 0.0;

// N comes from the array itself, so the limit always fits the field. A null text counts as empty,
// a long one is cut to N - 1 characters, and strncpy fills the rest with zeros, leaving nothing of
// an older text.
template <size_t N>
void Copy_Text(char (&target)[N], const char* text) {
  std::strncpy(target, text ? text : "", N - 1);
  target[N - 1] = '\0';
}

// Resizes block to n layers; clear zeroes the whole block.
BodenSchicht* Alloc_Layers(BodenSchicht* block, int n, int clear) {
  const long size = static_cast<long>(n) * static_cast<long>(sizeof(BodenSchicht));
  return static_cast<BodenSchicht*>(Tool_Realloc(block, size, clear));
}

// Reads the fields of one structure in order; the first failure sticks.
struct Field_Reader {
  // Once false, later calls leave their targets as they are, so a caller can read a whole series
  // and test once at the end.
  bool ok = true;
  // The argument since is the structure version that introduced the field; a record older than
  // that gets def instead.
  void D(double* target, double since, double def) {
    if (ok) ok = Read_Typed_Field(target, 'd', since, def) == 0;
  }
  void I(int* target, double since, double def) {
    if (ok) ok = Read_Typed_Field(target, 'i', since, def) == 0;
  }
  // A text cut to the capacity of its field.
  template <size_t N>
  void T(char (&target)[N]) {
    if (!ok) return;
    // The text is read into a buffer of full size and only then cut, so a long text in the stream
    // cannot overrun the field.
    char text[kTypedTextSize];
    ok = Read_Typed_Field(text, 't', kAlways, 0.0) == 0;
    if (ok) Copy_Text(target, text);
  }
};

// Unlike the reader, this goes on after a failure and collects the results, so failed has to be
// checked once the fields are out.
struct Field_Writer {
  int failed = 0;
  void D(const double& value) { failed |= Write_Typed_Field(&value, 'd'); }
  void I(const int& value) { failed |= Write_Typed_Field(&value, 'i'); }
  void T(const char* text) { failed |= Write_Typed_Field(text, 't'); }
  void Line() { failed |= End_Write_Line(); }
};

// Mirrors Write_Layer field by field. A new field belongs at the same place in both, with the
// version that introduces it as since, or older records shift from there on. Id and the two Kote
// values are not in the stream.
bool Read_Layer(BodenSchicht* s) {
  Field_Reader r;
  r.I(&s->Bodentyp, kAlways, 0);
  r.T(s->Bezeichnung);
  r.T(s->Kurzbezeichnung);
  r.D(&s->Schichtdicke, kAlways, 0);
  r.D(&s->Wichte, kAlways, 0);
  r.D(&s->Wichte_Auftrieb, kAlways, 0);
  r.D(&s->Reibungswinkel, kAlways, 0);
  r.D(&s->Kohaesion, kAlways, 0);
  r.D(&s->Cu, kAlways, 0);
  r.D(&s->Qc, kAlways, 0);
  r.D(&s->Qu, kAlways, 0);
  for (double& q : s->Qbk) r.D(&q, 1.17, 0);
  r.D(&s->Qsk_Bruch, 1.17, 0);
  r.D(&s->Qsk_Grenz, 1.17, 0);
  r.I(&s->Delta_A_Eingabe, 1.13, 0);
  r.D(&s->Delta_A, 1.1, -1);
  r.D(&s->F_A, 1.1, -1);
  r.I(&s->Delta_P_Eingabe, 1.13, 0);
  r.D(&s->Delta_P, 1.13, -1);
  r.D(&s->F_P, 1.1, -1);
  r.I(&s->Kagh_Eingabe, 1.14, 0);
  r.I(&s->Kach_Eingabe, 1.14, 0);
  r.D(&s->Kagh, 1.14, 0.5);
  r.D(&s->Kach, 1.14, 0.5);
  r.I(&s->Kpgh_Eingabe, 1.11, 0);
  r.I(&s->Kpch_Eingabe, 1.11, 0);
  r.D(&s->Kpgh, 1.1, 1);
  r.D(&s->Kpch, 1.1, 1);
  r.I(&s->Merker_116, 1.16, 0);
  r.D(&s->Es_Oben, kAlways, 0);
  // The default is the value read just before, so the order matters: a record older than 1.15 with
  // Es_Oben 8000 gets 8000 for Es_Unten too.
  r.D(&s->Es_Unten, 1.15, s->Es_Oben);
  r.D(&s->Kappa, kAlways, 0);
  r.D(&s->Em_Oben, kAlways, 0);
  r.D(&s->Em_Unten, 1.15, s->Em_Oben);
  // Both Ks values fall back to Es_Oben, not to Es_Unten, in records older than 1.12.
  r.D(&s->Ks_Oben, 1.12, s->Es_Oben);
  r.D(&s->Ks_Unten, 1.12, s->Es_Oben);
  return r.ok;
}

int Write_Layer(const BodenSchicht& s) {
  Field_Writer w;
  w.I(s.Bodentyp);
  w.T(s.Bezeichnung);
  w.T(s.Kurzbezeichnung);
  // These thirteen numbers stand in the order in which Read_Layer expects them, the three Qbk
  // values before Qsk_Bruch.
  for (double v : {s.Schichtdicke, s.Wichte, s.Wichte_Auftrieb, s.Reibungswinkel, s.Kohaesion, s.Cu, s.Qc, s.Qu,
                   s.Qbk[0], s.Qbk[1], s.Qbk[2], s.Qsk_Bruch, s.Qsk_Grenz})
    w.D(v);
  w.I(s.Delta_A_Eingabe);
  w.D(s.Delta_A);
  w.D(s.F_A);
  w.I(s.Delta_P_Eingabe);
  w.D(s.Delta_P);
  w.D(s.F_P);
  w.I(s.Kagh_Eingabe);
  w.I(s.Kach_Eingabe);
  w.D(s.Kagh);
  w.D(s.Kach);
  w.I(s.Kpgh_Eingabe);
  w.I(s.Kpch_Eingabe);
  w.D(s.Kpgh);
  w.D(s.Kpch);
  w.I(s.Merker_116);
  for (double v : {s.Es_Oben, s.Es_Unten, s.Kappa, s.Em_Oben, s.Em_Unten, s.Ks_Oben, s.Ks_Unten}) w.D(v);
  w.Line();
  return w.failed ? 1 : 0;
}

// Shared by reader and writer, so both accept the same counts; zero layers are refused.
bool Valid_Count(int n) { return n >= 1 && n <= kMaxBodenSchichten; }

// Sets the fields every preset shares.
void Preset(BodenSchicht* s, const char* name, const char* short_name, int type, double d, double modulus) {
  // Only the fields below are set. Id, the Ks values and the pressure coefficients keep what the
  // layer held, so a preset belongs on a layer that is already initialized.
  Copy_Text(s->Bezeichnung, name);
  Copy_Text(s->Kurzbezeichnung, short_name);
  s->Bodentyp = type;
  s->Schichtdicke = d;
  s->Wichte = 19;
  s->Wichte_Auftrieb = 11;
  s->Reibungswinkel = 32.5;
  s->Merker_116 = 0;
  s->Kappa = 1;
  s->Es_Oben = s->Es_Unten = s->Em_Oben = s->Em_Unten = modulus;
}

}  // namespace

// The address stays the same for the whole run, but a reset frees the layers, so a kept pointer to
// a layer can go stale while the profile pointer does not.
BodenProfil* Current_BodenProfil() {
  (void)kBodenRegistered;
  return &g_boden.current;
}

void Init_BodenSchicht(BodenSchicht* layer) {
  // The layer is built in a zeroed local and assigned as a whole, so fields not named here become
  // 0 and nothing of the old content is needed.
  BodenSchicht s{};
  // Stays -1 until Read_BodenSchichten numbers the layers from 1.
  s.Id = -1;
  s.Bodentyp = kNichtBindig;
  Copy_Text(s.Bezeichnung, "Sand-Tongemisch");
  Copy_Text(s.Kurzbezeichnung, "ST*");
  s.Schichtdicke = 99;
  s.Wichte = 19;
  s.Wichte_Auftrieb = 11;
  s.Reibungswinkel = 32.5;
  s.Kohaesion = 0;
  s.Cu = 25;
  s.Qc = 10000;
  s.Qu = 25;
  s.Es_Oben = s.Es_Unten = 10000;
  s.Kappa = 1;
  s.Em_Oben = s.Em_Unten = 10000;
  s.Ks_Oben = s.Ks_Unten = 10000;
  s.Delta_A = 27.5;
  s.F_A = 2.0 / 3.0;
  s.Delta_P = 27.5;
  s.F_P = 2.0 / 3.0;
  s.Kagh = s.Kach = 0.5;
  s.Kpgh = s.Kpch = 1;
  *layer = s;
}

int Init_BodenProfil(BodenProfil* profile) {
  profile->z0 = 0.0;
  profile->Anzahl = 1;
  // The old block is passed on for resizing, so Schichten must be null or a valid block on entry,
  // never uninitialized.
  profile->Schichten = Alloc_Layers(profile->Schichten, 1, 1);
  Init_BodenSchicht(&profile->Schichten[0]);
  profile->Aufschuettung = 0;
  profile->Aufschuettung_Hoehe = 0.0;
  profile->Aufschuettung_Wichte = 19.0;
  profile->Grundwasser_Variabel = 0;
  profile->Grundwasser_Tiefe = 100.0;
  profile->Grundwasser_Tiefe_Unten = 100.0;
  profile->Grundwasser_Schwankung = 1;
  Reset_Schichtparameter_Breiten();
  // The parameter texts are set with all switches on, while the profile's own switches start at 0
  // below. These texts and the widths reset before them lie outside the profile, so the call
  // affects more than its argument.
  int all_on[kSchichtparameter];
  for (int& s : all_on) s = 1;
  Set_Schichtparameter_Texte(all_on);
  for (int& s : profile->Spaltenschalter) s = 0;
  return 0;
}

void Copy_BodenProfil(BodenProfil* dst, const BodenProfil* src) {
  if (dst == src) return;
  // A source without a layer array counts as empty whatever its Anzahl says, and dst then gets the
  // count 0.
  const int n = src->Schichten ? src->Anzahl : 0;
  if (n > 0) {
    // The layers dst has keep their Id and display levels; new ones start
    // as default layers.
    const int old = dst->Schichten ? dst->Anzahl : 0;
    // The block is not cleared, because the layers already there are still needed for their Id and
    // levels.
    dst->Schichten = Alloc_Layers(dst->Schichten, n, 0);
    for (int i = 0; i < n; ++i) {
      // Copy_BodenSchicht saves Id and levels from its target, so a new layer has to hold defined
      // values first. Growing from 2 to 4 layers keeps the Ids of the first two and gives the
      // others -1.
      if (i >= old) Init_BodenSchicht(&dst->Schichten[i]);
      Copy_BodenSchicht(&dst->Schichten[i], &src->Schichten[i]);
    }
  } else {
    Tool_Free(&dst->Schichten);
  }
  // The Spaltenschalter of dst are not among the fields copied and keep their values.
  dst->z0 = src->z0;
  dst->Anzahl = n;
  dst->Aufschuettung = src->Aufschuettung;
  dst->Aufschuettung_Hoehe = src->Aufschuettung_Hoehe;
  dst->Aufschuettung_Wichte = src->Aufschuettung_Wichte;
  dst->Grundwasser_Variabel = src->Grundwasser_Variabel;
  dst->Grundwasser_Tiefe = src->Grundwasser_Tiefe;
  dst->Grundwasser_Tiefe_Unten = src->Grundwasser_Tiefe_Unten;
  dst->Grundwasser_Schwankung = src->Grundwasser_Schwankung;
}

void Free_BodenProfil_Schichten(BodenProfil* profile) {
  Tool_Free(&profile->Schichten);
  // The count drops with the block, so a loop over Anzahl finds nothing to touch.
  profile->Anzahl = 0;
}

// The caller owns the new block. The old pointer is overwritten without being freed, so an array
// already held must be released beforehand.
void New_BodenSchichten(int n, BodenSchicht** array) {
  if (n <= 0) {
    *array = nullptr;
    return;
  }
  BodenSchicht* layers = Alloc_Layers(nullptr, n, 1);
  for (int i = 0; i < n; ++i) {
    Init_BodenSchicht(&layers[i]);
    // Replaces the default name by a number counted from 1, so the first layer is "Schicht 1".
    std::snprintf(layers[i].Bezeichnung, sizeof layers[i].Bezeichnung, "Schicht %d", i + 1);
  }
  *array = layers;
}

void Copy_BodenSchicht(BodenSchicht* dst, const BodenSchicht* src) {
  if (dst == src) return;
  // These three values describe the layer's place in its own profile, so they are saved before the
  // whole structure is overwritten and put back afterwards.
  const int id = dst->Id;
  const double top = dst->Kote_Oberkante;
  const double bottom = dst->Kote_Unterkante;
  *dst = *src;
  dst->Id = id;
  dst->Kote_Oberkante = top;
  dst->Kote_Unterkante = bottom;
}

// The clay presets set Kohaesion and Cu, the sand presets only Qc; the strength values of the
// other kind remain as they were in the layer.
void Preset_Schicht_Ton_3(BodenSchicht* s) {
  Preset(s, "Ton", "T", kBindig, 3, 1000);
  s->Kohaesion = 0;
  s->Cu = 100;
}

void Preset_Schicht_S1_25(BodenSchicht* s) {
  Preset(s, "Sand", "S1", kNichtBindig, 2.5, 10000);
  s->Qc = 7000;
}

void Preset_Schicht_S2_25(BodenSchicht* s) {
  Preset(s, "Sand", "S2", kNichtBindig, 2.5, 10000);
  s->Qc = 11000;
}

void Preset_Schicht_S3_100(BodenSchicht* s) {
  Preset(s, "Sand", "S3", kNichtBindig, 100, 10000);
  s->Qc = 17500;
}

// Carries the same names as Preset_Schicht_S1_25 but is 2 thick instead of 2.5 and has Qc 10000
// instead of 7000, so the short name does not identify a preset.
void Preset_Schicht_S1_2(BodenSchicht* s) {
  Preset(s, "Sand", "S1", kNichtBindig, 2, 10000);
  s->Qc = 10000;
}

// Differs from Preset_Schicht_Ton_3 in more than thickness: the modulus is 2000 instead of 1000
// and Cu 25 instead of 100.
void Preset_Schicht_Ton_5(BodenSchicht* s) {
  Preset(s, "Ton", "T", kBindig, 5, 2000);
  s->Kohaesion = 0;
  s->Cu = 25;
}

void Preset_Schicht_S2_100(BodenSchicht* s) {
  Preset(s, "Sand", "S2", kNichtBindig, 100, 10000);
  s->Qc = 15000;
}

// Expects the structure to be open already and closes it on success. After a failure the layers
// read so far stay overwritten.
int Read_BodenSchichten(int n, BodenSchicht* layers) {
  if (n > 0 && !layers) return 1;
  for (int i = 0; i < n; ++i) {
    if (!Read_Layer(&layers[i])) return 1;
    // The number follows from the position in the stream, so the first layer gets 1.
    layers[i].Id = i + 1;
  }
  End_Read_Structure();
  return 0;
}

int Write_BodenSchichten(int n, const BodenSchicht* layers) {
  if (n > 0 && !layers) return 1;
  for (int i = 0; i < n; ++i)
    if (Write_Layer(layers[i]) != 0) return 1;
  return 0;
}

// Opens the structure with the layer version, which Read_BodenSchichten then closes.
int Read_BodenSchichten_Struktur(int n, BodenSchicht* layers) {
  if (Begin_Read_Structure(kBodenSchichtVersion) != 0) return 1;
  return Read_BodenSchichten(n, layers);
}

int Write_BodenSchichten_Struktur(int n, const BodenSchicht* layers) {
  if (Write_Structure_Version(kBodenSchichtVersion) != 0) return 1;
  return Write_BodenSchichten(n, layers);
}

int Read_BodenProfil(int n, BodenProfil* profiles) {
  if (Begin_Read_Structure(kBodenProfilVersion) != 0) return 1;
  for (int k = 0; k < n; ++k) {
    BodenProfil& p = profiles[k];
    // Level and count go into locals first, so a damaged head leaves the profile and its layers as
    // they were.
    double z0 = 0.0;
    int count = 0;
    Field_Reader r;
    r.D(&z0, kAlways, 0);
    r.I(&count, kAlways, 0);
    // A damaged count must neither allocate without bound nor leave a
    // profile without layers.
    if (!r.ok || !Valid_Count(count)) return 1;
    // New_BodenSchichten overwrites the pointer, so the old layers have to be released here.
    Tool_Free(&p.Schichten);
    New_BodenSchichten(count, &p.Schichten);
    p.Anzahl = count;
    p.z0 = z0;
    // The layers form a structure of their own inside the profile's. The versions in Read_Layer
    // refer to that one; those in the lines below refer to the profile again.
    if (Read_BodenSchichten_Struktur(count, p.Schichten) != 0) return 1;
    r.I(&p.Aufschuettung, 1.11, 0);
    r.D(&p.Aufschuettung_Hoehe, 1.1, 0);
    r.D(&p.Aufschuettung_Wichte, 1.1, 19);
    r.I(&p.Grundwasser_Variabel, 1.12, 0);
    r.D(&p.Grundwasser_Tiefe, kAlways, 0);
    r.D(&p.Grundwasser_Tiefe_Unten, kAlways, 0);
    r.I(&p.Grundwasser_Schwankung, kAlways, 0);
    // The levels grow downwards, so a negative difference means higher. Both checks below round to
    // 2 decimals first: -0.004 passes as 0, -0.01 is refused.
    if (!r.ok) return 1;
    // The soil dialog puts the ground water at the top of the ground at the
    // highest; a level above it would be lowered by its first confirm.
    if (Round_Value(p.Grundwasser_Tiefe - p.z0, 2) < 0.0) return Refuse_Read_Value();
    // A varying level's lowest lies at the highest or below; one above it,
    // which the dialog would move to the highest, would change the limit
    // depth.
    if (p.Grundwasser_Variabel && Round_Value(p.Grundwasser_Tiefe_Unten - p.Grundwasser_Tiefe, 2) < 0.0)
      return Refuse_Read_Value();
  }
  End_Read_Structure();
  return 0;
}

int Write_BodenProfil(int n, const BodenProfil* profiles) {
  // A profile the reader would refuse is not written: the document would
  // not open again.
  for (int k = 0; k < n; ++k)
    if (!Valid_Count(profiles[k].Anzahl) || !profiles[k].Schichten) return 1;
  // All profiles have passed the check by now, so a refused one leaves nothing half written.
  if (Write_Record_Comment("BODEN_PROFIL") != 0) return 1;
  if (Write_Structure_Version(kBodenProfilVersion) != 0) return 1;
  for (int k = 0; k < n; ++k) {
    const BodenProfil& p = profiles[k];
    Field_Writer w;
    w.D(p.z0);
    w.I(p.Anzahl);
    // The line ends before the layers, which start with a version of their own.
    w.Line();
    // Collected failures are tested here as well, so no layers are written behind a damaged head.
    if (w.failed || Write_BodenSchichten_Struktur(p.Anzahl, p.Schichten) != 0) return 1;
    // These seven follow the order in Read_BodenProfil, after the layers.
    w.I(p.Aufschuettung);
    w.D(p.Aufschuettung_Hoehe);
    w.D(p.Aufschuettung_Wichte);
    w.I(p.Grundwasser_Variabel);
    w.D(p.Grundwasser_Tiefe);
    w.D(p.Grundwasser_Tiefe_Unten);
    w.I(p.Grundwasser_Schwankung);
    if (w.failed) return 1;
  }
  return End_Write_Line() != 0 ? 1 : 0;
}
