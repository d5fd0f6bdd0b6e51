/*
 * Encodes the design options as a row of floats for one norm and reads single values back by code.
 * Under norms 1 and 2 the code is itself the index; under 0, 4 and 21 kCodes translates it to a
 * slot. A row must be read with the norm it was filled for. Set_Bemessungswerte_Split builds such
 * a row, then distributes its values to an integer and a real array that have slot tables and
 * readers of their own. A separate part opens a numbered error file.
 */
#include "stbem/bemwerte.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "itools/compfile.h"
#include "platform/vukstate.h"

// The record's layout only: the options are read, nothing of their library
// is called.
#include "btnfelka2/stbemop.h"

namespace {

// One code of the lookup: its DIN 1045 and EC 2 slots (-1 none).
struct Code_Zeile {
  // A code of -1 marks a DIN 1045 slot that is filled by its number and has no code to ask for it.
  int code, din1045, ec2;
};

// The lookup in the order that resolves a code to its first row; the 23
// rows that carry a DIN 1045 slot come first.
constexpr Code_Zeile kCodes[] = {
    {20, 17, 122}, {21, 18, 125}, {22, 19, 126}, {23, -1, 127}, {35, 25, 119}, {36, 26, 120},
    {37, 27, 121}, {-1, 28, -1},  {-1, 29, -1},  {-1, 30, -1},  {-1, 31, -1},  {38, 32, 123},
    {39, 33, -1},  {40, 34, 128}, {60, 49, 157}, {61, 50, 158}, {62, 51, 159}, {63, 52, 160},
    {59, 53, 156}, {56, 54, 153}, {100, 99, 129}, {103, 102, 174}, {117, 116, 146},
    // Only in the new norms.
    {55, -1, 152}, {57, -1, 154}, {58, -1, 155}, {86, -1, 161}, {87, -1, 162}, {88, -1, 163},
    {89, -1, 164}, {90, -1, 165}, {91, -1, 166}, {92, -1, 167}, {93, -1, 168}, {94, -1, 169},
    {95, -1, 170}, {96, -1, 171}, {97, -1, 172}, {98, -1, 173}, {101, -1, 130}, {104, -1, 175},
    {106, -1, 176}, {107, -1, 131}, {113, -1, 132}, {114, -1, 133}, {115, -1, 177}, {118, -1, -1},
    {199, -1, 200}, {203, -1, 204}, {206, -1, 207}, {209, -1, 202}, {148, -1, 149}, {212, -1, 214},
    {213, -1, 215}, {150, -1, 151}, {210, -1, 211}, {216, -1, 217}, {178, -1, 179}, {134, -1, 135},
    {136, -1, 137}, {138, -1, 139},
};
// Get_Bemessungswert takes a DIN 1045 slot only from these leading rows, so a row added with such
// a slot belongs among them and this count must grow with it. Code 23 stands there too, without a
// DIN 1045 slot.
constexpr int kDin1045Zeilen = 23;
static_assert(sizeof kCodes / sizeof kCodes[0] == 61);

const Code_Zeile* Find_Code(int code) {
  for (const Code_Zeile& z : kCodes)
    if (z.code == code) return &z;
  return nullptr;
}

// The split rows' tables: keys and slots (-1 none).
constexpr int kIntKeys[30] = {27, 28, 29, 30, -1, -1, -1, -1, 40, 38, 31, 32, 33, 35, 36,
                              34, 79, 42, 43, 44, 45, 77, 80, 41, -1, 84, 85, 63, 65, 67};
// Runs parallel to the first 17 keys. Code 36 at index 14 gives slot 25 here and slot 54 in
// kIntEc2.
constexpr int kIntDin1045[17] = {13, 14, 15, 16, 17, 18, 19, 21, 20, 37, 22, 23, -1, 24, 25, 26, 78};
constexpr int kIntEc2[30] = {46, 47, 48, 49, -1, -1, -1, -1, 57, 56, 50, 51, 52, -1, 54,
                             53, 55, 59, 60, 61, 62, -1, 81, 58, -1, 83, 86, 64, 66, 68};
constexpr int kRealKeys[35] = {54, 32, 33, 34, 35, 31, 51, 28, 27, 36, 37, 38, 39, 40, 41, 42, 43, 44,
                               45, 46, 47, 48, 52, 56, 57, 108, 111, 112, 109, 29, 30, 115, 116, 85, 88};
// Covers the first eight real keys: code 28 at index 7 gives slot 26, code 27 right after it has
// none.
constexpr int kRealDin1045[8] = {53, 21, 22, 23, 24, 25, 50, 26};
constexpr int kRealEc2[35] = {82, 63, 64, 65, 66, 62, 80, 59, 58, 67, 68, 69, 70, 71, 72, 73, 74, 75,
                              76, 77, 78, 79, 81, 83, 84, 107, 113, 114, 110, 60, 61, 119, 117, 86, 89};

// The slot of the first row whose key is the code, by norm; -1 none.
template <int N, int D>
int Bemwerte_Split_Slot(const int (&keys)[N], const int (&din)[D], const int (&ec2)[N], int norm, int code) {
  for (int i = 0; i < N; ++i) {
    if (keys[i] != code) continue;
    // The DIN 1045 table is shorter than the keys, so a later key has no slot there.
    if (norm == 0) return i < D ? din[i] : -1;
    if (norm == 4 || norm == 21) return ec2[i];
    return -1;
  }
  return -1;
}

struct Bemwerte_Fehlerdatei {
  int number = -1;
};
Bemwerte_Fehlerdatei g_bemwerte_fehlerdatei;
const int kBemwerteRegistered = Register_State_Reset(&Reset_Bemessung_Fehlerdatei);

// The 0.1 keeps a later cast to int from falling below the value: 3 becomes 3.1 and reads back as
// 3. This holds from 0 up; -1 would give -0.9 and read as 0.
float Bemwerte_Int(int v) { return static_cast<float>(v + 0.1); }
// Two options in one number: off gives 0.1, on with v = 0 gives 1.1 and on with v = 1 gives 2.1,
// read back as 0, 1 and 2.
float Bemwerte_Gated(int on, int v) { return static_cast<float>(on ? v + 1.1 : 0.1); }
// When on is set, the value is replaced by -1.1, which a cast to int turns into -1.
float Bemwerte_Switch(int on, int v) { return on ? -1.1f : Bemwerte_Int(v); }
float Bemwerte_Real(double v) { return static_cast<float>(v); }

struct Kodiert {
  // In Bemwerte_Satz this is a lookup code; in the norm 0 list of Set_Bemessungswerte it is the
  // row slot itself.
  int code;
  float value;
};

// The values of the DIN 1045-1 set (also DIN-Fb 102) or of the EC 2 set by
// code, each taken from the option the design drivers and the design-method
// text read under that code.
#define BEMWERTE_SATZ(field) (ec2 ? o.ec2_##field : o.din_##field)
// Fills out with 55 pairs and returns their number, so out needs at least that much room. The
// macro puts ec2_ or din_ before the field name, so both sets must have each field named here.
int Bemwerte_Satz(const Stbemop& o, bool ec2, Kodiert* out) {
  const Kodiert werte[] = {
      {20, Bemwerte_Gated(BEMWERTE_SATZ(schubbemessung), BEMWERTE_SATZ(schubbewehrung_mindest))},
      {21, Bemwerte_Int(BEMWERTE_SATZ(rissnachweis))},
      {22, Bemwerte_Int(BEMWERTE_SATZ(ermuedungsnachweis))},
      {23, Bemwerte_Int(BEMWERTE_SATZ(spannungsnachweis))},
      {35, Bemwerte_Int(BEMWERTE_SATZ(betonguete))},
      {36, Bemwerte_Int(BEMWERTE_SATZ(stahlguete_laengs))},
      {37, Bemwerte_Int(BEMWERTE_SATZ(stahlguete_quer))},
      {38, Bemwerte_Switch(BEMWERTE_SATZ(unbewehrt), BEMWERTE_SATZ(mindestbewehrung))},
      {40, Bemwerte_Int(BEMWERTE_SATZ(verbund))},
      {55, Bemwerte_Real(BEMWERTE_SATZ(rohdichte))},
      {56, Bemwerte_Real(BEMWERTE_SATZ(dsigma_rsk))},
      {57, Bemwerte_Real(BEMWERTE_SATZ(zul_sigma_c))},
      {58, Bemwerte_Real(BEMWERTE_SATZ(zul_sigma_s))},
      {59, Bemwerte_Real(BEMWERTE_SATZ(wk_1))},
      {60, Bemwerte_Real(BEMWERTE_SATZ(ds_rissvert_ol))},
      {61, Bemwerte_Real(BEMWERTE_SATZ(ds_rissvert_or))},
      {62, Bemwerte_Real(BEMWERTE_SATZ(ds_rissvert_ul))},
      {63, Bemwerte_Real(BEMWERTE_SATZ(ds_rissvert_ur))},
      // The user's material laws.
      {86, Bemwerte_Real(BEMWERTE_SATZ(fck))},
      {87, Bemwerte_Real(BEMWERTE_SATZ(alpha))},
      {88, Bemwerte_Real(BEMWERTE_SATZ(eps_c2))},
      {89, Bemwerte_Real(BEMWERTE_SATZ(eps_c2u))},
      {90, Bemwerte_Real(BEMWERTE_SATZ(n))},
      {91, Bemwerte_Real(BEMWERTE_SATZ(fyk))},
      {92, Bemwerte_Real(BEMWERTE_SATZ(ftk))},
      {93, Bemwerte_Real(BEMWERTE_SATZ(eps_su))},
      {94, Bemwerte_Real(BEMWERTE_SATZ(es))},
      {95, Bemwerte_Real(BEMWERTE_SATZ(fyk_quer))},
      {96, Bemwerte_Real(BEMWERTE_SATZ(ftk_quer))},
      {97, Bemwerte_Real(BEMWERTE_SATZ(eps_su_quer))},
      {98, Bemwerte_Real(BEMWERTE_SATZ(es_quer))},
      // The first cracking's restraint (1 central, 2 bending, 3 none), 10
      // more when it is induced outside the member.
      {100, Bemwerte_Int(BEMWERTE_SATZ(mindestbewehrung_zwang) + (BEMWERTE_SATZ(zwang_ausserhalb) ? 10 : 0))},
      {101, Bemwerte_Int(BEMWERTE_SATZ(erstbelastung_t0))},
      {103, Bemwerte_Real(BEMWERTE_SATZ(k_zt))},
      {104, Bemwerte_Real(BEMWERTE_SATZ(druckstrebenwinkel))},
      {106, Bemwerte_Real(BEMWERTE_SATZ(ecm))},
      {107, Bemwerte_Int(BEMWERTE_SATZ(schubbewehrung_vermeiden))},
      {113, Bemwerte_Int(BEMWERTE_SATZ(verbundfuge))},
      {114, Bemwerte_Int(BEMWERTE_SATZ(fuge_oberflaeche))},
      {115, Bemwerte_Real(BEMWERTE_SATZ(bewehrungswinkel))},
      {117, Bemwerte_Int(BEMWERTE_SATZ(rissbreitenbegrenzung))},
      {118, Bemwerte_Int(BEMWERTE_SATZ(querschnittsausnutzung))},
      {134, Bemwerte_Real(BEMWERTE_SATZ(druckstrebe_vereinfacht))},
      {138, Bemwerte_Real(BEMWERTE_SATZ(kurzfristige_last))},
      // Creep and shrinkage asked for (their values under 212 and 213).
      {148, Bemwerte_Int(BEMWERTE_SATZ(kriechen_schwinden))},
      {150, Bemwerte_Int(BEMWERTE_SATZ(langsam_erhaertend))},
      {178, Bemwerte_Real(BEMWERTE_SATZ(k_zt0))},
      {199, Bemwerte_Real(BEMWERTE_SATZ(wanddicke_eff))},
      {203, Bemwerte_Real(BEMWERTE_SATZ(fugenbreite))},
      {206, Bemwerte_Real(BEMWERTE_SATZ(wirksamkeitsfaktor))},
      {209, Bemwerte_Real(BEMWERTE_SATZ(c_vd))},
      {210, Bemwerte_Real(BEMWERTE_SATZ(dsigma_rsk_v))},
      {212, Bemwerte_Real(BEMWERTE_SATZ(kriechzahl))},
      {213, Bemwerte_Real(BEMWERTE_SATZ(schwinddehnung))},
      {216, Bemwerte_Real(BEMWERTE_SATZ(fctm))},
  };
  int n = 0;
  for (const Kodiert& k : werte) out[n++] = k;
  return n;
}
#undef BEMWERTE_SATZ

}  // namespace

