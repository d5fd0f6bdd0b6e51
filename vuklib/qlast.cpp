/*
 * Builds, copies, frees, writes, reads and evaluates a tree of loads: the record holds actions and
 * imperfections, an action holds load cases, and a load case holds point and line loads. The
 * arrays are resized through Qlast_Resize, while the links back up the tree are borrowed pointers
 * that must be set again when an array moves. Init functions overwrite a record without freeing
 * it; copying into or freeing a record with arrays needs one that was initialised before. Writing
 * and reading must keep the same field order, with version checks on the reading side.
 */
#include "vuklib/qlast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "itools/ombu.h"
#include "itools/rounding.h"
#include "itools/typdata.h"
#include "platform/vukstate.h"

namespace {

// Shared by Init_QEinzellast and Init_QLinienlast; a change affects loads initialised afterwards,
// not existing ones.
int g_qlast_default_height = 3;
// The initialiser hands over a function that puts the height back to 3, so that number must match
// the start value above.
const int kQlastRegistered = Register_State_Reset([] { g_qlast_default_height = 3; });

// Sets the length of an owned array. Zero or less frees it and leaves NULL. Elements that are cut
// off are not freed in depth, so arrays inside them must be released first. New elements get no
// defaults here; callers initialise or overwrite them before use. The address may change, which
// makes links into the old array stale.
template <typename T>
void Qlast_Resize(T** array, int n) {
  if (n <= 0) {
    if (*array) Tool_Free(array);
    *array = nullptr;
    return;
  }
  *array = static_cast<T*>(Tool_Realloc(*array, static_cast<long>(sizeof(T)) * n, 0));
}

// Cuts the text to kQLastTextSize - 1 characters plus the terminator and stores an empty string
// for NULL; field must have room for kQLastTextSize.
void Qlast_Name(char* field, const char* text) { std::snprintf(field, kQLastTextSize, "%s", text ? text : ""); }

// Ignores the sign and tiny remainders: 0.004 is zero at 2 decimals but not at 3.
bool Qlast_Zero(double v, int decimals) { return Round_Value(std::fabs(v), decimals) == 0.0; }

// Links of every element to the records that hold it.
void Qlast_Link_Lastfall(QLastfall* lf, QEinw* owner) {
  // Stores the addresses of owner and lf, so both must already be at their final place.
  lf->owner = owner;
  for (int k = 0; k < lf->pointLoadCount; ++k) lf->pointLoads[k].action = owner, lf->pointLoads[k].loadCase = lf;
  for (int k = 0; k < lf->lineLoadCount; ++k) lf->lineLoads[k].action = owner, lf->lineLoads[k].loadCase = lf;
}

void Qlast_Link_Einw(QEinw* a) {
  for (int j = 0; j < a->loadCaseCount; ++j) Qlast_Link_Lastfall(&a->loadCases[j], a);
}

// Needed after the actions or a load case array has moved, since the loads point into both.
void Qlast_Link(QLast* q) {
  for (int i = 0; i < q->actionCount; ++i) Qlast_Link_Einw(&q->actions[i]);
}

// The write helpers pass on 0 for success, so a chain with || stops at the first failure. The read
// helpers below turn this round and return true for success.
int Qlast_Wi(int v) { return Write_Typed_Field(&v, 'i'); }
int Qlast_Wd(double v) { return Write_Typed_Field(&v, 'd'); }

bool Qlast_Ri(int* v, double since, double def) { return Read_Typed_Field(v, 'i', since, def) == 0; }
bool Qlast_Rd(double* v, double since, double def) { return Read_Typed_Field(v, 'd', since, def) == 0; }
// Reads into a buffer of the typed text size first, then copies with the cut of Qlast_Name. When
// reading fails, field keeps its old text.
bool Qlast_Rt(char* field) {
  char text[kTypedTextSize];
  if (Read_Typed_Field(text, 't', 0.0, 0.0)) return false;
  Qlast_Name(field, text);
  return true;
}
// A plain integer: 1 when no number can be read.
void Qlast_Plain(int* v) { *v = Read_Plain_Int_Field(); }
// A count of the structure; beyond the bounds the read fails.
bool Qlast_Count(int* n, double since = 0.0) {
  return Qlast_Ri(n, since, 0.0) && *n >= 0 && *n <= kQLastMaxCount;
}

int Write_Punktlast(const QEinzellast& p) {
  if (Write_Record_Comment("QEINZELLAST")) return 1;
  // The line is closed on failure too, so the next record starts on a new one. Read_Lastfall
  // expects the fields in this order.
  if (Qlast_Wi(p.id) || Qlast_Wi(p.type)) return End_Write_Line(), 1;
  for (double v : {p.height, p.value1, p.value2, p.N, p.Qy, p.Qz, p.Mx, p.My, p.Mz})
    if (Qlast_Wd(v)) return End_Write_Line(), 1;
  return End_Write_Line();
}

int Write_Linienlast(const QLinienlast& l) {
  if (Write_Record_Comment("QLINIENLAST")) return 1;
  if (Qlast_Wi(l.id) || Qlast_Wi(l.kind) || Qlast_Wi(l.direction) || Qlast_Wi(l.option))
    return End_Write_Line(), 1;
  for (double v : {l.range1, l.range2, l.lowerHeight, l.upperHeight, l.value3, l.value4, l.qLower, l.qUpper})
    if (Qlast_Wd(v)) return End_Write_Line(), 1;
  return End_Write_Line();
}

// Puts each count on its own line ahead of its loads, so that the reader can size the arrays
// before filling them.
void Write_Lastfall(const QLastfall& lf) {
  Write_Record_Comment("QLASTFALL");
  if (Qlast_Wi(lf.id) || Write_Typed_Field(lf.name, 't') || Qlast_Wi(lf.attribute)) {
    End_Write_Line();
  } else {
    End_Write_Line();
  }
  Qlast_Wi(lf.pointLoadCount);
  End_Write_Line();
  for (int k = 0; k < lf.pointLoadCount; ++k) Write_Punktlast(lf.pointLoads[k]);
  Qlast_Wi(lf.lineLoadCount);
  End_Write_Line();
  for (int k = 0; k < lf.lineLoadCount; ++k) Write_Linienlast(lf.lineLoads[k]);
}

// 0, or 1 when a count broke the bounds.
int Read_Lastfall(QLastfall* lf, QEinw* owner) {
  // Defaults come first, so each return below leaves a record with valid pointers and counts. A
  // field that cannot be read ends the load case with 0.
  Init_QLastfall(lf, owner, "neuer Lastfall");
  if (!Qlast_Ri(&lf->id, 0, -1) || !Qlast_Rt(lf->name) || !Qlast_Ri(&lf->attribute, 0, 0)) return 0;
  int n = 0;
  if (!Qlast_Ri(&n, 0, 0)) return 0;
  if (n < 0 || n > kQLastMaxCount) return 1;
  Qlast_Resize(&lf->pointLoads, n);
  // The count may be set before the loop, as each pass initialises its load first and nothing
  // leaves the loop early.
  lf->pointLoadCount = n;
  for (int k = 0; k < n; ++k) {
    QEinzellast& p = lf->pointLoads[k];
    Init_QEinzellast(&p, owner, lf);
    if (!Qlast_Ri(&p.id, 0, -1)) continue;
    // For data before 1.44 no type is read; 0 then replaces the 2 set by Init_QEinzellast.
    if (Get_Read_Version() < 1.44)
      p.type = 0;
    else
      Qlast_Plain(&p.type);
    // Stops at the first value that cannot be read; the rest keep their defaults.
    for (double* v : {&p.height, &p.value1, &p.value2, &p.N, &p.Qy, &p.Qz, &p.Mx, &p.My, &p.Mz})
      if (!Qlast_Rd(v, 0, 0)) break;
  }
  if (!Qlast_Ri(&n, 0, 0)) return 0;
  if (n < 0 || n > kQLastMaxCount) return 1;
  Qlast_Resize(&lf->lineLoads, n);
  lf->lineLoadCount = n;
  for (int k = 0; k < n; ++k) {
    QLinienlast& l = lf->lineLoads[k];
    Init_QLinienlast(&l, owner, lf);
    if (!Qlast_Ri(&l.id, 0, -1)) continue;
    Qlast_Plain(&l.kind);
    Qlast_Plain(&l.direction);
    if (Get_Read_Version() < 1.43)
      l.option = 7;
    else
      Qlast_Plain(&l.option);
    // The default of -1.0 fits Qlast_Sum_Lastfall, which takes a negative lower height as 0 and a
    // negative upper one as the full length. With -1.0 in both, the load covers the whole length.
    if (!Qlast_Rd(&l.range1, 0, 0) || !Qlast_Rd(&l.range2, 0, 0) || !Qlast_Rd(&l.lowerHeight, 1.42, -1.0) ||
        !Qlast_Rd(&l.upperHeight, 1.42, -1.0))
      continue;
    for (double* v : {&l.value3, &l.value4, &l.qLower, &l.qUpper})
      if (!Qlast_Rd(v, 0, 0)) break;
  }
  return 0;
}

// Gives 1 for a count beyond the bounds, here or in a load case, and 0 otherwise, even when a
// field could not be read.
int Read_Einw(QEinw* a) {
  Init_QEinw(a);
  if (!Qlast_Ri(&a->id, 0, -1) || !Qlast_Ri(&a->active, 1.46, 1) || !Qlast_Rt(a->name)) return 0;
  Qlast_Plain(&a->kind);
  Qlast_Plain(&a->category);
  int n = 0;
  if (!Qlast_Ri(&n, 0, 0)) return 0;
  if (n < 0 || n > kQLastMaxCount) return 1;
  Qlast_Resize(&a->loadCases, n);
  a->loadCaseCount = n;
  // Sets up the whole array before reading any of it: a failure in the loop below returns at once
  // while the count already covers the rest, and Free_QEinw would then follow uninitialised
  // pointers.
  for (int j = 0; j < n; ++j) Init_QLastfall(&a->loadCases[j], a, "neuer Lastfall");
  for (int j = 0; j < n; ++j)
    if (Read_Lastfall(&a->loadCases[j], a)) return 1;
  return 0;
}

// Judges forces, moments and the two end values of line loads, not heights or other fields. A load
// case without loads is empty. End values are tested one by one, so 5 and -5 do not cancel out.
bool Lastfall_Empty(const QLastfall& lf) {
  for (int k = 0; k < lf.pointLoadCount; ++k) {
    const QEinzellast& p = lf.pointLoads[k];
    for (double v : {p.N, p.Qy, p.Qz, p.Mx, p.My, p.Mz})
      if (!Qlast_Zero(v, 4)) return false;
  }
  for (int k = 0; k < lf.lineLoadCount; ++k)
    if (!Qlast_Zero(lf.lineLoads[k].qLower, 4) || !Qlast_Zero(lf.lineLoads[k].qUpper, 4)) return false;
  return true;
}

// Sums per axis, 0 to 2 for x, y and z, with positive and negative parts apart. Loads of 5 and -3
// give pos 5 and neg -3, from which Qlast_Store forms 2, -3 or 5.
struct Qlast_Sums {
  double pos[3] = {}, neg[3] = {};
  void Add(int axis, double v) { (v > 0 ? pos : neg)[axis] += v; }
};

void Qlast_Sum_Lastfall(const QLastfall& lf, double length, Qlast_Sums& s) {
  for (int k = 0; k < lf.pointLoadCount; ++k) {
    const QEinzellast& p = lf.pointLoads[k];
    s.Add(0, p.N);
    s.Add(1, p.Qy);
    s.Add(2, p.Qz);
  }
  for (int k = 0; k < lf.lineLoadCount; ++k) {
    const QLinienlast& l = lf.lineLoads[k];
    // Line loads of another kind are left out of the sums. The check on direction also keeps the
    // index within the arrays of Qlast_Sums.
    if (l.kind != 0 || l.direction < 0 || l.direction > 2) continue;
    // A height counts as negative only when it is still below zero after rounding to 3 decimals,
    // so -0.0004 does not switch to the replacement value.
    const double a = Round_Value(l.lowerHeight, 3) < 0 ? 0.0 : l.lowerHeight;
    const double b = Round_Value(l.upperHeight, 3) < 0 ? length : std::min(length, l.upperHeight);
    const double q = (l.qLower + l.qUpper) / 2;
    // Range times mean value: heights 1 and 3 with end values 2 and 4 give 2 * 3 = 6. The 0.0
    // stops a range that starts above its end, or above length, from turning the sign.
    s.Add(l.direction, std::max(b - a, 0.0) * q);
  }
}

// A sign of 0 stores the total, below 0 the negative part, above 0 the positive part. NULL targets
// are skipped, so a caller may ask for single axes.
void Qlast_Store(const Qlast_Sums& s, int sign, double* x, double* y, double* z) {
  double* out[3] = {x, y, z};
  for (int i = 0; i < 3; ++i)
    if (out[i]) *out[i] = sign == 0 ? s.pos[i] + s.neg[i] : sign < 0 ? s.neg[i] : s.pos[i];
}

}  // namespace

