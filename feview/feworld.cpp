/*
 * Adds two things to a part: the names of the desktop component it belongs to, and a list of
 * numeric result tables. Building or reading a world ends by taking the names and leaving one
 * empty table; the part does the work on members. World methods check the table index through Set
 * and pass the call on to ResultSet. There both readers call prepare first, which fixes the shape,
 * and then fill the rows. Text failures end in badbit on the stream, binary ones clear the shared
 * flag binaryStreamOk.
 */
#include "feview/feworld.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "classlib/textutil.h"
#include "platform/vukenv.h"

CLASSLIB_DEFINE_CLASS(FEViewWorld, "FEViewWorld", 564);

namespace {

// More floats than a result table of the program ever holds; a count read
// from a file above it is refused rather than allocated.
constexpr int64_t kMaxValues = int64_t{1} << 28;

// Prints the requested shape with the row index, counted from 0, or -1 when the table was read in
// one piece. Setting badbit is how the caller learns of the failure.
void Report_Read_Error(std::istream& in, int32_t rows, int32_t perRow, int32_t zc, int32_t flags, int32_t row) {
  std::printf("Fehler beim Lesen: getValues(..., %d, %d, %d, 0x%x): Knoten %d\n", rows, perRow, zc,
              static_cast<unsigned>(flags), row);
  in.setstate(std::ios::badbit);
}

}  // namespace

// --- ResultSet ------------------------------------------------------------------------------

bool ResultSet::prepare(int32_t r, int32_t valuesPerRow, int32_t zc, int32_t f) {
  // Worked out in 64 bits so that large counts cannot wrap: 3 rows of 4 values and 2 zero columns
  // give 18. The limit also keeps rows * rowStride, computed later in 32 bits, in range. The row
  // count is tested by itself because with no columns n is 0, yet node numbers would still be
  // allocated per row. A refusal comes before any field changes, so the old table stays.
  int64_t n = int64_t{r} * (int64_t{valuesPerRow} + zc);
  if (r > kMaxValues || n > kMaxValues) return false;
  flags = f;
  if (f & kNodeNumber) {
    if (static_cast<int64_t>(nodeNumbers.size()) < r || !hasNodeNumbers) nodeNumbers.assign(std::max(r, 0), 0);
    hasNodeNumbers = true;
  } else {
    nodeNumbers.clear();
    hasNodeNumbers = false;
  }
  // A large enough array is kept with its old contents, so readers have to overwrite each row to
  // its full stride. The size of values can then exceed rows * rowStride and must not be used as
  // the table's length.
  if (n > 0 && n <= static_cast<int64_t>(values.size())) {
    rows = r;
    rowStride = valuesPerRow + zc;
    zeroColumns = zc;
    return true;
  }
  // Clearing first makes the resize below fill the new array with zeros and carry nothing over.
  values.clear();
  rows = rowStride = 0;
  zeroColumns = zc;
  // A table without values counts as success but has 0 rows, even when r is positive, so the
  // readers then read nothing.
  if (n <= 0) return true;
  values.resize(static_cast<size_t>(n));
  rows = r;
  rowStride = valuesPerRow + zc;
  return true;
}

