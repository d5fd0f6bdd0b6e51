/*
 * Turns the value range of one result column into the levels of filled contour bands, hands these
 * to pxSCnt, and keeps the settings behind them as a record with a text form. Binding a part and a
 * selection list through update runs statistics, level layout and number format in that order;
 * until both are bound, recompute does nothing. getSettings and setSettings move the stored part
 * of the state to and from ContourSettings. The value type table and the text reader tell the
 * shared default record by its address and never delete or overwrite it. Palette, change counter
 * and archive handle are process-wide.
 */
#include "viewer/contour.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "classlib/thing.h"
#include "geom/geogroup.h"
#include "itools/textfile.h"
#include "platform/pxcontour.h"
#include "platform/keyfile.h"
#include "platform/olilayout.h"
#include "platform/vukenv.h"
#include "platform/vukstate.h"
#include "viewer/selectlist.h"

namespace {

constexpr int kHistogramBins = 50;
// 1/49: from bin 0 to bin 49 there are 49 steps, so bin 0 maps to the lower bound and bin 49 to
// the upper one.
constexpr float kInverse49 = 0.020408163f;
// A column counts as empty when both of its bounds are closer to 0 than this.
constexpr float kNoData = 1e-6f;

const int kDefaultColours[6] = {1, 2, 3, 4, 5, 6};

struct Contour_State {
  PaletteProps builtinPalette{6, kDefaultColours, 0};
  PaletteProps* palette = &builtinPalette;
  int32_t counter = 0;
  int archive = -1;
  // The counter runs on over a reset, so stamps drawn afterwards differ from those that objects
  // already hold.
  void Reset() {
    palette = &builtinPalette;
    archive = -1;
  }
};
Contour_State& State() {
  static Contour_State s;
  return s;
}
const int kContourResetRegistered = Register_State_Reset([] { State().Reset(); });

// Built on the first call and then kept. Its address matters as much as its values: the functions
// below compare pointers with it to see whether a record is an own one.
ContourSettings* Shared_Default() {
  static ContourSettings* record = [] {
    if (!defaultPalette()) reportNullPointer("ContourProps::ContourProps(...)");
    contourChangeCounter();
    auto* r = new ContourSettings();
    r->flags = kContourCutPeaks;
    return r;
  }();
  return record;
}

// Bitwise comparison: the 24 four-byte fields fill the 96 bytes without padding. A level of -0
// therefore differs from 0.
bool Same_Record(const ContourSettings* a, const ContourSettings* b) { return std::memcmp(a, b, sizeof *a) == 0; }

void* Ops_Default() { return contourDefaultSettings(); }
// Returns the default so that the caller can put it in place of the freed pointer.
void* Ops_Release(void* record) {
  if (record && record != contourDefaultSettings()) delete static_cast<ContourSettings*>(record);
  return contourDefaultSettings();
}
void* Ops_Read(FILE* file, void* record) { return readContourPropsText(file, static_cast<ContourSettings*>(record)); }
int Ops_Write(FILE* file, const void* record) {
  return writeContourPropsText(file, static_cast<const ContourSettings*>(record));
}
// The result, not the target, is the record to go on with: an own target is overwritten in place,
// the shared default is replaced by a new copy, and a null target yields the default. A null
// source leaves an own target as it is.
void* Ops_Assign(void* target, const void* source) {
  ContourSettings* def = contourDefaultSettings();
  auto* t = static_cast<ContourSettings*>(target);
  auto* s = static_cast<const ContourSettings*>(source);
  if (s == def) {
    if (!t || t == def) return def;
    *t = *def;
    return t;
  }
  if (t == def) return new (std::nothrow) ContourSettings(s ? *s : *def);
  if (!t) return def;
  if (s) *t = *s;
  return t;
}
void Ops_Reset(void* record) {
  ContourSettings* def = contourDefaultSettings();
  if (record && record != def) *static_cast<ContourSettings*>(record) = *def;
}

}  // namespace

PaletteProps::PaletteProps(int count, const int* c, int sub) : colours(c), colourCount(count), subdivisions(sub) {
  if (!c) reportNullPointer("PaletteProps::PaletteProps(...)");
}

// Only the pointer is kept, so the palette must outlive its use here. Objects built earlier stay
// with the palette they were given.
void setDefaultPalette(PaletteProps* palette) {
  (void)kContourResetRegistered;
  State().palette = palette;
}
PaletteProps* defaultPalette() { return State().palette; }

// Each call draws a new value, so it cannot be used just to look at the current one.
int32_t contourChangeCounter() { return ++State().counter; }

ContourSettings* contourDefaultSettings() { return Shared_Default(); }