// --- Elements --------------------------------------------------------------

void Set_QLast_Default_Height(double value) {
  (void)kQlastRegistered;
  // Rounds to a whole number, halves away from zero: 2.5 becomes 3.
  g_qlast_default_height = static_cast<int>(std::lround(value));
}

int QLast_Default_Height() { return g_qlast_default_height; }

// Sets both links at once, so a load initialised at its final place needs no relinking.
void Init_QEinzellast(QEinzellast* p, QEinw* action, QLastfall* lf) {
  *p = QEinzellast{};
  p->id = -1;
  p->action = action;
  p->loadCase = lf;
  p->type = 2;
  p->height = g_qlast_default_height;
}

void Init_QLinienlast(QLinienlast* l, QEinw* action, QLastfall* lf) {
  *l = QLinienlast{};
  l->id = -1;
  l->action = action;
  l->loadCase = lf;
  l->direction = 1;
  l->upperHeight = g_qlast_default_height;
}

// Copies the links as well: a copy placed in another load case points to the old one until it is
// relinked.
void Copy_QEinzellast(QEinzellast* to, const QEinzellast* from) { *to = *from; }
void Copy_QLinienlast(QLinienlast* to, const QLinienlast* from) { *to = *from; }
void Free_QEinzellast(QEinzellast*) {}
void Free_QLinienlast(QLinienlast*) {}