void ResultSet::readText(std::istream& in, int32_t r, int32_t valuesPerRow, int32_t zeroCols, int32_t f,
                         int32_t trailing) {
  int32_t zc = std::max(zeroCols, 0);
  if (!prepare(r, valuesPerRow, zc, f)) {
    in.setstate(std::ios::badbit);
    return;
  }
  // Keeps valuesPerRow - trailing from going negative in the loop below.
  trailing = std::clamp(trailing, 0, std::max(valuesPerRow, 0));
  // With no headers, zero columns or trailing values the rows lie in memory just as in the stream,
  // so one call reads them all.
  if (zeroCols <= 0 && f == 0 && trailing == 0) {
    if (rows > 0 && !Geometric::readFloats(in, values.data(), rows * rowStride))
      Report_Read_Error(in, r, valuesPerRow, zc, f, -1);
    return;
  }
  // Counted rows with trailing values would place more than a row holds.
  if ((f & kRowCount) && trailing > 0) {
    Report_Read_Error(in, r, valuesPerRow, zc, f, 0);
    return;
  }
  for (int32_t i = 0; i < rows; ++i) {
    float* row = values.data() + static_cast<size_t>(i) * rowStride;
    // The first h values are read with readFloats and the trailing ones with readFloatLine. With 6
    // values per row, 2 trailing and 1 zero column, columns 0 to 3 come from the first, 4 and 5
    // from the second, and 6 is set to 0.
    int32_t h = valuesPerRow - trailing;
    if (f & (kRowCount | kRowNumber | kNodeNumber)) {
      int header[3];
      int n = 0;
      // The header holds count, row number and node number in this order, each present only with
      // its flag. With all three flags, "3 1 42" announces three values for row 1, node 42.
      if (f & kRowCount) ++n;
      if (f & kRowNumber) ++n;
      if (f & kNodeNumber) ++n;
      if (!Geometric::readInts(in, header, n)) return Report_Read_Error(in, r, valuesPerRow, zc, f, i);
      int k = 0;
      if (f & kRowCount) {
        h = header[k++];
        // The count comes from the stream and decides how much is written into the row, so it must
        // fit. A count of 0 is valid and gives a row of zeros.
        if (h > valuesPerRow || h < 0) return Report_Read_Error(in, r, valuesPerRow, zc, f, i);
      }
      // Row numbers in the stream start at 1 and must follow without gaps. The index k moves on
      // only when the flag is set, which keeps it right for the node number.
      if ((f & kRowNumber) && header[k++] != i + 1) return Report_Read_Error(in, r, valuesPerRow, zc, f, i);
      if (f & kNodeNumber) nodeNumbers[static_cast<size_t>(i)] = header[k];
    }
    if (h > 0 && !Geometric::readFloats(in, row, h)) return Report_Read_Error(in, r, valuesPerRow, zc, f, i);
    int32_t filled = h;
    if (!(f & kRowCount) && trailing > 0) {
      if (!Geometric::readFloatLine(in, row + h, trailing)) return Report_Read_Error(in, r, valuesPerRow, zc, f, i);
      filled += trailing;
    }
    // Clears the zero columns and whatever a short counted row left open; a reused array would
    // otherwise show old values there.
    std::fill(row + filled, row + rowStride, 0.0f);
  }
}

// Zero columns are left out. The count written is the full number of values per row, so a row read
// with fewer comes out with its padding zeros as values.
void ResultSet::writeText(std::ostream& out) const {
  int32_t perRow = rowStride - zeroColumns;
  for (int32_t i = 0; i < rows; ++i) {
    if (flags) {
      int header[3];
      int n = 0;
      if (flags & kRowCount) header[n++] = perRow;
      if (flags & kRowNumber) header[n++] = i + 1;
      if ((flags & kNodeNumber) && hasNodeNumbers) header[n++] = nodeNumbers[static_cast<size_t>(i)];
      Geometric::writeInts(out, header, n, 0);
    }
    if (perRow > 0) Geometric::writeFloats(out, values.data() + static_cast<size_t>(i) * rowStride, perRow, 0);
  }
}

// The binary form has no row headers: the values of the whole table come first, then the node
// numbers as one block. The flags for row count and row number therefore change nothing in what is
// read.
void ResultSet::readBin(std::streambuf& in, int32_t r, int32_t valuesPerRow, int32_t zc, int32_t f) {
  if (!prepare(r, valuesPerRow, std::max(zc, 0), f)) {
    // A streambuf has no error state of its own, so the failure goes into the shared flag.
    binaryStreamOk = false;
    return;
  }
  if (zc <= 0) {
    readBinFloats(in, values.data(), rows * rowStride);
  } else {
    // Zero columns are not in the stream, so the values are read row by row and the gap is filled
    // here.
    for (int32_t i = 0; i < rows; ++i) {
      float* row = values.data() + static_cast<size_t>(i) * rowStride;
      readBinFloats(in, row, valuesPerRow);
      std::fill(row + valuesPerRow, row + rowStride, 0.0f);
    }
  }
  if (f & kNodeNumber) readBinInts(in, nodeNumbers.data(), rows);
}

// Mirrors readBin in order and layout; a table without rows writes nothing.
void ResultSet::writeBin(std::streambuf& out) const {
  if (rows <= 0) return;
  if (rowStride > 0) {
    if (zeroColumns <= 0) {
      writeBinFloats(out, values.data(), rows * rowStride);
    } else {
      for (int32_t i = 0; i < rows; ++i)
        writeBinFloats(out, values.data() + static_cast<size_t>(i) * rowStride, rowStride - zeroColumns);
    }
  }
  if (hasNodeNumbers) writeBinInts(out, nodeNumbers.data(), rows);
}

