/*
 * Gives the root class defaults based on object identity, keeps the list of registered class
 * records and finds classes by name or number. Registration only links a record into the list; the
 * first lookup copies the list into two tables, and from then on lookups see the tables alone.
 * Reading an object goes from lookup to the class's prototype, from there to its reader, and then
 * to the stream. The same registry object counts the library's users, and that count decides when
 * the error facility behind the report functions is present.
 */
#include "classlib/thing.h"

#include <iomanip>
#include <iostream>

#include "classlib/classreg.h"
#include "classlib/idtables.h"
#include "classlib/toolerr.h"

CLASSLIB_DEFINE_CLASS(Thing, "Thing", 1);

namespace {

// The registry lives for the whole process and survives the test resets.
struct Registry {
  const ClassDesc* list = nullptr;
  bool tables_built = false;
  int users = 0;
};
// The members have constant initial values, so the registry is ready before any start-up code of
// other source files runs.
Registry g_registry;

ClassNameList& Name_Table() {
  // Built at the first call, so it does not depend on the order in which source files are
  // initialised.
  static ClassNameList table;
  return table;
}

ClassNoList& Number_Table() {
  static ClassNoList table;
  return table;
}

// The position is the index in the low bits of the error code: 0x2004 takes entry 4, [KINDOF]. New
// entries must keep step with the enum, and the placeholders must match the arguments each caller
// passes.
const ToolErrorMessage kToolMessages[] = {
    {3, "[GENERIC] Fehler Nr. %d in Datei %s, Zeile %d; %s"},
    {3, "[GENFCT] Fehler in Funktion %s; %s"},
    {3, "[GENCLASS] Fehler in Klasse %s; %s"},
    {3, "[NOMEM] Nicht genuegend Speicher."},
    {3, "[KINDOF] %s ist keine Subklasse von %s."},
    {3, "[READ] Fehler beim Lesen von Datei %s."},
    {3, "[WRITE] Fehler beim Schreiben auf Datei %s."},
    {3, "[IOORG] Fehler in der Organisation der Datei %s."},
    {3, "[NULL] Unzulaessiger Null-Pointer: %s"},
    {3, "[NOTIMPL] Nicht implementiert: %s"},
};

// Not const, because registering links the facility through its own next field. The id 2 is the
// upper part of the codes 0x2000 to 0x2009.
ToolErrorFacility g_tool_facility = {
    2, "TOOLERR: ", kToolMessages, sizeof kToolMessages / sizeof kToolMessages[0], nullptr};

// Comparing integers gives a defined order even for unrelated objects, where "<" on the pointers
// would not.
uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

}  // namespace

// --- Thing --------------------------------------------------------------------------

uint32_t Thing::hash() const { return static_cast<uint32_t>(Address(this)); }

// The root keeps no reference count: acquiring and referencing hand back this object, and the
// matching releases do nothing. A class that counts must override both sides.
Thing* Thing::acquireForVisit() { return this; }

void Thing::releaseAfterVisit(Thing*) {}

Thing* Thing::reference() { return this; }

Thing* Thing::referenceOnCopy() { return this; }

void Thing::unreference() {}

int Thing::compare(const Thing* other) const {
  if (other == this) return 0;
  return Address(this) < Address(other) ? -1 : 1;
}

bool Thing::isEqual(const Thing* other) const { return other == this; }

int Thing::attach() { return 0; }

void Thing::detach(int) {}

const ClassDesc* Thing::classDesc() const { return &staticClassDesc; }

// Ends the chain of Base::isKindOf calls that CLASSLIB_CLASS builds; a record not matched by now
// belongs to no base.
bool Thing::isKindOf(const ClassDesc* desc) const { return desc == &staticClassDesc; }

Thing* Thing::castdown(const ClassDesc* desc) { return desc == &staticClassDesc ? this : nullptr; }

// --- Registry ---------------------------------------------------------------------------

void registerClass(ClassDesc& desc, Thing* prototype) {
  // Linking a listed record again would close the list into a loop, so a repeated call returns
  // early and the first prototype stays.
  for (const ClassDesc* d = g_registry.list; d; d = d->next) {
    if (d == &desc) return;
  }
  desc.prototype = prototype;
  // The list holds the record's address, so a record must live as long as the process.
  desc.next = g_registry.list;
  g_registry.list = &desc;
}

const ClassDesc* classDescList() { return g_registry.list; }

bool classTablesBuilt() { return g_registry.tables_built; }

void buildClassTables() {
  if (g_registry.tables_built) return;
  // The library's own classes are there even when nobody registered them.
  Register_Classlib_Classes();
  // Counted first so that both tables get their room before filling: 14 classes reserve 42 entries
  // each.
  int32_t n = 0;
  for (const ClassDesc* d = g_registry.list; d; d = d->next) ++n;
  Name_Table().reserve(3 * n);
  Number_Table().reserve(3 * n);
  for (const ClassDesc* d = g_registry.list; d; d = d->next) {
    Name_Table().add(const_cast<ClassDesc*>(d));
    Number_Table().add(const_cast<ClassDesc*>(d));
  }
  g_registry.tables_built = true;
}