void Init_QImperfektion(QImperfektion* imp, const char* name) {
  *imp = QImperfektion{};
  imp->id = -1;
  Qlast_Name(imp->name, name);
}

// Overwrites without freeing, so a load case that already has loads must go through Free_QLastfall
// first or its arrays are lost.
void Init_QLastfall(QLastfall* lf, QEinw* owner, const char* name) {
  *lf = QLastfall{};
  lf->id = -1;
  Qlast_Name(lf->name, name);
  lf->owner = owner;
}

// Leaves NULL arrays and counts of 0, so a second call does nothing and the record can be filled
// again. The id, name and owner stay.
void Free_QLastfall(QLastfall* lf) {
  Qlast_Resize(&lf->pointLoads, 0);
  Qlast_Resize(&lf->lineLoads, 0);
  lf->pointLoadCount = lf->lineLoadCount = 0;
}

void Copy_QLastfall_Loads(QLastfall* to, const QLastfall* from) {
  Qlast_Resize(&to->pointLoads, from->pointLoadCount);
  Qlast_Resize(&to->lineLoads, from->lineLoadCount);
  to->pointLoadCount = from->pointLoadCount;
  to->lineLoadCount = from->lineLoadCount;
  // With a count of 0 the resize has left the target array NULL, which must not reach memcpy.
  if (from->pointLoadCount > 0)
    std::memcpy(to->pointLoads, from->pointLoads, sizeof(QEinzellast) * from->pointLoadCount);
  if (from->lineLoadCount > 0)
    std::memcpy(to->lineLoads, from->lineLoads, sizeof(QLinienlast) * from->lineLoadCount);
  // The copied bytes still hold the links of the source; this points them to the target and its
  // own action.
  Qlast_Link_Lastfall(to, to->owner);
}