double Get_Bemessungswert(const float* row, int norm, int code) {
  if (!row) return 0.0;
  // Codes 55 and 87 have no DIN 1045 slot and would read as 0, so norm 0 answers them with
  // constants.
  if (norm == 0 && code == 55) return 2200.0;
  if (norm == 0 && code == 87) return 1.0;
  if (norm == 1 || norm == 2) return code >= 0 && code < kBemessungswerteZeile ? row[code] : 0.0;
  // Code 39 has no EC 2 slot; for norms 1 and 2 Set_Bemessungswerte stores the same number at
  // index 39.
  if ((norm == 4 || norm == 21) && code == 39) return -1.1;
  const Code_Zeile* z = Find_Code(code);
  if (!z) return 0.0;
  int slot = -1;
  if (norm == 0)
    slot = z - kCodes < kDin1045Zeilen ? z->din1045 : -1;
  else if (norm == 4 || norm == 21)
    slot = z->ec2;
  return slot >= 0 ? row[slot] : 0.0;
}

// Returns 1 only when row or options is null. A norm other than 0, 1, 2, 4 and 21 returns 0 and
// leaves the row as it was. The row needs at least 218 floats under EC 2, where code 216 goes to
// slot 217.
int Set_Bemessungswerte(float* row, const Stbemop* options, int norm) {
  if (!row || !options) return 1;
  const Stbemop& o = *options;
  if (norm == 0) {
    const Kodiert d88[] = {
        {17, Bemwerte_Gated(o.d88_schubbemessung, o.d88_plattenstreifen)},
        {18, Bemwerte_Int(o.d88_rissnachweis)},
        {19, Bemwerte_Int(o.d88_schwingbreitennachweis)},
        {25, Bemwerte_Int(o.d88_betonguete)},
        {26, Bemwerte_Int(o.d88_stahlguete_laengs)},
        {27, Bemwerte_Int(o.d88_stahlguete_schub)},
        {28, Bemwerte_Int(o.d88_gestaffelte_bewehrung)},
        {29, Bemwerte_Int(o.d88_volle_schubdeckung)},
        {30, Bemwerte_Int(o.d88_schubbereich_grenze)},
        {31, Bemwerte_Int(o.d88_fertigteil_ortbeton)},
        {32, Bemwerte_Int(o.d88_mindestbewehrung_art)},
        {33, Bemwerte_Int(o.d88_umweltzeile)},
        {34, Bemwerte_Int(o.d88_mindestbewehrung_zwang)},
        {49, Bemwerte_Real(o.d88_ds_rissvert_1)},
        {50, Bemwerte_Real(o.d88_ds_rissvert_2)},
        {51, Bemwerte_Real(o.d88_ds_rissvert_3)},
        {52, Bemwerte_Real(o.d88_ds_rissvert_4)},
        {53, Bemwerte_Real(o.d88_rissbreite)},
        {54, Bemwerte_Real(o.d88_schwingbreite)},
        {99, Bemwerte_Int(o.d88_rissverfahren)},
        {102, Bemwerte_Real(o.d88_k_zt)},
        {116, Bemwerte_Int(o.d88_verbund)},
    };
    // With d88_schubbemessung set and d88_plattenstreifen 1, row[17] becomes 2.1, which
    // Get_Bemessungswert returns for code 20.
    for (const Kodiert& k : d88) row[k.code] = k.value;
    return 0;
  }
  const bool ec2 = norm == 4 || norm == 21;
  if (!ec2 && norm != 1 && norm != 2) return 0;
  Kodiert werte[64];
  const int n = Bemwerte_Satz(o, ec2, werte);
  for (int i = 0; i < n; ++i) {
    if (!ec2) {
      row[werte[i].code] = werte[i].value;
      continue;
    }
    const Code_Zeile* z = Find_Code(werte[i].code);
    // Code 35 goes to slot 119, while code 118 has no EC 2 slot and its value is dropped.
    if (z && z->ec2 >= 0) row[z->ec2] = werte[i].value;
  }
  // No row of kCodes leads to slot 124, so its value is reached by index and not by code.
  if (ec2)
    row[124] = Bemwerte_Int(o.ec2_schubbewehrung_mindest);
  else
    row[39] = -1.1f;
  return 0;
}

