// Contour properties: how the values of one result column are shown as
// filled colour bands: the levels between the bands (evenly over the value
// range or around a reference value, rounded, with the extreme tails cut, or
// given one by one), the legend's number format and the palette. The 96-byte
// record ContourSettings is what the input document keeps as text, the keyed
// archive under a name, and the output selection per item of type 30
// through contourValueTypeOps.
//
//   PaletteProps, ContourProps, ContourSettings, contourValueTypeOps,
//   contourDefaultSettings, editContourSettings, setDefaultPalette, defaultPalette,
//   writeContourPropsText, readContourPropsText, openPropsArchive,
//   contourChangeCounter
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "resview/valueops.h"

class Thing;
class ViewSelectionList;

struct PaletteProps {
  // Null colours are the class library's null-pointer error.
  PaletteProps(int colourCount, const int* colours, int subdivisions);
  const int* colours;
  int32_t colourCount;
  // Bands per colour interval minus one; bit 8 is the drawing call's flag.
  int32_t subdivisions;
};

// The record as the keyed archive keeps it (little-endian).
struct ContourSettings {
  float reference = 0;
  float step = 1;
  float levels[20] = {};
  uint32_t flags = 0;
  int32_t alignment = 0;
};
static_assert(sizeof(ContourSettings) == 96, "the archive's record is 96 bytes");

// Flags of ContourProps::flags.
inline constexpr uint32_t kContourExtraLevel = 0x01;
inline constexpr uint32_t kContourByHand = 0x02;
inline constexpr uint32_t kContourCutPeaks = 0x04;
inline constexpr uint32_t kContourStale = 0x08;
inline constexpr uint32_t kContourExplicit = 0x10;
inline constexpr uint32_t kContourEven = 0x20;
inline constexpr uint32_t kContourRound = 0x40;
inline constexpr uint32_t kContourStoredFlags = 0x56;
inline constexpr int kContourMaxLevels = 20;
inline constexpr int kContourArchiveKey = 1001;

// The process-wide palette of default records and of the editing copy:
// six colours without subdivision unless another one is installed.
void setDefaultPalette(PaletteProps* palette);
PaletteProps* defaultPalette();

class ContourProps {
 public:
  // A null palette is the class library's null-pointer error.
  ContourProps(const char* name, PaletteProps* palette, int plotSlot, uint32_t flags, int formatWidth);
  ContourProps(const ContourProps& other);
  ContourProps& operator=(const ContourProps& other);

  void setName(const char* text);
  // Bind, compute the statistics and the levels. Null arguments are the
  // class library's null-pointer error "ContourProps::update(...)".
  void update(Thing* viewPart, ViewSelectionList* selectionList);
  void update(Thing* viewPart);
  void update(ViewSelectionList* selectionList);
  void recompute(bool force);
  void computeStatistics();
  void computeLevels();
  // 1, or 0 for a null record.
  int getSettings(ContourSettings* record) const;
  int setSettings(const ContourSettings* record);
  // Hands the levels to the drawing (pxSCnt); its result.
  int applyToDrawing() const;
  // (colourCount - 1) x (subdivisions + 1), one more with flag 0x1, kept
  // within 1 .. 20.
  int paletteLevelCount() const;
  // The sheet "Konturflächen" (contoursheet.cpp): true when confirmed;
  // false when cancelled, the object then exactly as before.
  bool editProperties();

  std::string name;
  const char* columnText2 = nullptr;
  PaletteProps* palette;
  float valueMin = 0, valueMax = 0, clipMin = 0, clipMax = 0;
  float valueWeight = 0, valueMean = 0;
  float reference = 0, firstLevel = 0, step = 1;
  float levels[kContourMaxLevels] = {};
  int32_t levelCount = 1;
  int32_t plotSlot = 0;
  uint32_t flags = 0;
  int32_t alignment = 0;
  int32_t stamp = 0;
  int32_t formatWidth = 0;
  int32_t formatDigits = 3;
  char formatText[30] = "% .3G";
  Thing* viewPart = nullptr;
  ViewSelectionList* selectionList = nullptr;

 private:
  // The even layout of steps 2 and 3 of the level computation.
  void Lay_Out();
  void Rewrite_Format();
  friend class ContourSheet;
};

// The next value of the process-wide change counter.
int32_t contourChangeCounter();

// The shared default record: reference 0, step 1, levels 0, "cut peaks".
ContourSettings* contourDefaultSettings();
const ValueTypeOps* contourValueTypeOps();
// The value type's edit: the record through the sheet of a temporary
// object on the default palette; the edited record (a new one for the
// shared default), null for a null record, a cancel or a failed allocation.
void* editContourSettings(void* record);
inline int contourRecordSize() { return static_cast<int>(sizeof(ContourSettings)); }

// "0" for a null record, the default or a record equal to it; else
// "1 0x<flags> 0x<alignment>", the 20 levels with flag 0x10, and
// "\n<reference> <step>". 1, or 0 on an output error.
int writeContourPropsText(FILE* file, const ContourSettings* record);
// The text form into the record, placed as the table kinds do (a new record
// for the shared default, the default for null). Null on a malformed text.
ContourSettings* readContourPropsText(FILE* file, ContourSettings* record);

// The keyed archive of the view settings in the "ZAVI" directory, opened on
// the first call that finds "ZAVI"; a negative handle is tried again.
int openPropsArchive();