// Keeps the owner of the target, which must be set beforehand. The old loads are freed in either
// case, so without with_loads the target ends up with none. Copying onto itself is caught first,
// because freeing would destroy the source.
void Copy_QLastfall(QLastfall* to, const QLastfall* from, int with_loads) {
  if (to == from) return;
  Free_QLastfall(to);
  to->id = from->id;
  Qlast_Name(to->name, from->name);
  to->attribute = from->attribute;
  if (with_loads) Copy_QLastfall_Loads(to, from);
}

void Init_QEinw(QEinw* a) {
  *a = QEinw{};
  a->id = -1;
  a->active = 1;
  Qlast_Name(a->name, "neue Einwirkung");
  a->category = 10;
}

void Free_QEinw(QEinw* a) {
  // Loads go first: once the load case array is freed, their addresses are lost.
  for (int j = 0; j < a->loadCaseCount; ++j) Free_QLastfall(&a->loadCases[j]);
  Qlast_Resize(&a->loadCases, 0);
  a->loadCaseCount = 0;
}

void Copy_QEinw_Lastfaelle(QEinw* to, const QEinw* from) {
  for (int j = 0; j < to->loadCaseCount; ++j) Free_QLastfall(&to->loadCases[j]);
  Qlast_Resize(&to->loadCases, from->loadCaseCount);
  to->loadCaseCount = from->loadCaseCount;
  for (int j = 0; j < to->loadCaseCount; ++j) {
    // Copy_QLastfall begins by freeing the target's arrays, so a new slot needs NULL pointers
    // before the call. This also sets the owner that the copied loads are linked to.
    Init_QLastfall(&to->loadCases[j], to, "");
    Copy_QLastfall(&to->loadCases[j], &from->loadCases[j], 1);
  }
  Qlast_Link_Einw(to);
}