int Set_Bemessungswerte_Split(int* integers, float* reals, const Stbemop* options, int norm) {
  if (!integers || !reals || !options) return 1;
  // Zeroed, so a slot that the norm does not fill reads as 0.
  std::vector<float> row(kBemessungswerteZeile, 0.0f);
  Set_Bemessungswerte(row.data(), options, norm);
  // The encoded options (n + 0.1, 1.1 for a set gate) become their integer.
  const auto as_int = [&](int code) { return static_cast<int>(Get_Bemessungswert(row.data(), norm, code)); };
  const auto as_real = [&](int code) { return static_cast<float>(Get_Bemessungswert(row.data(), norm, code)); };
  for (int code : kIntKeys) {
    if (code < 0) continue;
    // Two lookups meet here: as_int finds the value in the float row through kCodes, and this slot
    // says where it goes. Under norm 0, code 36 is read from row[26] and stored in integers[25].
    const int slot = norm == 1 || norm == 2 ? code : Bemwerte_Split_Slot(kIntKeys, kIntDin1045, kIntEc2, norm, code);
    if (slot >= 0 && slot < kBemessungswerteZeile) integers[slot] = as_int(code);
  }
  for (int code : kRealKeys) {
    const int slot =
        norm == 1 || norm == 2 ? code : Bemwerte_Split_Slot(kRealKeys, kRealDin1045, kRealEc2, norm, code);
    // Under EC 2, code 56 goes from row[153] to reals[83].
    if (slot >= 0 && slot < kBemessungswerteZeile) reals[slot] = as_real(code);
  }
  return 0;
}

