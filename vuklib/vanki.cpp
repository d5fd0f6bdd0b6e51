/*
 * Keeps one program-wide record of column data and moves it to and from versioned text data, field
 * by field. Each field is read with the version that introduced it and a default for older data,
 * so the read order must mirror the write order exactly, including places whose values are no
 * longer used. Write helpers return nonzero on failure while the small read helpers return true on
 * success, which is why one side chains with || and the other with && or a negation.
 * Global_VankiData builds the record on first use, and a registered reset drops it. The concrete
 * and timber sections and a separate return-information block have their own functions.
 */
#include "vuklib/vanki.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "itools/ombu.h"
#include "itools/typdata.h"
#include "nad/nadactive.h"
#include "nad/nadver.h"
#include "platform/vukenv.h"
#include "platform/vukstate.h"

namespace {

// Written data holds indices into this table, not the diameters, so inserting or reordering
// entries would change the meaning of existing data. Index 3, for instance, stands for 0.012.
constexpr double kVankiBars[10] = {0.006, 0.008, 0.010, 0.012, 0.014, 0.016, 0.020, 0.025, 0.028, 0.032};

// A field of the option lists held as reals.
struct Vanki_Field {
  // The value is kept as a double either way; 'i' only decides that it is written and read as an
  // integer.
  char type;  // 'i' or 'd'
  double since;
  // Serves twice: as the value for data older than since, and as the starting value that
  // Init_VankiData sets.
  double def;
  // Read through Vanki_Plain, which reports no failure, instead of the typed integer read that can
  // refuse the data.
  bool plain;
};

// Entry i describes nwBeton[i], and the order is the order in the data. Vanki_Write puts entries 0
// to 11 on one line and 12 and 13 on lines of their own, so a new entry needs a change there too.
constexpr Vanki_Field kVankiNwBetonFields[kVankiNwBeton] = {
    {'i', 0, 0, false},    {'d', 0, 2.5, false}, {'i', 0, 1, false},    {'i', 0, 1, false},
    {'i', 0, 0, false},    {'i', 1.36, 1, false}, {'i', 1.36, 1, true},  {'i', 0, 0, false},
    {'d', 1.37, 1.0, false}, {'i', 0, 0, false}, {'d', 0, 0.3, false},  {'i', 0, 0, false},
    {'i', 2.02, 1, false}, {'i', 1.41, 0, false}};

// Entry i describes oli[i]. kVankiOliLines splits the 19 entries into output lines, and its counts
// must add up to them: 2 + 1 + 1 + 2 + 5 + 4 + 2 + 2 = 19.
constexpr Vanki_Field kVankiOliFields[kVankiOli] = {
    {'i', 1.33, 1, false}, {'d', 1.33, 5.0, false}, {'i', 1.31, 1, false}, {'i', 2.01, 0, false},
    {'i', 1.2, 1, false},  {'i', 1.2, 1, false},    {'i', 1.2, 1, false},  {'i', 1.2, 1, false},
    {'d', 1.2, 1.0, false}, {'d', 1.2, 10.0, false}, {'i', 1.2, 1, false}, {'i', 2.0, 0, false},
    {'i', 2.0, 0, false},  {'i', 2.0, 1, false},    {'i', 2.0, 1, false},  {'i', 1.2, 1, false},
    {'i', 1.2, 1, false},  {'i', 1.2, 1, false},    {'i', 1.2, 1, false}};
// The lines of the output-list options after the dropped line: first index,
// count.
constexpr int kVankiOliLines[][2] = {{0, 2}, {2, 1}, {3, 1}, {4, 2}, {6, 5}, {11, 4}, {15, 2}, {17, 2}};

VankiData g_vanki{};
bool g_vanki_ready = false;
// The initializer registers the callback at program start. After a reset the ready flag is false,
// so the next Global_VankiData call builds a fresh record; the flag also keeps the callback from
// freeing a record that was never filled.
const int kVankiRegistered = Register_State_Reset([] {
  if (g_vanki_ready) Free_VankiData(&g_vanki);
  g_vanki_ready = false;
});

int Vanki_Wi(int v) { return Write_Typed_Field(&v, 'i'); }
int Vanki_Wd(double v) { return Write_Typed_Field(&v, 'd'); }

bool Vanki_Ri(int* v, double since = 0.0, double def = 0.0) { return Read_Typed_Field(v, 'i', since, def) == 0; }
bool Vanki_Rd(double* v, double since = 0.0, double def = 0.0) { return Read_Typed_Field(v, 'd', since, def) == 0; }
// A plain integer present since `since`: 1 when no number can be read.
void Vanki_Plain(int* v, double since = 0.0, int def = 0) {
  *v = Get_Read_Version() >= since - 1e-9 ? Read_Plain_Int_Field() : def;
}
// The old selection code stands for the four switches: unless it is 5 (the
// switches hold), all four become 1 and the code clears one of them; then
// the code is 5.
void Vanki_Resolve_Selection(VankiNwHolz* h) {
  // Code 5 makes a second call do nothing, so both the reader and the writer may call this. Code
  // 2, for example, gives the switches 1, 1, 1, 0, and a code outside 1 to 5 leaves all four at 1.
  if (h->selectionCode == 5) return;
  for (int& s : h->switches) s = 1;
  if (h->selectionCode == 1) h->switches[0] = 0;
  if (h->selectionCode == 2) h->switches[3] = 0;
  if (h->selectionCode == 3) h->switches[2] = 0;
  if (h->selectionCode == 4) h->switches[1] = 0;
  h->selectionCode = 5;
}

// Reads into a buffer of the full typed-text size first and then cuts to the size of the field, so
// a long text is shortened rather than written past the end. On failure the field keeps its old
// content.
bool Vanki_Rt(char* field, int size, double since) {
  char text[kTypedTextSize];
  if (Read_Text_Field(text, since, "")) return false;
  std::snprintf(field, size, "%s", text);
  return true;
}

int Vanki_Write_Field(const Vanki_Field& f, double v) {
  // Rounds instead of truncating, so a stored 2.9999999 is written as 3 and not as 2.
  return f.type == 'i' ? Vanki_Wi(static_cast<int>(std::lround(v))) : Vanki_Wd(v);
}

bool Vanki_Read_Field(const Vanki_Field& f, double* v) {
  if (f.type == 'd') return Vanki_Rd(v, f.since, f.def);
  int i = 0;
  if (f.plain)
    Vanki_Plain(&i, f.since, static_cast<int>(f.def));
  else if (!Vanki_Ri(&i, f.since, f.def))
    return false;
  *v = i;
  return true;
}

// Clamping keeps an index from outside the table's range usable: -1 gives 0.006 and 12 gives
// 0.032.
double Vanki_Bar(int index) { return kVankiBars[std::clamp(index, 0, 9)]; }

// Edge distance of a bar group: cover, stirrup and half (or all) the bar.
double Vanki_Edge(const VankiQBeton& q, const VankiQBeton::Group& g) {
  const double d = Vanki_Bar(g.diameterIndex);
  // With cover 0.03, stirrupIndex 2 (0.010) and diameterIndex 3 (0.012) the result is 0.046; with
  // a doubling of 2 or more the whole bar counts and it is 0.052.
  return q.cover + Vanki_Bar(q.stirrupIndex) + (g.doubling < 2 ? d : 2 * d) * 0.5;
}

int Vanki_Write_Group(const VankiQBeton::Group& g) {
  return Vanki_Wi(g.first) || Vanki_Wi(g.diameterIndex) || Vanki_Wi(g.doubling) || Vanki_Wi(g.direct) ||
                 Vanki_Wd(g.value) || Vanki_Wi(g.option)
             ? 1
             : End_Write_Line();
}

bool Vanki_Read_Group(VankiQBeton::Group& g) {
  return Vanki_Ri(&g.first) && Vanki_Ri(&g.diameterIndex) && Vanki_Ri(&g.doubling) && Vanki_Ri(&g.direct) &&
         Vanki_Rd(&g.value) && Vanki_Ri(&g.option, 1.35, 1);
}

// The version text of the running column program, null when none.
const char* Vanki_Program_Version() {
  const int code = CurOb_Application_Number();
  if (code == '#') return Read_Program_Version("kx-vanks");
  if (code == '$') return Read_Program_Version("kx-quim");
  return nullptr;
}

// Returns 1 at the first field that fails, with the earlier fields already put out. The line ends
// only group the output, but the order of the fields is the contract with Vanki_Read.
int Vanki_Write(const VankiData& v) {
  if (Write_Record_Comment("VANKI START") || Write_Record_Comment("VANKI_SYS")) return 1;
  if (Vanki_Wi(v.systemMode)) return 1;
  End_Write_Line();
  for (int g = 0; g < 2; ++g) {
    if (Vanki_Wi(v.groupCode[g])) return 1;
    for (double d : v.groupValues[g])
      if (Vanki_Wd(d)) return 1;
    End_Write_Line();
  }
  if (Vanki_Wd(v.columnLength)) return 1;
  End_Write_Line();
  const VankiQBeton& b = v.qBeton;
  if (Write_Record_Comment("VANKI_Q_BETON") || Vanki_Wi(b.shape) || Vanki_Wd(b.b) || Vanki_Wd(b.h)) return 1;
  End_Write_Line();
  if (Vanki_Wi(b.value1) || Vanki_Wi(b.value2)) return 1;
  End_Write_Line();
  if (Vanki_Wi(b.layout)) return 1;
  End_Write_Line();
  if (Vanki_Wd(b.axisDistance) || Vanki_Wd(b.cover) || Vanki_Wi(b.stirrupIndex)) return 1;
  End_Write_Line();
  if (Vanki_Write_Group(b.group[0]) || Vanki_Write_Group(b.group[1]) || Vanki_Wd(b.finalValue)) return 1;
  End_Write_Line();
  if (Write_VankiQHolz(&v.qHolz) || Write_QLast(&v.loads)) return 1;
  if (Write_Record_Comment("VANKI_NW_BETON")) return 1;
  for (int i = 0; i < 12; ++i)
    if (Vanki_Write_Field(kVankiNwBetonFields[i], v.nwBeton[i])) return 1;
  End_Write_Line();
  if (Vanki_Write_Field(kVankiNwBetonFields[12], v.nwBeton[12])) return 1;
  End_Write_Line();
  const char* text = v.foundationText;
  if (Vanki_Write_Field(kVankiNwBetonFields[13], v.nwBeton[13]) || Write_Counted_String(&text)) return 1;
  End_Write_Line();
  // Written as the switches the old selection code stands for: a record
  // that no block filled (a block without data) writes what reads back.
  VankiNwHolz h = v.nwHolz;
  Vanki_Resolve_Selection(&h);
  if (Write_Record_Comment("VANKI_NW_HOLZ") || Vanki_Wi(h.serviceClass) || Vanki_Wi(h.option2) || Vanki_Wi(h.creep))
    return 1;
  End_Write_Line();
  if (Vanki_Wi(h.option4)) return 1;
  for (int t = 0; t < 3; ++t)
    if (Vanki_Wi(h.triple_i[t][0]) || Vanki_Wi(h.triple_i[t][1]) || Vanki_Wd(h.triple_d[t])) return 1;
  End_Write_Line();
  if (Vanki_Wd(h.option14)) return 1;
  End_Write_Line();
  if (Vanki_Wi(h.option15)) return 1;
  End_Write_Line();
  if (Vanki_Wi(h.option16)) return 1;
  End_Write_Line();
  if (Vanki_Wi(h.option17) || Vanki_Wi(h.option18) || Vanki_Wi(h.selectionCode)) return 1;
  for (int s : h.switches)
    if (Vanki_Wi(s)) return 1;
  // The closing 0.0 fills the place that Vanki_Read takes into a local variable and discards.
  // Leaving it out would shift the fields that follow.
  if (Vanki_Wi(h.option24) || Vanki_Wd(h.option25) || Vanki_Wd(h.option26) || Vanki_Wi(h.option27) ||
      Vanki_Wi(h.option28) || Vanki_Wd(0.0))
    return 1;
  End_Write_Line();
  // Three zeros for the three integers that Vanki_Read still takes here and throws away.
  if (Write_Record_Comment("VANKI_P") || Vanki_Wi(0) || Vanki_Wi(0) || Vanki_Wi(0)) return 1;
  End_Write_Line();
  if (Vanki_Wi(v.material)) return 1;
  End_Write_Line();
  if (Vanki_Wi(v.timberSecondOrder)) return 1;
  End_Write_Line();
  if (Vanki_Wi(v.programOption3)) return 1;
  End_Write_Line();
  if (Write_Typed_Field(v.text1, 't') || Write_Typed_Field(v.text2, 't')) return 1;
  End_Write_Line();
  if (Write_Record_Comment("VANKI_OLI") || Write_Typed_Field(v.text3, 't')) return 1;
  End_Write_Line();
  for (int l = 0; l < 8; ++l) {
    for (int k = 0; k < kVankiOliLines[l][1]; ++k) {
      const int i = kVankiOliLines[l][0] + k;
      if (Vanki_Write_Field(kVankiOliFields[i], v.oli[i])) return 1;
    }
    End_Write_Line();
    if (l == 2) {  // two constants the column programs no longer read
      if (Vanki_Wi(0) || Vanki_Wi(0)) return 1;
      End_Write_Line();
    }
  }
  if (Vanki_Wi(v.realCount)) return 1;
  End_Write_Line();
  // A count of 0 gets no values line; the reader takes its loop from the count alone.
  if (v.realCount > 0) {
    for (int i = 0; i < v.realCount; ++i)
      if (Vanki_Wd(v.reals[i])) return 1;
    End_Write_Line();
  }
  const char* version = Vanki_Program_Version();
  // A text is written even without a known program version, because the reader expects a field at
  // this place.
  if (Write_Typed_Field(version && version[0] ? version : "???", 't')) return 1;
  End_Write_Line();
  if (Write_Active_NAD_Name(Get_Write_File()) < 0) return 1;
  if (Write_Record_Comment("VANKI ENDE")) return 1;
  return 0;
}

// Fills v directly, so a failure in the middle returns 1 with the earlier fields already replaced.
// Fields older than their version argument get the default given beside them.
int Vanki_Read(VankiData& v, double version) {
  int mode = 0;
  if (!Vanki_Ri(&mode, 1.34, 1)) return 1;
  v.systemMode = mode;
  for (int g = 0; g < 2; ++g) {
    Vanki_Plain(&v.groupCode[g], 1.97, 2);
    for (double& d : v.groupValues[g])
      if (!Vanki_Rd(&d)) return 1;
  }
  if (!Vanki_Rd(&v.columnLength)) return 1;
  VankiQBeton& b = v.qBeton;
  Vanki_Plain(&b.shape);
  if (!Vanki_Rd(&b.b) || !Vanki_Rd(&b.h)) return 1;
  Vanki_Plain(&b.value1);
  Vanki_Plain(&b.value2);
  Vanki_Plain(&b.layout);
  if (!Vanki_Rd(&b.axisDistance) || !Vanki_Rd(&b.cover, 1.39, 0.03) || !Vanki_Ri(&b.stirrupIndex, 1.39, 2) ||
      !Vanki_Read_Group(b.group[0]) || !Vanki_Read_Group(b.group[1]) || !Vanki_Rd(&b.finalValue, 1.1, 0.09))
    return 1;
  if (Read_VankiQHolz(&v.qHolz) || Read_QLast(&v.loads)) return 1;
  for (int i = 0; i < kVankiNwBeton; ++i)
    if (!Vanki_Read_Field(kVankiNwBetonFields[i], &v.nwBeton[i])) return 1;
  if (Read_Counted_String(&v.foundationText, 2.04, "Fundamentbemessung")) return 1;
  // For older data nwHolz is not read and keeps what the record held before.
  if (version > 1.61) {
    VankiNwHolz& h = v.nwHolz;
    if (!Vanki_Ri(&h.serviceClass) || !Vanki_Ri(&h.option2, 1.64, 0) || !Vanki_Ri(&h.creep, 2.03, 1) ||
        !Vanki_Ri(&h.option4))
      return 1;
    for (int t = 0; t < 3; ++t) {
      if (!Vanki_Ri(&h.triple_i[t][0])) return 1;
      Vanki_Plain(&h.triple_i[t][1], 1.63, 1);
      if (!Vanki_Rd(&h.triple_d[t])) return 1;
    }
    if (!Vanki_Rd(&h.option14, 1.67, 3.0) || !Vanki_Ri(&h.option15) || !Vanki_Ri(&h.option16) ||
        !Vanki_Ri(&h.option17))
      return 1;
    Vanki_Plain(&h.option18, 1.65, 0);
    Vanki_Plain(&h.selectionCode);
    // Data before 2.05 has no switches, so they default to 1 and the selection code read above
    // decides. A code of 3 then ends as 1, 1, 0, 1 once Vanki_Resolve_Selection has run.
    for (int& s : h.switches)
      if (!Vanki_Ri(&s, 2.05, 1)) return 1;
    Vanki_Plain(&h.option24);
    double dropped = 0.0;
    if (!Vanki_Rd(&h.option25) || !Vanki_Rd(&h.option26) || !Vanki_Ri(&h.option27, 1.99, 1)) return 1;
    Vanki_Plain(&h.option28, 1.99, 1);
    if (!Vanki_Rd(&dropped, 1.98, 3.0)) return 1;
  }
  // A block without the timber options keeps the record's code, which must
  // turn the same way, or the block would not write again as it was written.
  Vanki_Resolve_Selection(&v.nwHolz);
  int dropped[3];
  for (int& d : dropped)
    if (!Vanki_Ri(&d)) return 1;
  if (!Vanki_Ri(&v.material, 1.5, 0) || !Vanki_Ri(&v.timberSecondOrder, 2.06, 0) ||
      !Vanki_Ri(&v.programOption3, 1.32, 0) || !Vanki_Rt(v.text1, kVankiTextSize, 1.3) ||
      !Vanki_Rt(v.text2, kVankiTextSize, 1.2) || !Vanki_Rt(v.text3, kVankiTextSize, 1.2))
    return 1;
  for (int l = 0; l < 8; ++l) {
    for (int k = 0; k < kVankiOliLines[l][1]; ++k) {
      const int i = kVankiOliLines[l][0] + k;
      if (!Vanki_Read_Field(kVankiOliFields[i], &v.oli[i])) return 1;
    }
    // These two integers stand directly after the third line of options, as in the writer. They
    // are consumed only to keep the position right.
    if (l == 2 && (!Vanki_Ri(&dropped[0], 1.2, 1) || !Vanki_Ri(&dropped[1], 1.2, 0))) return 1;
  }
  int n = 0;
  // The count comes from the data and sizes the allocation below, so a negative or too large one
  // is refused before the old values are freed.
  if (!Vanki_Ri(&n, 1.33, 0) || n < 0 || n > kQLastMaxCount) return 1;
  Tool_Free(&v.reals);
  // Keeps the count at 0 while no array is held, which also covers n = 0.
  v.realCount = 0;
  if (n > 0) v.reals = static_cast<double*>(Tool_Realloc(nullptr, static_cast<long>(sizeof(double)) * n, 1));
  v.realCount = n;
  for (int i = 0; i < n; ++i)
    if (!Vanki_Rd(&v.reals[i])) return 1;
  if (version > 1.41 && !Vanki_Rt(v.versionText, kVankiVersionSize, 0.0)) return 1;
  if (version > 1.37) Read_Active_NAD_Name(Get_Read_File());
  return 0;
}

}  // namespace