// The old load cases are freed even when with_load_cases is 0; the target then has none.
void Copy_QEinw(QEinw* to, const QEinw* from, int with_load_cases) {
  if (to == from) return;
  Free_QEinw(to);
  to->id = from->id;
  to->active = from->active;
  Qlast_Name(to->name, from->name);
  to->kind = from->kind;
  to->category = from->category;
  if (with_load_cases) Copy_QEinw_Lastfaelle(to, from);
}

// --- The record ------------------------------------------------------------

void Init_QLast(QLast* q) {
  struct Standard {
    const char* name;
    int kind, category;
  } standard[12] = {
      {"ständige Lasten", 0, 10},
      {"veränderliche Nutzlast in Wohn- oder Büroräumen", 1, 0},
      {"veränderliche Nutzlast in Versammlungs- oder Verkaufsräumen", 1, 1},
      {"veränderliche Nutzlast in Lagerräumen", 1, 2},
      {"Verkehrslast mit Fahrzeugen bis 30 kN", 1, 3},
      // Both vehicle actions carry category 3, as the exchanging programs expect.
      {"Verkehrslast mit Fahrzeugen bis 160 kN", 1, 3},
      {"Verkehrslast auf Dächern", 1, 5},
      {"Schneelasten", 1, 6},
      {"Windlasten", 1, 7},
      {"sonstige veränderliche Lasten", 1, 10},
      {"Sonderlasten", 4, 10},
      {"Erdbeben", 5, 10},
  };
  *q = QLast{};
  q->selfWeight = 1;
  q->unitWeight = 25.0;
  q->option = 1;
  Qlast_Resize(&q->actions, 12);
  q->actionCount = 12;
  for (int i = 0; i < 12; ++i) {
    QEinw& a = q->actions[i];
    Init_QEinw(&a);
    Qlast_Name(a.name, standard[i].name);
    a.kind = standard[i].kind;
    a.category = standard[i].category;
  }
  QEinw& g = q->actions[0];
  Qlast_Resize(&g.loadCases, 1);
  g.loadCaseCount = 1;
  Init_QLastfall(&g.loadCases[0], &g, "Eigengewicht");
  QLastfall& lf = g.loadCases[0];
  Qlast_Resize(&lf.pointLoads, 1);
  lf.pointLoadCount = 1;
  // None of the arrays is resized after this point, so the addresses stored as links stay valid
  // without a call of Qlast_Link.
  Init_QEinzellast(&lf.pointLoads[0], &g, &lf);
  lf.pointLoads[0].N = 20.0;
}

// Frees from the inside outwards. Imperfections own no arrays, so theirs goes in one piece; the
// weights and the option keep their values.
void Free_QLast(QLast* q) {
  for (int i = 0; i < q->actionCount; ++i) Free_QEinw(&q->actions[i]);
  Qlast_Resize(&q->actions, 0);
  Qlast_Resize(&q->imperfections, 0);
  q->actionCount = q->imperfectionCount = 0;
}

void Copy_QLast(QLast* to, const QLast* from) {
  if (to == from) return;
  Free_QLast(to);
  to->selfWeight = from->selfWeight;
  to->selfWeightPerLength = from->selfWeightPerLength;
  to->unitWeight = from->unitWeight;
  to->weightPerLength = from->weightPerLength;
  Qlast_Resize(&to->actions, from->actionCount);
  to->actionCount = from->actionCount;
  for (int i = 0; i < to->actionCount; ++i) {
    // Needed before the copy, as Copy_QEinw frees its target first and would otherwise follow
    // uninitialised pointers.
    Init_QEinw(&to->actions[i]);
    Copy_QEinw(&to->actions[i], &from->actions[i], 1);
  }
  Qlast_Link(to);
  to->option = from->option;
  Qlast_Resize(&to->imperfections, from->imperfectionCount);
  to->imperfectionCount = from->imperfectionCount;
  if (to->imperfectionCount > 0)
    std::memcpy(to->imperfections, from->imperfections, sizeof(QImperfektion) * to->imperfectionCount);
}