const ValueTypeOps* contourValueTypeOps() {
  static const ValueTypeOps ops = {Ops_Default, Ops_Release, Ops_Read,         Ops_Write,
                                   Ops_Assign,  Ops_Reset,   editContourSettings};
  return &ops;
}

// --- ContourProps ------------------------------------------------------------

ContourProps::ContourProps(const char* n, PaletteProps* p, int slot, uint32_t f, int width)
    : name(n ? n : ""), palette(p), plotSlot(slot), flags(f | kContourEven), formatWidth(width) {
  if (!p) reportNullPointer("ContourProps::ContourProps(...)");
  // Needs palette and flags already set: the count depends on both.
  levelCount = paletteLevelCount();
  stamp = contourChangeCounter();
}

// The copy shares palette, part and list with the source but gets a stamp of its own from the
// assignment.
ContourProps::ContourProps(const ContourProps& other) : palette(other.palette) { *this = other; }

ContourProps& ContourProps::operator=(const ContourProps& o) {
  if (this == &o) return *this;
  name = o.name;
  columnText2 = o.columnText2;
  palette = o.palette;
  valueMin = o.valueMin, valueMax = o.valueMax, clipMin = o.clipMin, clipMax = o.clipMax;
  valueWeight = o.valueWeight, valueMean = o.valueMean;
  reference = o.reference, firstLevel = o.firstLevel, step = o.step;
  std::copy(o.levels, o.levels + kContourMaxLevels, levels);
  levelCount = o.levelCount;
  plotSlot = o.plotSlot;
  flags = o.flags;
  alignment = o.alignment;
  formatWidth = o.formatWidth;
  formatDigits = o.formatDigits;
  std::memcpy(formatText, o.formatText, sizeof formatText);
  viewPart = o.viewPart;
  selectionList = o.selectionList;
  stamp = contourChangeCounter();
  return *this;
}

void ContourProps::setName(const char* text) {
  name = text ? text : "";
  stamp = contourChangeCounter();
}

int ContourProps::paletteLevelCount() const {
  if (!palette) return 1;
  // The mask drops bit 8, which is not part of the subdivision. Six colours with subdivisions 9
  // give 5 x 10 = 50, which the clamp below limits to 20; the 64-bit product cannot overflow
  // before that.
  long long n = static_cast<long long>(palette->colourCount - 1) * ((palette->subdivisions & 0xFF) + 1);
  if (flags & kContourExtraLevel) ++n;
  return static_cast<int>(std::clamp<long long>(n, 1, kContourMaxLevels));
}

void ContourProps::update(Thing* part, ViewSelectionList* list) {
  if (!part || !list) {
    reportNullPointer("ContourProps::update(...)");
    return;
  }
  viewPart = part;
  selectionList = list;
  recompute(true);
}

void ContourProps::update(Thing* part) {
  if (!part) {
    reportNullPointer("ContourProps::update(...)");
    return;
  }
  viewPart = part;
  recompute(true);
}

void ContourProps::update(ViewSelectionList* list) {
  if (!list) {
    reportNullPointer("ContourProps::update(...)");
    return;
  }
  selectionList = list;
  recompute(true);
}

// Without force, the statistics are redone only when marked stale; the levels follow in either
// case. levelCount is taken as it stands, not derived from the palette again.
void ContourProps::recompute(bool force) {
  if (!viewPart || !selectionList) return;
  if (force || (flags & kContourStale)) computeStatistics();
  computeLevels();
  stamp = contourChangeCounter();
}