// --- Sections ----------------------------------------------------------------

void Init_VankiQBeton(VankiQBeton* q) {
  *q = VankiQBeton{};
  q->b = q->h = 0.4;
  q->value1 = 4;
  q->axisDistance = 0.04;
  // Cover, stirrup index and final value are the same numbers that Vanki_Read uses for data too
  // old to hold them; change them together.
  q->cover = 0.03;
  q->stirrupIndex = 2;
  q->group[0] = {4, 3, 1, 0, 0.0, 1};
  q->group[1] = {8, 2, 1, 0, 0.0, 1};
  q->finalValue = 0.09;
}

double VankiQBeton_Area(const VankiQBeton* q) {
  if (!q) return 0.0;
  // Shape 0 is a rectangle and shape 1 a circle of diameter b, with the factor pi / 4. For b = 0.4
  // the circle gives about 0.1257; h is not used there, and other shapes give 0.
  return q->shape == 0 ? q->b * q->h : q->shape == 1 ? 0.785398163397448 * q->b * q->b : 0.0;
}

double VankiQBeton_Axis_Distance(const VankiQBeton* q) {
  if (!q) return 0.0;
  // One group marked direct is enough to use the entered distance instead of the one derived from
  // cover, stirrup and bars.
  if (q->group[0].direct || q->group[1].direct) return q->axisDistance;
  const double e1 = Vanki_Edge(*q, q->group[0]), e2 = Vanki_Edge(*q, q->group[1]);
  // The layout picks the group that counts: 1, 3 and 4 take the second, 2 the larger of both, and
  // the others the first.
  if (q->layout == 1 || q->layout == 3 || q->layout == 4) return std::max(0.0, e2);
  if (q->layout == 2) return std::max(e1, e2);
  return std::max(e1, 0.0);
}