// Writes version, weights, actions with their load cases, option and imperfections, framed by two
// comments. Read_QLast walks the same order, so a new field needs its place in both and a version
// for older data there. A NULL record gives 1.
int Write_QLast(const QLast* q) {
  if (!q) return 1;
  if (Write_Record_Comment("QLAST START") || Write_Structure_Version(kQLastVersion)) return 1;
  if (Qlast_Wi(q->selfWeight) || Qlast_Wi(q->selfWeightPerLength) || Qlast_Wd(q->unitWeight) ||
      Qlast_Wd(q->weightPerLength))
    return 1;
  End_Write_Line();
  if (Qlast_Wi(q->actionCount)) return 1;
  End_Write_Line();
  for (int i = 0; i < q->actionCount; ++i) {
    const QEinw& a = q->actions[i];
    Write_Record_Comment("QEINW");
    if (!(Qlast_Wi(a.id) || Qlast_Wi(a.active) || Write_Typed_Field(a.name, 't') || Qlast_Wi(a.kind)))
      Qlast_Wi(a.category);
    End_Write_Line();
    Qlast_Wi(a.loadCaseCount);
    End_Write_Line();
    for (int j = 0; j < a.loadCaseCount; ++j) Write_Lastfall(a.loadCases[j]);
  }
  if (Qlast_Wi(q->option)) return 1;
  End_Write_Line();
  // The first imperfection's comment stands on the count's line.
  if (Qlast_Wi(q->imperfectionCount)) return 1;
  for (int k = 0; k < q->imperfectionCount; ++k) {
    const QImperfektion& imp = q->imperfections[k];
    Write_Record_Comment("QIMPERFEKTION");
    if (!(Qlast_Wi(imp.id) || Write_Typed_Field(imp.name, 't') || Qlast_Wi(imp.direction)))
      for (double v : imp.value)
        if (Qlast_Wd(v)) break;
    End_Write_Line();
  }
  End_Write_Line();
  return Write_Record_Comment("QLAST ENDE");
}

// The record must be initialised, because its old actions are freed. Old actions and imperfections
// are each replaced only after their new count has been accepted. A failure after that gives 1 and
// leaves a partly read record that Free_QLast can still release.
int Read_QLast(QLast* q) {
  if (!q) return 1;
  int result = 1;
  if (Begin_Read_Structure(kQLastVersion) == 0) result = 0;
  if (result == 0) {
    int n = 0;
    if (!Qlast_Ri(&q->selfWeight, 1.3, 1)) result = 1;
    if (Get_Read_Version() < 1.3)
      q->selfWeightPerLength = 0;
    else if (result == 0)
      Qlast_Plain(&q->selfWeightPerLength);
    // A failure further up ends the chain at its first part, so nothing more is read.
    if (result == 1 || !Qlast_Rd(&q->unitWeight, 1.3, 25.0) || !Qlast_Rd(&q->weightPerLength, 1.3, 0.0) || !Qlast_Count(&n))
      result = 1;
    if (result == 0) {
      for (int i = 0; i < q->actionCount; ++i) Free_QEinw(&q->actions[i]);
      Qlast_Resize(&q->actions, n);
      q->actionCount = n;
      // Initialises the whole array first, since the next loop stops at a failure while the count
      // already covers the unread actions.
      for (int i = 0; i < n; ++i) Init_QEinw(&q->actions[i]);
      for (int i = 0; i < n && result == 0; ++i) result = Read_Einw(&q->actions[i]);
      Qlast_Link(q);
    }
    if (result == 0 && (!Qlast_Ri(&q->option, 1.2, 1) || !Qlast_Count(&n, 1.4))) result = 1;
    if (result == 0) {
      Qlast_Resize(&q->imperfections, n);
      q->imperfectionCount = n;
      for (int k = 0; k < n; ++k) {
        QImperfektion& imp = q->imperfections[k];
        Init_QImperfektion(&imp, "Imperfektion");
        if (!Qlast_Ri(&imp.id, 0, -1) || !Qlast_Rt(imp.name)) continue;
        Qlast_Plain(&imp.direction);
        // The sixth value is read with version 1.41, the first five with 0.0; a failure leaves the
        // remaining ones at their defaults.
        for (int v = 0; v < 6; ++v)
          if (!Qlast_Rd(&imp.value[v], v == 5 ? 1.41 : 0.0, 0.0)) break;
      }
    }
  }
  // Closed in every case, so the enclosing data keeps its own version.
  End_Read_Structure();
  return result;
}