// The column may run up to rowStride, so zero columns can be asked for too and answer with status
// 1.
float ResultSet::value(int32_t row, int32_t column, int* status) const {
  if (row < 0 || row >= rows || column < 0 || column >= rowStride) {
    if (status) *status = 8;
    return 0;
  }
  if (status) *status = 1;
  return values[static_cast<size_t>(row) * rowStride + column];
}

int32_t ResultSet::nodeNumber(int32_t row, int* status) const {
  if (!hasNodeNumbers || row < 0 || row >= rows) {
    if (status) *status = 8;
    return 0;
  }
  if (status) *status = 1;
  return nodeNumbers[static_cast<size_t>(row)];
}

// The count is set even when the row is outside. The pointer leads into the table's own array and
// is lost once that is reallocated.
const float* ResultSet::rowValues(int32_t row, int32_t* count) const {
  if (count) *count = rowStride;
  if (row < 0 || row >= rows) return nullptr;
  return values.data() + static_cast<size_t>(row) * rowStride;
}

int32_t ResultSet::remapColumns(const int32_t* from, const int32_t* to, int32_t count, const uint8_t* rowMask,
                                int32_t maskCount) {
  if (rowStride <= 0 || !from || !to || count <= 0) return rowStride;
  // A mask shorter than the table leaves the rows beyond its end untouched; a negative mask count
  // handles none.
  int32_t handled = rowMask && maskCount < rows ? std::max(maskCount, 0) : rows;
  std::vector<float> copy(static_cast<size_t>(rowStride));
  for (int32_t i = 0; i < handled; ++i) {
    if (rowMask && !rowMask[i]) continue;
    float* row = values.data() + static_cast<size_t>(i) * rowStride;
    // Sources are taken from a copy so that columns can trade places. With from {0, 1} and to {1,
    // 0}, a row 5, 7 becomes 7, 5; working in place would give 5, 5.
    std::copy(row, row + rowStride, copy.begin());
    for (int32_t j = 0; j < count; ++j) {
      // A target outside the row is skipped. Columns not named as a target keep their values, and
      // if a target appears twice the later entry wins.
      if (to[j] < 0 || to[j] >= rowStride) continue;
      row[to[j]] = from[j] >= 0 && from[j] < rowStride ? copy[static_cast<size_t>(from[j])] : 0.0f;
    }
  }
  return 0;
}

// --- FEViewWorld ------------------------------------------------------------------------------

FEViewWorld::FEViewWorld() {
  Take_Component_Names();
  resetResultSets();
}

FEViewWorld::FEViewWorld(int32_t number, const char* text) {
  id = number;
  setName(text);
  Take_Component_Names();
  resetResultSets();
}

FEViewWorld::FEViewWorld(std::istream& in, const FEViewMemberReader* reader) : FEViewPart(in, reader) {
  Take_Component_Names();
  resetResultSets();
}

FEViewWorld::FEViewWorld(std::streambuf& in, const FEViewMemberReader* reader) : FEViewPart(in, reader) {
  Take_Component_Names();
  resetResultSets();
}

// The strings are duplicated because each world frees its own. The names come from the other
// world, not from the desktop, so a clone keeps them even if the current component has changed.
FEViewWorld::FEViewWorld(const FEViewWorld& other, CloneTag tag)
    : FEViewPart(other, tag),
      componentLabel(dupStr(other.componentLabel)),
      componentName(dupStr(other.componentName)),
      resultSets(other.resultSets) {}

FEViewWorld::~FEViewWorld() { Release_World(); }

// Keeps private copies, so later changes on the desktop do not reach this world. The pointers must
// be null or owned on entry, because the old strings are freed first.
void FEViewWorld::Take_Component_Names() {
  deleteStr(componentLabel);
  deleteStr(componentName);
  componentLabel = dupStr(CurOb_Basicname());
  componentName = dupStr(CurOb_Suffixname());
}

void FEViewWorld::Release_World() {
  clearResultSets();
  deleteStr(componentLabel);
  deleteStr(componentName);
  // The null pointers keep a following Take_Component_Names or a second release from freeing the
  // strings twice.
  componentLabel = componentName = nullptr;
}