void ContourProps::computeStatistics() {
  columnText2 = nullptr;
  valueMin = valueMax = clipMin = clipMax = valueWeight = valueMean = 0;
  // Cleared even if a return below finds no data. The zeros set above then remain, and the layout
  // treats the column as empty.
  flags &= ~kContourStale;
  if (!selectionList) return;
  const ViewSelectionListRow* row = selectionList->current();
  if (!row || row->id == -1) return;
  const int component = row->id;
  const Geometric* part = viewPart ? dynamic_cast<const Geometric*>(viewPart) : nullptr;
  if (!part) return;
  int status = 0;
  MinMax range = part->valueRange(&status, component, 0);
  if (status != 1) return;
  // The clip bounds start as the full range and stay so for a part that is not a group or when the
  // tails leave nothing to cut.
  valueMin = clipMin = range.min;
  valueMax = clipMax = range.max;
  const GeoGroup* group = part->asGroup();
  if (!group) return;
  // A quarter of one level's share for each tail: with five levels 0.25 / 5 = 0.05.
  const float q = levelCount > 0 ? 0.25f / static_cast<float>(levelCount) : 0.05f;
  float bins[kHistogramBins] = {};
  GeoIntegral total = group->valueHistogram(component, 0, valueMin, valueMax, bins, kHistogramBins);
  valueWeight = total.measure;
  valueMean = total.measure > 0 ? total.integral / total.measure : 0;
  int i = 0;
  float sum = 0;
  for (; i < kHistogramBins - 1; ++i) {
    sum += bins[i];
    if (sum >= q) break;
  }
  // The same search from the upper end. Bins are summed until the tail reaches q, and the bin
  // where that happens becomes the clip bound.
  int j = kHistogramBins - 1;
  sum = 0;
  for (; j > 1; --j) {
    sum += bins[j];
    if (sum >= q) break;
  }
  // If both searches stop in the same bin, as with all values in one bin, the full range is kept.
  if (j > i) {
    // Linear between the bounds: for a range of 0 .. 98, i = 5 gives 10 and j = 44 gives 88.
    clipMin = (valueMin * static_cast<float>(49 - i) + valueMax * static_cast<float>(i)) * kInverse49;
    clipMax = (valueMin * static_cast<float>(49 - j) + valueMax * static_cast<float>(j)) * kInverse49;
  }
}

void ContourProps::Lay_Out() {
  const int n = levelCount;
  // Explicit levels win over all other modes. Only the first n are sorted; reference, firstLevel
  // and step stay untouched.
  if (flags & kContourExplicit) {
    std::sort(levels, levels + n);
    return;
  }
  const float lo = (flags & kContourCutPeaks) ? clipMin : valueMin;
  const float hi = (flags & kContourCutPeaks) ? clipMax : valueMax;
  if (flags & kContourByHand) {
    // The reference is the lowest level for alignment 0, the middle of the block for 1 and the
    // highest level otherwise. Reference 0, step 0.5 and five levels with alignment 1 start at -1.
    firstLevel = alignment == 0   ? reference
                 : alignment == 1 ? reference - static_cast<float>(n - 1) * step / 2
                                  : reference - static_cast<float>(n - 1) * step;
  } else if (std::fabs(valueMin) < kNoData && std::fabs(valueMax) < kNoData) {
    // An empty column gets unit steps centred on 0: -2 .. 2 for five levels.
    step = 1;
    firstLevel = -static_cast<float>(n - 1) / 2;
    reference = firstLevel;
  } else {
    if (n < 2) {
      step = 0;
      firstLevel = lo;
    } else {
      // One band per level with the level in its middle: 0 .. 10 with five levels gives step 2 and
      // a first level of 1.
      step = (hi - lo) / static_cast<float>(n);
      firstLevel = lo + step / 2;
    }
    if ((flags & kContourRound) && step > 0) {
      firstLevel = lo;
      const float s = static_cast<float>(calcNumberStep(lo, lo + static_cast<float>(n) * step, n - 1));
      step = s;
      if (s > 0) {
        // Starts on a multiple of s and then moves by whole steps until the block is centred on
        // the range as nearly as possible. For lo 1, hi 11, s 2 and five levels: start 0, c = 2,
        // shift 2, levels 2 .. 10.
        firstLevel = s * std::trunc(lo / s);
        const float c = (lo + hi - s * static_cast<float>(n - 1)) / 2 - firstLevel;
        firstLevel += c >= 0 ? s * std::trunc((c + s / 2) / s) : s * std::trunc((c - s / 2) / s);
      }
    }
    // The inverse of the by-hand formula above, so switching to by hand with the same alignment
    // keeps the levels where they are.
    reference = alignment == 0   ? firstLevel
                : alignment == 1 ? firstLevel + step * static_cast<float>(n - 1) / 2
                                 : firstLevel + step * static_cast<float>(n - 1);
  }
  if (flags & kContourEven)
    for (int k = 0; k < n; ++k) levels[k] = firstLevel + step * static_cast<float>(k);
}

// The legend's format fits the values and the levels shown.
void ContourProps::Rewrite_Format() {
  const int n = std::clamp(levelCount, 1, kContourMaxLevels);
  numberFormat(std::min(valueMin, levels[0]), std::max(valueMax, levels[n - 1]), 0, formatWidth, formatDigits,
               formatDigits, formatText);
}

void ContourProps::computeLevels() {
  // levelCount is a public field; both steps below index levels with it, so it must fit the array
  // first.
  levelCount = std::clamp(levelCount, 1, kContourMaxLevels);
  Lay_Out();
  Rewrite_Format();
}