// --- Questions and changes -------------------------------------------------

int QLast_Count_Lastfaelle(const QLast* q) {
  // Testing q in the loop condition makes a NULL record count as 0.
  int n = 0;
  for (int i = 0; q && i < q->actionCount; ++i) n += q->actions[i].loadCaseCount;
  return n;
}

int QLast_Count_Einzellasten(const QLast* q) {
  int n = 0;
  for (int i = 0; q && i < q->actionCount; ++i)
    for (int j = 0; j < q->actions[i].loadCaseCount; ++j) n += q->actions[i].loadCases[j].pointLoadCount;
  return n;
}

int QLast_Count_Linienlasten(const QLast* q) {
  int n = 0;
  for (int i = 0; q && i < q->actionCount; ++i)
    for (int j = 0; j < q->actions[i].loadCaseCount; ++j) n += q->actions[i].loadCases[j].lineLoadCount;
  return n;
}

int QLastfall_Count_Loads(const QLastfall* lf) { return lf ? lf->pointLoadCount + lf->lineLoadCount : 0; }

// For y the force Qy or the moment Mz counts, for z the force Qz or the moment My, for x just N;
// Mx is not looked at. Values that round to zero at 2 decimals do not count, and a letter other
// than x, y or z gives 0.
int QLastfall_Has_Direction(const QLastfall* lf, char d) {
  if (!lf || (d != 'x' && d != 'y' && d != 'z')) return 0;
  for (int k = 0; k < lf->pointLoadCount; ++k) {
    const QEinzellast& p = lf->pointLoads[k];
    const bool counts = d == 'y'   ? !Qlast_Zero(p.Qy, 2) || !Qlast_Zero(p.Mz, 2)
                        : d == 'z' ? !Qlast_Zero(p.Qz, 2) || !Qlast_Zero(p.My, 2)
                                   : !Qlast_Zero(p.N, 2);
    if (counts) return 1;
  }
  const int direction = d == 'x' ? 0 : d == 'y' ? 1 : 2;
  for (int k = 0; k < lf->lineLoadCount; ++k) {
    const QLinienlast& l = lf->lineLoads[k];
    // Goes by the mean, so end values of 5 and -5 count as no load here, although Lastfall_Empty
    // keeps such a load case.
    if (Qlast_Zero((l.qLower + l.qUpper) / 2, 3)) continue;
    if (l.direction == direction) return 1;
  }
  return 0;
}

int QEinw_Has_Direction(const QEinw* a, char d) {
  for (int j = 0; a && j < a->loadCaseCount; ++j)
    if (QLastfall_Has_Direction(&a->loadCases[j], d)) return 1;
  return 0;
}

int QLast_Has_Direction(const QLast* q, char d) {
  for (int i = 0; q && i < q->actionCount; ++i)
    if (QEinw_Has_Direction(&q->actions[i], d)) return 1;
  return 0;
}

// A NULL load case stores zeros, so the targets are written in any case.
void QLastfall_Resultants(const QLastfall* lf, int sign, double length, double* x, double* y, double* z) {
  Qlast_Sums s;
  if (lf) Qlast_Sum_Lastfall(*lf, length, s);
  Qlast_Store(s, sign, x, y, z);
}

// Signs are split load by load, so adding the parts of the load cases equals summing their loads
// at once: cases with 5 and -3 give 5 for a positive sign, not 2. The local r takes the parts
// because x, y and z may be NULL.
void QEinw_Resultants(const QEinw* a, int sign, double length, double* x, double* y, double* z) {
  double sum[3] = {};
  for (int j = 0; a && j < a->loadCaseCount; ++j) {
    double r[3];
    QLastfall_Resultants(&a->loadCases[j], sign, length, &r[0], &r[1], &r[2]);
    for (int i = 0; i < 3; ++i) sum[i] += r[i];
  }
  if (x) *x = sum[0];
  if (y) *y = sum[1];
  if (z) *z = sum[2];
}