// Chooses the groups as VankiQBeton_Axis_Distance does and takes off half a bar. For a group with
// an edge of 0.046 and a bar of 0.012 that leaves 0.040, cover plus stirrup. Under layout 2 the
// largest edge and the largest bar are found separately and may come from different groups.
double VankiQBeton_Clear_Distance(const VankiQBeton* q) {
  if (!q) return 0.0;
  if (q->group[0].direct || q->group[1].direct) return 0.03;
  const double e1 = Vanki_Edge(*q, q->group[0]), e2 = Vanki_Edge(*q, q->group[1]);
  const double d1 = Vanki_Bar(q->group[0].diameterIndex), d2 = Vanki_Bar(q->group[1].diameterIndex);
  if (q->layout == 1 || q->layout == 3 || q->layout == 4) return std::max(0.0, e2) - std::max(0.0, d2) / 2;
  if (q->layout == 2) return std::max(e1, e2) - std::max(d1, d2) / 2;
  return std::max(e1, 0.0) - std::max(d1, 0.0) / 2;
}

// Filled by position, so a change to the member order of VankiQHolz would give these values
// another meaning.
void Init_VankiQHolz(VankiQHolz* q) { *q = VankiQHolz{0, 0.2, 0.2, 0, 0, 5}; }
void Copy_VankiQHolz(VankiQHolz* to, const VankiQHolz* from) { *to = *from; }
void Free_VankiQHolz(VankiQHolz*) {}

