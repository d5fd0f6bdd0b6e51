// The descriptor records of the view model: every object of a result view
// carries, beside its geometry, the object that describes it (its key: the
// enclosing part, a layer's type, ...), its number, for parts a name and
// for vertices a value-node number. They are plain records without virtual
// operations; each view class has its geometry class as first base and one
// descriptor as second, and answers the key, number and label slots
// through it. The key is never streamed: after a read it is null until the
// reader or the enclosing part sets it.
//
//   FEViewObjectDesc     key, id; text «id», binary id; composeLabel
//   FEViewPartDesc       + name; text «id» «name», binary id, name
//   FEViewValueNodeDesc  + valueNodeNo; text «id» and the number
//   FEViewNumberedText   number and text (no class uses it)
//   Copy_Id_Label        the decimal id cut to a buffer (edges and parts)
//   Descriptor_Dump      the default information output of view objects
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <streambuf>

class Thing;
class Geometric;

struct FEViewObjectDesc {
  Thing* key = nullptr;
  int32_t id = -1;

  // «id» and a newline.
  void writeText(std::ostream& out) const;
  // key null, id -1; a quoted text gives the first decimal number in it (0
  // when there is none or anything but white space follows it), a bare
  // number is taken only when the stream stays fully good.
  void readText(std::istream& in);
  void writeBin(std::streambuf& out) const;
  void readBin(std::streambuf& in);
  // A new record read from the stream; null when the stream failed.
  static FEViewObjectDesc* createFromText(std::istream& in);
  static FEViewObjectDesc* createFromBin(std::streambuf& in);

  // The prefix (when given), a blank and the decimal id, cut to length - 1
  // and terminated; only the prefix when the number does not fit. Null for
  // length 0.
  char* composeLabel(char* buffer, int length, const char* prefix) const;
};

struct FEViewPartDesc : FEViewObjectDesc {
  // Owned (releaseStr); the shared empty text when there is none.
  const char* name;

  FEViewPartDesc();
  FEViewPartDesc(const FEViewPartDesc& other);
  // Replaces only the name.
  FEViewPartDesc& operator=(const FEViewPartDesc& other);
  ~FEViewPartDesc();
  void setName(const char* text);

  // «id», «name» and a newline each.
  void writeText(std::ostream& out) const;
  // The object descriptor, then a quoted name (at most 99 characters;
  // null when none can be read).
  void readText(std::istream& in);
  void writeBin(std::streambuf& out) const;
  void readBin(std::streambuf& in);
  static FEViewPartDesc* createFromText(std::istream& in);
  static FEViewPartDesc* createFromBin(std::streambuf& in);
};

struct FEViewValueNodeDesc : FEViewObjectDesc {
  int32_t valueNodeNo = -1;

  // «id», newline, the number and a newline.
  void writeText(std::ostream& out) const;
  void readText(std::istream& in);
  void writeBin(std::streambuf& out) const;
  void readBin(std::streambuf& in);
  static FEViewValueNodeDesc* createFromText(std::istream& in);
  static FEViewValueNodeDesc* createFromBin(std::streambuf& in);
};

struct FEViewNumberedText {
  int32_t number = 0;
  char* text = nullptr;  // owned

  FEViewNumberedText() = default;
  FEViewNumberedText(const FEViewNumberedText&) = delete;
  FEViewNumberedText& operator=(const FEViewNumberedText&) = delete;
  ~FEViewNumberedText();

  void writeText(std::ostream& out) const;
  void readText(std::istream& in);
  void writeBin(std::streambuf& out) const;
  void readBin(std::streambuf& in);
  static FEViewNumberedText* createFromText(std::istream& in);
  static FEViewNumberedText* createFromBin(std::streambuf& in);
};

// The decimal id cut to length - 1 characters; null for length 0.
char* Copy_Id_Label(int32_t id, char* buffer, int length);

// Geometric's default dump of g with these arguments; true whatever it
// answered.
bool Descriptor_Dump(Geometric* g, int mode, void* pointer);

// The slots every view class answers through its descriptor record (key,
// id): descriptorKey, setDescriptorKey, number, copyLabel (the decimal id)
// and the default information output.
#define FEVIEW_DESCRIPTOR_SLOTS                                                                        \
  Thing* descriptorKey() override { return key; }                                                     \
  const Thing* descriptorKey() const override { return key; }                                         \
  void setDescriptorKey(Thing* k) override { key = k; }                                               \
  int number() const override { return id; }                                                          \
  char* copyLabel(char* buffer, int length) const override { return composeLabel(buffer, length, nullptr); } \
  bool dump(int mode, void* pointer) override { return Descriptor_Dump(this, mode, pointer); }

// t as a Geometric (through the registry's kind test), or null.
const Geometric* As_Geometric(const Thing* t);
