// Layers connect a result view with result files. A layer list describes a
// family of result files: a directory prefix, the word every result file
// (or section of one) starts with and the range of versions it accepts.
// Each layer type under a list stands for one kind of result (a load case,
// an envelope) and finds its files by a file-name pattern; every file, or
// section of a file, found becomes a layer: the place where the values of
// one result set begin. A layer loads its values into a target (a view or
// part, through the value-loading slots) on demand and can park them in a
// temporary stream buffer for a fast later load. Errors are reported
// through the result viewer's error group 6 ("PVWERR: ").
//
// A result file section: the word, the version (unsigned), the layer's
// descriptor («id» «name»), then the values in the target's text form.
//
//   FEViewLayer (561): loadValues, loadFromTemp, saveToTemp, loadFromFile,
//     openAtData, errorLabel
//   FEViewLayerPart (568, abstract): setTempBuffer, firstAvailableLayer,
//     availableLayerCount
//   FEViewLayerType (562): the file search and section scan
//   FEViewLayerList (563): addLayerType, addSubList, setCurrentLayer,
//     scanIndexFiles
//   resultSetLabel, layerListPathLabel
#pragma once

#include <cstdint>
#include <fstream>
#include <istream>
#include <ostream>
#include <streambuf>

#include "feview/fepart.h"

class FEViewLayer;
class FEViewLayerType;
class FEViewLayerList;

// What a target's value readers receive from a layer.
struct FEViewLayerContext {
  FEViewLayer* layer;
  int typeNumber;  // -1 when the layer's key is no layer type
};

// (old current layer, new layer) -> the layer that becomes current.
using FEViewSelectCallback = FEViewLayer* (*)(FEViewLayer* previous, FEViewLayer* next);

class FEViewLayer : public FEViewPart {
  CLASSLIB_CLASS(FEViewLayer, FEViewPart)

 public:
  FEViewLayer() = default;
  // Opens the result file at position: checks its word and version against
  // the type's list and reads the descriptor; dataPosition is where the
  // values begin (invalid when anything failed, which is reported).
  FEViewLayer(FEViewLayerType* type, const char* path, std::streamoff position, std::streambuf* temp);
  // The same against the word given, without a version range or key.
  FEViewLayer(const char* path, const char* expectedMagic, std::streamoff position, std::streambuf* temp);
  FEViewLayer(std::istream& in, const FEViewMemberReader* reader);
  FEViewLayer(std::streambuf& in, const FEViewMemberReader* reader);
  ~FEViewLayer() override;

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  void readText(std::istream& in) override;
  void readBin(std::streambuf& in) override;

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  // From the temporary buffer when parked there, else from the file.
  bool loadValues(Geometric* target);
  bool loadFromTemp(Geometric* target);
  bool saveToTemp(Geometric* target);
  // Reports 0x6000 (a file that is missing or does not open: severity 1,
  // false) or 0x6002.
  bool loadFromFile(Geometric* target);
  // Opens stream on the file: mode 1 after the word and version, else at
  // the values. Whether the stream is good.
  bool openAtData(std::ifstream& stream, int mode);
  // The type's name and the layer's number, "?????" without a type; one
  // static buffer of 50 characters.
  const char* errorLabel() const;

  bool found() const { return path && dataPosition >= 0; }

  char* path = nullptr;
  std::streamoff dataPosition = -1;
  std::streambuf* tempBuffer = nullptr;
  std::streamoff tempPosition = -1;
  uint32_t version = 0;

 private:
  FEViewLayer(const FEViewLayer& other, CloneTag tag);
  void Open(const char* expectedMagic, const FEViewLayerList* list, std::streamoff position);
  void Release_Layer();
  FEViewLayerContext Context();
};

class FEViewLayerPart : public FEViewPart {
  CLASSLIB_CLASS(FEViewLayerPart, FEViewPart)

 public:
  virtual void setTempBuffer(std::streambuf* temp) = 0;
  virtual FEViewLayer* firstAvailableLayer() = 0;
  virtual int availableLayerCount() const = 0;

  int32_t currentIndex = 0;

 protected:
  FEViewLayerPart() = default;
  FEViewLayerPart(std::istream& in, const FEViewMemberReader* reader) : FEViewPart(in, reader) {}
  FEViewLayerPart(std::streambuf& in, const FEViewMemberReader* reader) : FEViewPart(in, reader) {}
  FEViewLayerPart(const FEViewLayerPart& other, CloneTag tag) : FEViewPart(other, tag) {}
};