double VankiQHolz_Area(const VankiQHolz* q) {
  if (!q) return 0.0;
  return q->shape == 0 ? q->b * q->h : q->shape == 1 ? 0.785398163397448 * q->b * q->b : 0.0;
}

int Write_VankiQHolz(const VankiQHolz* q) {
  if (!q) return 1;
  if (Write_Record_Comment("VANKI_Q_HOLZ") || Write_Structure_Version(kVankiQHolzVersion) || Vanki_Wi(q->shape) ||
      Vanki_Wd(q->b) || Vanki_Wd(q->h) || End_Write_Line() || Vanki_Wi(q->materialKind) || Vanki_Wi(q->option) ||
      Vanki_Wi(q->gradeIndex) || End_Write_Line())
    return 1;
  return 0;
}

int Read_VankiQHolz(VankiQHolz* q) {
  if (!q) return 1;
  // From 1.95 on the section is a structure of its own; before, its fields
  // count by the enclosing data's version.
  const bool structure = Get_Read_Version() > 1.94;
  if (structure && Begin_Read_Structure(kVankiQHolzVersion) == 1) {
    // The structure is closed on this early exit too, so that each begin has its end.
    End_Read_Structure();
    return 1;
  }
  Vanki_Plain(&q->shape, 1.6, 0);
  // Failures are collected in ok instead of returning at once, because End_Read_Structure below
  // has to run in either case.
  bool ok = Vanki_Rd(&q->b, 1.6, 0.2) && Vanki_Rd(&q->h, 1.6, 0.2);
  if (ok) {
    Vanki_Plain(&q->materialKind, 1.61, 0);
    ok = Vanki_Ri(&q->option, 1.96, 0) && Vanki_Ri(&q->gradeIndex, 1.61, 5);
  }
  if (structure) End_Read_Structure();
  return ok ? 0 : 1;
}