int Get_Bemessungswert_Int(const int* row, int norm, int code) {
  if (!row) return 0;
  if (norm == 1 || norm == 2) return code >= 0 && code < kBemessungswerteZeile ? row[code] : 0;
  // kIntEc2 has no slot for code 35, so without this line the answer would be 0.
  if (code == 35 && (norm == 3 || norm == 4 || norm == 21)) return -1;
  const int slot = Bemwerte_Split_Slot(kIntKeys, kIntDin1045, kIntEc2, norm, code);
  return slot >= 0 ? row[slot] : 0;
}

// Expects the real array of Set_Bemessungswerte_Split, filled for the same norm; a code without a
// slot gives 0.
double Get_Bemessungswert_Real2(const float* row, int norm, int code) {
  if (!row) return 0.0;
  if (norm == 1 || norm == 2) return code >= 0 && code < kBemessungswerteZeile ? row[code] : 0.0;
  const int slot = Bemwerte_Split_Slot(kRealKeys, kRealDin1045, kRealEc2, norm, code);
  return slot >= 0 ? row[slot] : 0.0;
}

// The stream is held by the caller, so only the number is forgotten here.
void Reset_Bemessung_Fehlerdatei() { g_bemwerte_fehlerdatei = Bemwerte_Fehlerdatei{}; }

FILE* Open_Bemessung_Fehlerdatei(FILE* open, int number) {
  (void)kBemwerteRegistered;
  if (number == g_bemwerte_fehlerdatei.number) return open;
  // The caller must go on with the returned stream, since the one passed in is closed here.
  if (open) std::fclose(open);
  g_bemwerte_fehlerdatei.number = number;
  char suffix[32];
  // Pads to three digits: 7 gives "_007.ERR".
  std::snprintf(suffix, sizeof suffix, "_%3.3d.ERR", number);
  return Open_Component_File(suffix, "w+");
}
