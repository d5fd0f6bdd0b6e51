// The world of a result view: the root part that holds everything of one
// view, knows for which component of the desktop it was made (its basic
// name and suffix name, taken when it is built or read) and keeps a table
// of result sets: numeric tables of result values, one row per node or
// element with a fixed number of values per row, read from and written to
// text and binary streams. The component names and the result sets are
// never part of the world's stream forms; a clone copies them, not the
// members.
//
//   ResultSet: prepare, readText, writeText, readBin, writeBin, value,
//     nodeNumber, rowValues, remapColumns
//   FEViewWorld (564): resetResultSets, clearResultSets, setResultSetCount,
//     readResultSetText/Bin, writeResultSetsText/Bin, remapColumns,
//     rowCount, resultValue, resultNodeNumber, rowValues; worldHook
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <streambuf>
#include <vector>

#include "feview/fepart.h"

struct ResultSet {
  // Row header bits.
  static constexpr int kRowNumber = 1;
  static constexpr int kNodeNumber = 2;
  static constexpr int kRowCount = 4;

  int32_t rows = 0;
  int32_t rowStride = 0;
  int32_t zeroColumns = 0;
  int32_t flags = 0;
  std::vector<float> values;  // its size is the capacity
  std::vector<int32_t> nodeNumbers;
  bool hasNodeNumbers = false;

  // Room for rows x (valuesPerRow + zeroColumns) values (the old array kept
  // when it is large enough); node numbers with flag 2. false for counts
  // that cannot be held.
  bool prepare(int32_t rows, int32_t valuesPerRow, int32_t zeroColumns, int32_t flags);
  // Fills the set from the stream (see the world's readResultSetText). A
  // failure prints "Fehler beim Lesen: getValues(...)" and sets badbit.
  void readText(std::istream& in, int32_t rows, int32_t valuesPerRow, int32_t zeroColumns, int32_t flags,
                int32_t trailing);
  void writeText(std::ostream& out) const;
  void readBin(std::streambuf& in, int32_t rows, int32_t valuesPerRow, int32_t zeroColumns, int32_t flags);
  void writeBin(std::streambuf& out) const;
  // Status 1 and the value, or status 8 and 0 outside (status may be null).
  float value(int32_t row, int32_t column, int* status) const;
  int32_t nodeNumber(int32_t row, int* status) const;
  // The row's first value (count: rowStride), null outside.
  const float* rowValues(int32_t row, int32_t* count) const;
  // Per handled row: column to[j] takes the old column from[j] (0 when from
  // is outside); rows with mask entry 0 are left. rowStride when nothing is
  // done, else 0.
  int32_t remapColumns(const int32_t* from, const int32_t* to, int32_t count, const uint8_t* rowMask,
                       int32_t maskCount);
};

class FEViewWorld : public FEViewPart {
  CLASSLIB_CLASS(FEViewWorld, FEViewPart)

 public:
  // Each constructor takes the component names from the desktop and
  // leaves one empty result set.
  FEViewWorld();
  FEViewWorld(int32_t id, const char* name);
  FEViewWorld(std::istream& in, const FEViewMemberReader* reader);
  FEViewWorld(std::streambuf& in, const FEViewMemberReader* reader);
  ~FEViewWorld() override;

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  void readText(std::istream& in) override;
  void readBin(std::streambuf& in) override;

  const char* label() const override { return componentLabel; }
  const char* name() const override { return componentName; }
  char* copyLabel(char* buffer, int length) const override { return Geometric::copyLabel(buffer, length); }
  char* copyName(char* buffer, int length) const override { return Geometric::copyName(buffer, length); }
  // Nothing; nothing calls it.
  virtual void worldHook();

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  void resetResultSets();
  void clearResultSets();
  // n < 0 counts as 0.
  void setResultSetCount(int32_t n);
  int32_t resultSetCount() const { return static_cast<int32_t>(resultSets.size()); }
  // A set outside 0..count-1 sets badbit (clears the binary ok flag).
  void readResultSetText(int32_t set, std::istream& in, int32_t rows, int32_t valuesPerRow, int32_t zeroColumns,
                         int32_t flags, int32_t trailing);
  void readResultSetBin(int32_t set, std::streambuf& in, int32_t rows, int32_t valuesPerRow, int32_t zeroColumns,
                        int32_t flags);
  void writeResultSetsText(std::ostream& out) const;
  void writeResultSetsBin(std::streambuf& out) const;
  void remapColumns(int32_t set, const int32_t* from, const int32_t* to, int32_t count, const uint8_t* rowMask,
                    int32_t maskCount);
  int32_t rowCount(int32_t set) const;
  float resultValue(int32_t set, int32_t row, int32_t column, int* status) const;
  int32_t resultNodeNumber(int32_t set, int32_t row, int* status) const;
  const float* rowValues(int32_t set, int32_t row, int32_t* count) const;

  char* componentLabel = nullptr;
  char* componentName = nullptr;
  std::vector<ResultSet> resultSets;

 protected:
  FEViewWorld(const FEViewWorld& other, CloneTag tag);
  void Take_Component_Names();
  void Release_World();
  const ResultSet* Set(int32_t set) const;
};