// --- The record --------------------------------------------------------------

void Init_VankiData(VankiData* v) {
  *v = VankiData{};
  v->systemMode = 1;
  v->groupCode[0] = v->groupCode[1] = 2;
  for (auto& g : v->groupValues) g[0] = 0.0, g[1] = 0.0, g[2] = -1.0;
  v->columnLength = 3.0;
  Init_VankiQBeton(&v->qBeton);
  Init_VankiQHolz(&v->qHolz);
  // Uses columnLength, so the length must be set before this line, and Init_QLast follows once the
  // default height is known.
  Set_QLast_Default_Height(v->columnLength);
  Init_QLast(&v->loads);
  for (int i = 0; i < kVankiNwBeton; ++i) v->nwBeton[i] = kVankiNwBetonFields[i].def;
  // An allocated copy, since Free_VankiData releases it. Init_VankiData overwrites the record
  // without freeing anything, so a filled record has to go through Free_VankiData first.
  v->foundationText = Tool_Strdup("Fundamentbemessung");
  v->nwHolz = VankiNwHolz{};
  for (int i = 0; i < kVankiOli; ++i) v->oli[i] = kVankiOliFields[i].def;
  std::snprintf(v->versionText, sizeof v->versionText, "%s", "xxx");
}

void Free_VankiData(VankiData* v) {
  Free_QLast(&v->loads);
  Tool_Free(&v->foundationText);
  Tool_Free(&v->reals);
  v->realCount = 0;
}