Thing* FEViewWorld::newInstance() const { return new FEViewWorld(); }
Thing* FEViewWorld::clone() const { return new FEViewWorld(*this, CloneTag{}); }
TextReaderFn FEViewWorld::textReader() const { return createFromText; }
BinReaderFn FEViewWorld::binReader() const { return createFromBin; }

void FEViewWorld::readText(std::istream& in) {
  // Names and tables go before the members are read, so label() and name() return null until the
  // names are taken again below.
  Release_World();
  FEViewPart::readText(in);
  Take_Component_Names();
  resetResultSets();
}

void FEViewWorld::readBin(std::streambuf& in) {
  Release_World();
  FEViewPart::readBin(in);
  Take_Component_Names();
  resetResultSets();
}

void FEViewWorld::worldHook() {}

Thing* FEViewWorld::createFromText(std::istream& in) {
  return Create_Text_Checked<FEViewWorld>(in, static_cast<const FEViewMemberReader*>(nullptr));
}
Thing* FEViewWorld::createFromBin(std::streambuf& in) {
  return Create_Bin_Checked<FEViewWorld>(in, static_cast<const FEViewMemberReader*>(nullptr));
}

void FEViewWorld::resetResultSets() { resultSets.assign(1, ResultSet()); }
void FEViewWorld::clearResultSets() { resultSets.clear(); }
// Replaces the whole list with empty tables; tables with an index below n lose their contents too.
void FEViewWorld::setResultSetCount(int32_t n) { resultSets.assign(static_cast<size_t>(std::max(n, 0)), ResultSet()); }

// The one range check for table indexes, which the methods below rely on before they index the
// list.
const ResultSet* FEViewWorld::Set(int32_t set) const {
  return set >= 0 && set < resultSetCount() ? &resultSets[static_cast<size_t>(set)] : nullptr;
}

void FEViewWorld::readResultSetText(int32_t set, std::istream& in, int32_t rows, int32_t valuesPerRow,
                                    int32_t zeroColumns, int32_t flags, int32_t trailing) {
  if (!Set(set)) {
    in.setstate(std::ios::badbit);
    return;
  }
  resultSets[static_cast<size_t>(set)].readText(in, rows, valuesPerRow, zeroColumns, flags, trailing);
}

void FEViewWorld::readResultSetBin(int32_t set, std::streambuf& in, int32_t rows, int32_t valuesPerRow,
                                   int32_t zeroColumns, int32_t flags) {
  if (!Set(set)) {
    binaryStreamOk = false;
    return;
  }
  resultSets[static_cast<size_t>(set)].readBin(in, rows, valuesPerRow, zeroColumns, flags);
}

// Tables follow one another by index with no count or separator, and those without rows leave no
// trace. A reader has to know the number and shape of the tables from elsewhere.
void FEViewWorld::writeResultSetsText(std::ostream& out) const {
  for (const ResultSet& s : resultSets)
    if (s.rows > 0) s.writeText(out);
}

void FEViewWorld::writeResultSetsBin(std::streambuf& out) const {
  for (const ResultSet& s : resultSets)
    if (s.rows > 0) s.writeBin(out);
}

void FEViewWorld::remapColumns(int32_t set, const int32_t* from, const int32_t* to, int32_t count,
                               const uint8_t* rowMask, int32_t maskCount) {
  // An unknown table is ignored, and the result of the table's own method is dropped.
  if (Set(set)) resultSets[static_cast<size_t>(set)].remapColumns(from, to, count, rowMask, maskCount);
}

int32_t FEViewWorld::rowCount(int32_t set) const { return Set(set) ? Set(set)->rows : 0; }

float FEViewWorld::resultValue(int32_t set, int32_t row, int32_t column, int* status) const {
  if (const ResultSet* s = Set(set)) return s->value(row, column, status);
  if (status) *status = 8;
  return 0;
}

int32_t FEViewWorld::resultNodeNumber(int32_t set, int32_t row, int* status) const {
  if (const ResultSet* s = Set(set)) return s->nodeNumber(row, status);
  if (status) *status = 8;
  return 0;
}

// A missing table gives count 0, while a missing row in an existing table gives that table's
// stride; the pointer is null in both cases.
const float* FEViewWorld::rowValues(int32_t set, int32_t row, int32_t* count) const {
  if (const ResultSet* s = Set(set)) return s->rowValues(row, count);
  if (count) *count = 0;
  return nullptr;
}
