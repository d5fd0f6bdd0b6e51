// The root class of the class library and its registry of classes. Every
// class with virtual operations in the result-view layers derives from Thing
// and registers under a fixed class number and its class name; the object
// streams find classes by name (text) and number (binary) through the
// registry, and checked down-casts go through it instead of the language's
// run-time types.
//
// Registration is an explicit start-up step (Register_All_Classes, in
// classlib/classreg.h): each class's ClassDesc gets its prototype and joins
// classDescList. The lookup tables are filled once, at the first lookup, and
// survive the test resets.
//
//   Thing                          root: life cycle, element hooks, streams, kinds
//   ClassDesc, registerClass, classDescList
//   CLASSLIB_CLASS, CLASSLIB_DEFINE_CLASS   the per-class kind pattern
//   findClassDescByName/Number, buildClassTables, dumpClassDescList
//   readObjectTextOfClass(Number), readObjectBinOfClass(Number)
//   castdownChecked                down-cast with class test (error 0x2004)
//   PlacementBuffer, placementAlloc
//   acquireClassLibrary, releaseClassLibrary   facility 2 "TOOLERR: "
//   reportNullPointer, reportNotImplemented, reportOutOfMemory
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <new>

class Thing;

// A class's readers: a new object read from the stream (Part of each class).
using TextReaderFn = Thing* (*)(std::istream& in);
using BinReaderFn = Thing* (*)(std::streambuf& in);

// One record per registered class; next and prototype are set when the class
// registers.
struct ClassDesc {
  const ClassDesc* next;
  Thing* prototype;  // null for an abstract class
  const char* name;
  int32_t number;
};

// Error codes of facility 2.
enum : uint16_t {
  kToolErrGeneric = 0x2000,
  kToolErrFunction = 0x2001,
  kToolErrClass = 0x2002,
  kToolErrNoMemory = 0x2003,
  kToolErrKindOf = 0x2004,
  kToolErrRead = 0x2005,
  kToolErrWrite = 0x2006,
  kToolErrFileOrganisation = 0x2007,
  kToolErrNullPointer = 0x2008,
  kToolErrNotImplemented = 0x2009,
};

class Thing {
 public:
  virtual ~Thing() = default;

  // A new default-constructed object of the same class; a copy of this one.
  virtual Thing* newInstance() const = 0;
  virtual Thing* clone() const = 0;

  // Element hooks of the collections (the Thing element record calls these).
  // hash: the low 32 bits of the address.
  virtual uint32_t hash() const;
  virtual Thing* acquireForVisit();
  virtual void releaseAfterVisit(Thing* acquired);
  virtual Thing* reference();
  virtual Thing* referenceOnCopy();
  virtual void unreference();
  // 0 for this object, -1 when this address is lower (unsigned), else 1.
  virtual int compare(const Thing* other) const;
  virtual bool isEqual(const Thing* other) const;
  // 0 is success.
  virtual int attach();
  virtual void detach(int value);

  // Streams: the readers make new objects; the read operations re-read this
  // object in place.
  virtual TextReaderFn textReader() const = 0;
  virtual BinReaderFn binReader() const = 0;
  virtual void writeText(std::ostream& out) const = 0;
  virtual void readText(std::istream& in) = 0;
  virtual void writeBin(std::streambuf& out) const = 0;
  virtual void readBin(std::streambuf& in) = 0;

  // Kind tests along the chain of polymorphic bases.
  virtual const ClassDesc* classDesc() const;
  virtual bool isKindOf(const ClassDesc* desc) const;
  // This object when it is of desc's class or a class derived from it, else null.
  virtual Thing* castdown(const ClassDesc* desc);

  static ClassDesc staticClassDesc;
};

// The kind pattern inside the body of every class derived from Thing.
#define CLASSLIB_CLASS(Class, Base)                                        \
 public:                                                                   \
  static ClassDesc staticClassDesc;                                        \
  const ClassDesc* classDesc() const override { return &staticClassDesc; } \
  bool isKindOf(const ClassDesc* desc) const override {                    \
    return desc == &staticClassDesc || Base::isKindOf(desc);               \
  }                                                                        \
  Thing* castdown(const ClassDesc* desc) override {                        \
    return desc == &staticClassDesc ? this : Base::castdown(desc);         \
  }

// The ClassDesc of a class, in its source file.
#define CLASSLIB_DEFINE_CLASS(Class, name, number) \
  ClassDesc Class::staticClassDesc = {nullptr, nullptr, name, number}

// --- Registry ----------------------------------------------------------------

// Sets the prototype (null for an abstract class) and links desc in front of
// classDescList; a desc already listed is left as it is.
void registerClass(ClassDesc& desc, Thing* prototype);
// The most recently registered class; the list runs through next.
const ClassDesc* classDescList();

// Fills the name and number tables from classDescList once (3 x n entries
// reserved); later registrations are never found.
void buildClassTables();
bool classTablesBuilt();
// The slots of the name (number) table; 0 before they are built.
int32_t classTableSlots(bool byNumber);
// The registered class of that name or number, or null.
const ClassDesc* findClassDescByName(const char* name);
const ClassDesc* findClassDescByNumber(int32_t number);

// The named (numbered) class's reader applied to the stream (no class line
// or number is read); null for an unknown or abstract class.
Thing* readObjectTextOfClass(const char* name, std::istream& in);
Thing* readObjectTextOfClassNumber(int32_t number, std::istream& in);
Thing* readObjectBinOfClass(const char* name, std::streambuf& in);
Thing* readObjectBinOfClassNumber(int32_t number, std::streambuf& in);

// Diagnostic listing: "dumpClassDescList: size=<n>", then per class the
// record's address, the name right-aligned in 20, the number and the
// prototype's address, tab-separated.
void dumpClassDescList(std::ostream& out);
void dumpClassDescList();  // on standard output

// object as the wanted class; otherwise reports 0x2004 "<object's class> ist
// keine Subklasse von <wanted>." (severity 2) and answers null when the
// handler returns. A null object answers null without a report.
Thing* castdownChecked(Thing* object, const ClassDesc* wanted);
template <typename T>
T* castdownChecked(Thing* object) {
  return static_cast<T*>(castdownChecked(object, &T::staticClassDesc));
}

// --- Placement ---------------------------------------------------------------

struct PlacementBuffer {
  void* storage;
  uint32_t capacity;  // bytes
};
// The buffer's storage when it is set and size fits; else null.
void* placementAlloc(size_t size, PlacementBuffer& buffer);

// --- Library start-up counter -----------------------------------------------

// The first acquisition registers facility 2 ("TOOLERR: "), the last release
// removes it.
void acquireClassLibrary();
void releaseClassLibrary();
int classLibraryUsers();

// Report 0x2008 "[NULL] Unzulaessiger Null-Pointer: %s", 0x2009
// "[NOTIMPL] Nicht implementiert: %s" and 0x2003 with severity 2; return
// what the error facility returns.
int reportNullPointer(const char* text);
int reportNotImplemented(const char* text);
int reportOutOfMemory();

// The placement form of new with which objects are built into given storage;
// a buffer that is unset or too small makes the new-expression answer null.
void* operator new(size_t size, PlacementBuffer& buffer) noexcept;
void operator delete(void* p, PlacementBuffer& buffer) noexcept;