// The target must already be initialized, because its old blocks are freed first. Everything that
// owns memory is then copied separately, so the two records share no block.
void Copy_VankiData(VankiData* to, const VankiData* from) {
  // Without this check a copy onto itself would free the source before reading it.
  if (to == from) return;
  Free_VankiData(to);
  QLast loads = to->loads;  // emptied by Free_VankiData
  *to = *from;
  // The assignment above also copied the source's pointers. Putting back the target's own loads
  // with empty arrays and zero counts keeps Copy_QLast from working on arrays that belong to the
  // source.
  to->loads = loads;
  to->loads.actions = nullptr;
  to->loads.imperfections = nullptr;
  to->loads.actionCount = to->loads.imperfectionCount = 0;
  Copy_QLast(&to->loads, &from->loads);
  to->foundationText = from->foundationText ? Tool_Strdup(from->foundationText) : nullptr;
  // Still the source's pointer at this point; clearing it leaves a source without values with no
  // shared array.
  to->reals = nullptr;
  to->realCount = 0;
  if (from->realCount > 0) {
    to->reals = static_cast<double*>(Tool_Realloc(nullptr, static_cast<long>(sizeof(double)) * from->realCount, 0));
    std::memcpy(to->reals, from->reals, sizeof(double) * from->realCount);
    to->realCount = from->realCount;
  }
}