int32_t classTableSlots(bool byNumber) {
  return byNumber ? Number_Table().slotCount() : Name_Table().slotCount();
}

const ClassDesc* findClassDescByName(const char* name) {
  buildClassTables();
  return name ? Name_Table().findName(name) : nullptr;
}

const ClassDesc* findClassDescByNumber(int32_t number) {
  buildClassTables();
  return Number_Table().findNumber(number);
}

namespace {

template <typename Stream, typename Reader>
Thing* Read_Of(const ClassDesc* desc, Stream& in, Reader reader) {
  // An unknown or abstract class leaves the stream unread.
  if (!desc || !desc->prototype) return nullptr;
  // The prototype only selects the virtual function: the first call answers the class's reader,
  // the second runs it on the stream.
  return (desc->prototype->*reader)()(in);
}

}  // namespace

Thing* readObjectTextOfClass(const char* name, std::istream& in) {
  return Read_Of(findClassDescByName(name), in, &Thing::textReader);
}

Thing* readObjectTextOfClassNumber(int32_t number, std::istream& in) {
  return Read_Of(findClassDescByNumber(number), in, &Thing::textReader);
}

Thing* readObjectBinOfClass(const char* name, std::streambuf& in) {
  return Read_Of(findClassDescByName(name), in, &Thing::binReader);
}

Thing* readObjectBinOfClassNumber(int32_t number, std::streambuf& in) {
  return Read_Of(findClassDescByNumber(number), in, &Thing::binReader);
}

void dumpClassDescList(std::ostream& out) {
  buildClassTables();
  ClassNameList& table = Name_Table();
  out << "dumpClassDescList: size=" << table.size() << std::endl;
  // Entries appear in slot order, not in order of registration, and empty slots are skipped.
  for (int32_t s = 0; s < table.slotCount(); ++s) {
    const auto* d = static_cast<const ClassDesc*>(table.slotElement(s));
    if (!d) continue;
    out << static_cast<const void*>(d);
    if (d->name) {
      out << std::setw(20) << d->name;
    } else {
      // After this, output to the stream is dropped until its state is cleared.
      out.setstate(std::ios::badbit);
    }
    out << '\t' << d->number << '\t' << static_cast<const void*>(d->prototype) << std::endl;
  }
}

void dumpClassDescList() { dumpClassDescList(std::cout); }

Thing* castdownChecked(Thing* object, const ClassDesc* wanted) {
  if (!object) return nullptr;
  Thing* r = object->castdown(wanted);
  if (r) return r;
  const char* have = object->classDesc()->name;
  // The handler may throw or end the program; the null below is reached only when it returns.
  reportToolError(kToolErrKindOf, kToolErrorOwnSeverity, have ? have : "",
                  wanted && wanted->name ? wanted->name : "");
  return nullptr;
}

// --- Placement -------------------------------------------------------------------------

void* placementAlloc(size_t size, PlacementBuffer& buffer) {
  if (!buffer.storage || size > buffer.capacity) return nullptr;
  // Nothing records that the storage is in use: each call answers the same start address, and the
  // caller must have aligned it for the object.
  return buffer.storage;
}

// Because of noexcept, a null result makes the new-expression skip the constructor instead of
// building at address null.
void* operator new(size_t size, PlacementBuffer& buffer) noexcept {
  return placementAlloc(size, buffer);
}

// Called by the language when a constructor throws; the storage belongs to the buffer, so there is
// nothing to free.
void operator delete(void*, PlacementBuffer&) noexcept {}

// --- Start-up counter ------------------------------------------------------------------

void acquireClassLibrary() {
  if (g_registry.users++ == 0) Register_Standing_Tool_Error_Facility(&g_tool_facility);
}

void releaseClassLibrary() {
  // A surplus release is ignored, so the count never drops below zero.
  if (g_registry.users == 0) return;
  if (--g_registry.users == 0) Release_Standing_Tool_Error_Facility(&g_tool_facility);
}

int classLibraryUsers() { return g_registry.users; }

int reportNullPointer(const char* text) {
  // "%s" needs a real text, so null is replaced by an empty one.
  return reportToolError(kToolErrNullPointer, kToolErrorOwnSeverity, text ? text : "");
}

int reportNotImplemented(const char* text) {
  return reportToolError(kToolErrNotImplemented, kToolErrorOwnSeverity, text ? text : "");
}

int reportOutOfMemory() { return reportToolError(kToolErrNoMemory, kToolErrorOwnSeverity); }