class FEViewLayerType : public FEViewLayerPart {
  CLASSLIB_CLASS(FEViewLayerType, FEViewLayerPart)

 public:
  FEViewLayerType() = default;
  FEViewLayerType(FEViewLayerList* list, int32_t id, const char* name);
  // Adds a layer for every file matching the pattern (or every section of
  // such a file with sectionsFlag), sorted by number.
  FEViewLayerType(FEViewLayerList* list, int32_t id, const char* name, const char* pattern, std::streambuf* temp,
                  bool sectionsFlag);
  FEViewLayerType(std::istream& in, const FEViewMemberReader* reader);
  FEViewLayerType(std::streambuf& in, const FEViewMemberReader* reader);
  ~FEViewLayerType() override;

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  void readText(std::istream& in) override;
  void readBin(std::streambuf& in) override;

  void setTempBuffer(std::streambuf* temp) override;
  FEViewLayer* firstAvailableLayer() override;
  int availableLayerCount() const override;

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  // One layer at position 0 of the file, or one per section.
  void addFile(const char* fullPath, std::streambuf* temp, bool sections);

  char* pattern = nullptr;

 private:
  FEViewLayerType(const FEViewLayerType& other, CloneTag tag);
  void Scan_Sections(const char* fullPath, std::streambuf* temp);
};

class FEViewLayerList : public FEViewLayerPart {
  CLASSLIB_CLASS(FEViewLayerList, FEViewLayerPart)

 public:
  FEViewLayerList() = default;
  // Calls the callback with (null, null).
  FEViewLayerList(int32_t id, const char* label, const char* name, const char* prefix, const char* magic,
                  uint32_t maxVersion, uint32_t minVersion, std::streambuf* temp, FEViewSelectCallback callback);
  FEViewLayerList(std::istream& in, const FEViewMemberReader* reader);
  // The binary form is empty: a default list.
  FEViewLayerList(std::streambuf& in, const FEViewMemberReader* reader);
  // Calls the callback with (current layer, null).
  ~FEViewLayerList() override;

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  // «id» «name» «prefix»«magic» max min 0.
  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override;
  void writeBin(std::streambuf& out) const override;
  void readBin(std::streambuf& in) override;
  const char* label() const override { return listLabel; }
  char* copyLabel(char* buffer, int length) const override { return Geometric::copyLabel(buffer, length); }

  void setTempBuffer(std::streambuf* temp) override;
  FEViewLayer* firstAvailableLayer() override;
  int availableLayerCount() const override;

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  // A type with the pattern after the prefix; null without pattern or prefix
  // or when refused.
  FEViewLayerType* addLayerType(int32_t id, const char* name, const char* pattern, bool sectionsFlag);
  // A sub-list with this list's magic, range and buffer (and prefix and
  // callback where none is given).
  FEViewLayerList* addSubList(int32_t id, const char* label, const char* name, const char* prefix,
                              FEViewSelectCallback callback);
  // The previous current layer.
  FEViewLayer* setCurrentLayer(FEViewLayer* layer);
  // Every index file matching prefix + pattern.
  bool scanIndexFiles(const char* pattern);

  std::streambuf* tempBuffer = nullptr;
  char* prefix = nullptr;
  char* magic = nullptr;
  char* listLabel = nullptr;
  uint32_t maxVersion = 0;
  uint32_t minVersion = 0;
  FEViewLayer* currentLayer = nullptr;
  FEViewSelectCallback selectCallback = nullptr;

 private:
  FEViewLayerList(const FEViewLayerList& other, CloneTag tag);
  void Release_List();
  void Read_List(std::istream& in);
  bool Read_Index(std::istream& in);
};

// The labels of the layer lists above object (outermost first, ": "
// between; with flag bit 1 " [name]" after each label), cut to length - 1
// by dropping the outermost; the length.
int layerListPathLabel(const Geometric* object, char* buffer, int length, int flags);
// The result viewer's label of a result set: the path above the part, then
// "<type name> <n>" or "Ergebnissatz <n>"; the length.
int resultSetLabel(const Geometric* part, char* buffer, int length, int flags);