VankiData& Global_VankiData() {
  (void)kVankiRegistered;
  if (!g_vanki_ready) {
    Init_VankiData(&g_vanki);
    g_vanki_ready = true;
  }
  return g_vanki;
}

// Sets only the material and the unit weight, and only for the two known program codes: '#' gives
// 0 and 25.0, '$' gives 1 and 7.0. Under another code both keep their values.
void Prepare_Global_VankiData() {
  VankiData& v = Global_VankiData();
  const int code = CurOb_Application_Number();
  if (code == '#') v.material = 0, v.loads.unitWeight = 25.0;
  if (code == '$') v.material = 1, v.loads.unitWeight = 7.0;
}

int Read_VankiData(FILE* f) {
  // Runs before the file is checked, so the record exists and suits the running program even when
  // the read then fails.
  Prepare_Global_VankiData();
  if (!f) return 1;
  const int opened = Begin_Read_Data(f, kVankiDataVersion);
  // This result counts as success and leaves the record as prepared; other nonzero results are
  // failures.
  if (opened == -1) return 0;
  if (opened != 0) return 1;
  return Vanki_Read(Global_VankiData(), Get_Read_Version());
}

int Write_VankiData(FILE* f) {
  if (!f || Begin_Write_Data(f, kVankiDataVersion)) return 1;
  VankiData& v = Global_VankiData();
  if (Vanki_Write(v)) return 1;
  if (const char* version = Vanki_Program_Version(); version && version[0])
    std::snprintf(v.versionText, sizeof v.versionText, "%s", version);
  return 0;
}