int ContourProps::getSettings(ContourSettings* r) const {
  if (!r) return 0;
  r->reference = reference;
  r->step = step;
  std::copy(levels, levels + kContourMaxLevels, r->levels);
  r->flags = flags & kContourStoredFlags;
  r->alignment = alignment;
  return 1;
}

int ContourProps::setSettings(const ContourSettings* r) {
  if (!r) return 0;
  const uint32_t old = flags;
  reference = r->reference;
  step = r->step;
  std::copy(r->levels, r->levels + kContourMaxLevels, levels);
  // Bits outside the stored set come from the object, not from the record: a stale mark or an
  // extra level survives loading.
  flags = (r->flags & kContourStoredFlags) | (old & ~kContourStoredFlags) | kContourEven;
  alignment = r->alignment;
  // The record holds no count, so the palette decides how many of its 20 levels are used.
  levelCount = paletteLevelCount();
  // An unbound object only takes the values over; its levels are computed by a later update.
  if (viewPart && selectionList) {
    if (old & kContourStale) computeStatistics();
    computeLevels();
    stamp = contourChangeCounter();
  }
  return 1;
}

int ContourProps::applyToDrawing() const {
  if (!palette) return 0;
  if (flags & kContourExplicit)
    return pxSCnt(plotSlot, levelCount, levels, palette->colourCount, palette->colours, palette->subdivisions);
  // An even layout goes out as first level and step only, and bit 8 tells the drawing call so.
  const float pair[2] = {firstLevel, step};
  return pxSCnt(plotSlot, levelCount, pair, palette->colourCount, palette->colours, palette->subdivisions | 0x100);
}

// --- Text form -------------------------------------------------------------------

int writeContourPropsText(FILE* file, const ContourSettings* r) {
  if (!file) return 0;
  const ContourSettings* def = contourDefaultSettings();
  // The even fill takes part in this comparison though it is never written, so a record that has
  // it is written in full.
  if (!r || r == def || Same_Record(r, def)) return std::fputs("0", file) >= 0 ? 1 : 0;
  const uint32_t stored = r->flags & (kContourStoredFlags | kContourEven);
  bool ok = std::fprintf(file, "1 0x%x 0x%x", stored & kContourStoredFlags, static_cast<unsigned>(r->alignment)) >= 0;
  if (ok && (stored & kContourExplicit))
    for (float level : r->levels) ok = ok && std::fprintf(file, "\n%.6g", level) >= 0;
  // Six significant digits: a value that needs more does not come back bit for bit.
  if (ok) ok = std::fprintf(file, "\n%.6g %.6g", r->reference, r->step) >= 0;
  return ok ? 1 : 0;
}

ContourSettings* readContourPropsText(FILE* file, ContourSettings* record) {
  ContourSettings* def = contourDefaultSettings();
  if (!file) return nullptr;
  int presence = 0;
  if (std::fscanf(file, " %i", &presence) != 1) return nullptr;
  if (presence == 0) {
    if (!record || record == def) return def;
    *record = *def;
    return record;
  }
  // Parsed into a copy, so a malformed text leaves the caller's record unchanged. Levels not in
  // the text keep the default's 0.
  ContourSettings w = *def;
  // Wide enough for all 32 bits: an alignment of -1 is written as 0xffffffff and narrows back to
  // -1.
  long long words[2];
  if (std::fscanf(file, " %lli %lli", &words[0], &words[1]) != 2) return nullptr;
  w.flags = static_cast<uint32_t>(words[0]);
  w.alignment = static_cast<int32_t>(words[1]);
  if (w.flags & kContourExplicit) {
    for (float& level : w.levels)
      if (!Read_Finite_Float(file, &level)) return nullptr;
  } else {
    w.flags |= kContourEven;
  }
  if (!Read_Finite_Float(file, &w.reference) || !Read_Finite_Float(file, &w.step)) return nullptr;
  // Checked only after parsing, so the file has moved past the whole entry for a null record too.
  if (!record) return def;
  if (record == def) return new (std::nothrow) ContourSettings(w);
  *record = w;
  return record;
}

int openPropsArchive() {
  Contour_State& s = State();
  if (s.archive >= 0) return s.archive;
  const char* zavi = std::getenv("ZAVI");
  if (!zavi) return s.archive;
  const char* program = CurOb_Programname();
  char path[600];
  int n = std::snprintf(path, sizeof path, "%s\\%s", zavi, program ? program : "");
  // snprintf returns the length it needed, so a path that was cut off is refused instead of
  // opened.
  if (n <= 0 || n >= static_cast<int>(sizeof path)) return s.archive;
  s.archive = VUKKeyFileOpen(path);
  return s.archive;
}