// Adds up the actions in the same way; their active field plays no part.
void QLast_Resultants(const QLast* q, int sign, double length, double* x, double* y, double* z) {
  double sum[3] = {};
  for (int i = 0; q && i < q->actionCount; ++i) {
    double r[3];
    QEinw_Resultants(&q->actions[i], sign, length, &r[0], &r[1], &r[2]);
    for (int k = 0; k < 3; ++k) sum[k] += r[k];
  }
  if (x) *x = sum[0];
  if (y) *y = sum[1];
  if (z) *z = sum[2];
}

// Sets the force along f and the moment about m to zero, each chosen on its own; a letter other
// than x, y or z leaves that part alone. The zeroed loads stay in place until QLast_Remove_Empty
// drops load cases that have become empty.
void QLast_Clear_Direction(QLast* q, char f, char m) {
  if (!q) return;
  // Line loads follow f alone. The -1 stands for no axis and is tested below, so that a line load
  // whose direction is -1 is not matched by accident.
  const int direction = f == 'x' ? 0 : f == 'y' ? 1 : f == 'z' ? 2 : -1;
  for (int i = 0; i < q->actionCount; ++i)
    for (int j = 0; j < q->actions[i].loadCaseCount; ++j) {
      QLastfall& lf = q->actions[i].loadCases[j];
      for (int k = 0; k < lf.pointLoadCount; ++k) {
        QEinzellast& p = lf.pointLoads[k];
        if (f == 'x') p.N = 0;
        if (f == 'y') p.Qy = 0;
        if (f == 'z') p.Qz = 0;
        if (m == 'x') p.Mx = 0;
        if (m == 'y') p.My = 0;
        if (m == 'z') p.Mz = 0;
      }
      for (int k = 0; k < lf.lineLoadCount; ++k)
        if (direction >= 0 && lf.lineLoads[k].direction == direction) lf.lineLoads[k].qLower = lf.lineLoads[k].qUpper = 0;
    }
  for (int k = 0; k < q->imperfectionCount; ++k) {
    QImperfektion& imp = q->imperfections[k];
    // Imperfections number their directions differently from line loads: y is 0 and z is 1 here,
    // against 1 and 2 there. The first two values are kept.
    if ((f == 'y' && imp.direction == 0) || (f == 'z' && imp.direction == 1))
      for (int v = 2; v < 6; ++v) imp.value[v] = 0;
  }
}

// Drops empty load cases and imperfections by moving the kept ones down in place, in their old
// order. Actions stay even when no load case is left.
void QLast_Remove_Empty(QLast* q) {
  if (!q) return;
  for (int i = 0; i < q->actionCount; ++i) {
    QEinw& a = q->actions[i];
    int kept = 0;
    for (int j = 0; j < a.loadCaseCount; ++j) {
      if (Lastfall_Empty(a.loadCases[j])) {
        Free_QLastfall(&a.loadCases[j]);
        continue;
      }
      // The assignment hands the load arrays over to the lower slot. With the second of three
      // cases empty, case 2 moves to slot 1; its old slot is cut off by the resize without
      // freeing, as the arrays now belong to slot 1.
      if (kept != j) a.loadCases[kept] = a.loadCases[j];
      ++kept;
    }
    Qlast_Resize(&a.loadCases, kept);
    a.loadCaseCount = kept;
    // Moving and resizing have changed addresses, so the loads would still point to their former
    // load case.
    Qlast_Link_Einw(&a);
  }
  int kept = 0;
  for (int k = 0; k < q->imperfectionCount; ++k) {
    const QImperfektion& imp = q->imperfections[k];
    bool empty = true;
    // Looks at the four values that QLast_Clear_Direction sets to zero; the first two alone do not
    // keep an imperfection.
    for (int v = 2; v < 6; ++v) empty = empty && Qlast_Zero(imp.value[v], 4);
    if (empty) continue;
    if (kept != k) q->imperfections[kept] = imp;
    ++kept;
  }
  Qlast_Resize(&q->imperfections, kept);
  q->imperfectionCount = kept;
}

// For callers that have moved or resized arrays themselves; sets links and changes no other field.
void QLast_Relink(QLast* q) {
  if (q) Qlast_Link(q);
}