// --- Return information -------------------------------------------------------

void Init_VankRetinfo(VankRetinfo* r) {
  *r = VankRetinfo{};
  // The -1.0 is also what Read_VankRetinfo fills in for the real fields that older data lacks.
  r->field2 = r->field3 = r->field4 = r->field6 = r->field7 = r->field8 = r->field11 = r->field12 = -1.0;
  std::snprintf(r->field5, sizeof r->field5, "%s", "???");
}

void Copy_VankRetinfo(VankRetinfo* to, const VankRetinfo* from) { *to = *from; }
void Free_VankRetinfo(VankRetinfo*) {}

int Write_VankRetinfo(FILE* f, const VankRetinfo* r) {
  // The block's name stands before its version line.
  if (!f || !r || std::fprintf(f, "# VANKI_VANK_RETINFO\n") < 0 || Begin_Write_Data(f, kVankRetinfoVersion))
    return 1;
  if (Vanki_Wi(r->field1)) return 1;
  End_Write_Line();
  if (Vanki_Wd(r->field2) || Vanki_Wd(r->field3) || Vanki_Wd(r->field4)) return 1;
  End_Write_Line();
  if (Write_Typed_Field(r->field5, 't')) return 1;
  End_Write_Line();
  if (Vanki_Wd(r->field6)) return 1;
  End_Write_Line();
  if (Vanki_Wd(r->field7) || Vanki_Wd(r->field8) || Vanki_Wi(r->field9) || Vanki_Wi(r->field10) ||
      Vanki_Wd(r->field11) || Vanki_Wd(r->field12))
    return 1;
  End_Write_Line();
  return 0;
}

int Read_VankRetinfo(FILE* f, VankRetinfo* r) {
  // Unlike Read_VankiData, a result of -1 is a failure here too.
  if (!f || !r || Begin_Read_Data(f, kVankRetinfoVersion) != 0) return 1;
  // Stops at the first field that fails, with the earlier ones already stored. Fields of different
  // versions stand mixed, for instance field9 from 1.3 before field11 from 1.2, so the order must
  // follow Write_VankRetinfo and not the version numbers.
  return Vanki_Ri(&r->field1) && Vanki_Rd(&r->field2) && Vanki_Rd(&r->field3) && Vanki_Rd(&r->field4, 1.1, -1.0) &&
                 Vanki_Rt(r->field5, sizeof r->field5, 0.0) && Vanki_Rd(&r->field6) &&
                 Vanki_Rd(&r->field7, 1.2, -1.0) && Vanki_Rd(&r->field8, 1.2, -1.0) && Vanki_Ri(&r->field9, 1.3, 0) &&
                 Vanki_Ri(&r->field10, 1.4, 0) && Vanki_Rd(&r->field11, 1.2, -1.0) &&
                 Vanki_Rd(&r->field12, 1.2, -1.0)
             ? 0
             : 1;
}
