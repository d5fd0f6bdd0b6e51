/*
 * Keeps the reference and pin counts of descriptors that stand for objects loaded on demand, and
 * calls the concrete descriptor's virtual steps when a count runs out. _rptr loads the object and
 * takes a pin; the last unpin invalidates or unloads it. Each non-null handle owns one reference,
 * and the last release may end in destroySelf, after which the descriptor must not be used. Stored
 * descriptors are made by the prototype of the class named in the stream.
 */
#include "classlib/refdesc.h"

#include <iomanip>

#include "classlib/objstream.h"
#include "classlib/sessions.h"

CLASSLIB_DEFINE_CLASS(RefDesc, "RefDesc", 2);

namespace {

// The descriptor of a class number already read: the prototype makes it
// from the stream's fields. Null with the flag cleared for anything else.
RefDesc* Desc_From_Number(int32_t number, std::streambuf& in) {
  const ClassDesc* desc = findClassDescByNumber(number);
  // A known class that is no descriptor, such as an array, is reported by the checked cast and
  // gives null; an unknown number gives null without a report.
  RefDesc* proto = desc && desc->prototype ? castdownChecked<RefDesc>(desc->prototype) : nullptr;
  RefDesc* made = proto ? proto->newDescFromBin(in) : nullptr;
  if (!made) binaryStreamOk = false;
  return made;
}

}  // namespace

RefDesc::RefDesc(Thing* object) : object_(object), flags_(kModified | kMadeAroundObject) {
  if (!object) reportNullPointer("RefDesc::_rptr");
}

Thing* RefDesc::reference() {
  ++refs_;
  return this;
}

Thing* RefDesc::referenceOnCopy() {
  ++refs_;
  return this;
}

void RefDesc::unreference() { Release_Reference(); }

void RefDesc::Release_Reference() {
  // A count of 2 drops to 1 and returns. A count of 1 or already 0 runs the last steps, so it
  // cannot wrap below 0, and a descriptor that was never referenced can still be freed.
  if (refs_ != 0 && --refs_ != 0) return;
  object_ = unloadOnLastUnreference();
  // The concrete class may answer an object to keep it; the descriptor then lives on without
  // references.
  if (object_) return;
  if (flags_ & kDiscardOnLastRef) {
    discard();
    object_ = nullptr;
  }
  destroySelf();
}

int RefDesc::attach() {
  Thing* o = _rptr();
  if (!o) {
    reportNullPointer("RefDesc::attach()");
    // _rptr takes its pin even when loading fails, so this path has to give it back too.
    unpin();
    return 0;
  }
  int r = o->attach();
  if (r == 0) unpin();
  return r;
}

void RefDesc::detach(int value) {
  if (value != 0) unpin();
}

Thing* RefDesc::_rptr() {
  if (!object_) {
    object_ = load();
    if (!object_) reportNullPointer("RefDesc::_rptr");
  }
  ++pins_;
  return object_;
}

void RefDesc::unpin() {
  if (pins_ != 0 && --pins_ != 0) return;
  if (flags_ & kInvalidatePending) {
    // Cleared before the call, so one request runs one invalidation, which takes the place of the
    // unload.
    flags_ &= ~static_cast<uint32_t>(kInvalidatePending);
    if (object_) object_ = invalidate();
    return;
  }
  object_ = unload();
  // unload may answer the object to keep it in memory, and then the descriptor stays as well.
  if (object_) return;
  if (refs_ == 0) destroySelf();
}

void RefDesc::requestReload() {
  // Users of a pinned object hold plain pointers to it, so the invalidation waits for the last
  // unpin.
  if (pins_ != 0) {
    flags_ |= kInvalidatePending;
    return;
  }
  flags_ &= ~static_cast<uint32_t>(kInvalidatePending);
  if (object_) object_ = invalidate();
}

int RefDesc::discardWhenUnreferenced() {
  if (refs_ != 0) {
    flags_ |= kDiscardOnLastRef;
    return 1;
  }
  return discard();
}

int RefDesc::flushModified() {
  if (!(flags_ & kModified)) return 1;
  flags_ &= ~static_cast<uint32_t>(kModified);
  return saveModified();
}

void RefDesc::destroyNow() {
  if (flags_ & kDiscardOnLastRef) {
    discard();
    object_ = nullptr;
  } else if (object_) {
    object_ = invalidate();
  }
  destroySelf();
}

RefDesc* RefDesc::readFromBin(std::streambuf& in) {
  int32_t number = 0;
  readBinInt(in, number);
  // Number 0 is a stored null and no error: the flag stays true, which tells it from a failed
  // read.
  if (!binaryStreamOk || number == 0) return nullptr;
  return Desc_From_Number(number, in);
}

RefDesc* RefDesc::readFromText(std::istream& in) {
  // setw(80) stops the read at 79 characters plus the closing zero, so a longer name cannot
  // overrun the buffer.
  char word[80] = {};
  in >> std::setw(80) >> word;
  RefDesc* made = nullptr;
  if (!in.fail()) {
    const ClassDesc* desc = findClassDescByName(word);
    RefDesc* proto = desc && desc->prototype ? castdownChecked<RefDesc>(desc->prototype) : nullptr;
    if (proto) made = proto->newDescFromText(in);
  }
  if (!made) in.setstate(std::ios::badbit);
  return made;
}

// --- Handles ------------------------------------------------------------------------

RefHandle::RefHandle(RefDesc* desc) : desc_(nullptr) { Take(desc); }

RefHandle::RefHandle(const RefHandle& other) : desc_(nullptr) { Take(other.desc_); }

RefHandle& RefHandle::operator=(const RefHandle& other) {
  // Without this, assigning a handle to itself could release the last reference and then take a
  // destroyed descriptor.
  if (desc_ == other.desc_) return *this;
  RefDesc* incoming = other.desc_;
  release();
  Take(incoming);
  return *this;
}

RefHandle::~RefHandle() { release(); }

void RefHandle::Take(RefDesc* desc) {
  desc_ = desc;
  if (desc_) desc_->Add_Reference();
}

void RefHandle::release() {
  RefDesc* d = desc_;
  // Emptied first, so the handle no longer points to the descriptor while its last steps run.
  desc_ = nullptr;
  if (d) d->Release_Reference();
}

template <RefDesc* (RefDesc::*Derive)(intptr_t)>
void RefHandle::Derive_With(intptr_t value) {
  RefDesc* d = desc_;
  if (!d) return;
  RefDesc* n = (d->*Derive)(value);
  // Keeps the new descriptor alive while the old one goes. If n is new and d has one handle, n
  // counts 1 here, release() ends d, Take makes n 2, and leaving the function brings it back to 1.
  // If n is d itself, the handle stays as it is.
  RefHandle keep(n);
  if (d->refs() != 0) {
    d->discardWhenUnreferenced();
    if (n == d) return;
  } else {
    d->discard();
  }
  release();
  Take(n);
}

void RefHandle::derive(intptr_t value) { Derive_With<&RefDesc::derive>(value); }

void RefHandle::deriveAlternate(intptr_t value) { Derive_With<&RefDesc::deriveAlternate>(value); }

void RefHandle::writeBin(std::streambuf& out) const { writeObjectBin(out, desc_); }

void RefHandle::readBin(std::streambuf& in) {
  release();
  int32_t number = 0;
  readBinInt(in, number);
  if (!binaryStreamOk || number == 0) return;
  Take(Desc_From_Number(number, in));
}

void RefHandle::writeText(std::ostream& out) const {
  if (activeRefWriteSession) activeRefWriteSession->writeText(out, desc_);
}

void RefHandle::readText(std::istream& in) {
  release();
  if (activeRefReadSession) *this = activeRefReadSession->readText(in);
}

RefHandle* RefHandle::createFromBin(std::streambuf& in) {
  auto* h = new RefHandle();
  h->readBin(in);
  return h;
}

RefHandle* RefHandle::createFromText(std::istream& in) {
  auto* h = new RefHandle();
  h->readText(in);
  return h;
}

// --- Element record --------------------------------------------------------------------

namespace {

RefDesc* D(CltnElem e) { return static_cast<RefDesc*>(e); }

uint32_t Ref_Hash(CltnElem e) { return D(e)->hash(); }
CltnElem Ref_Acquire(CltnElem e) { return D(e)->acquireForVisit(); }
void Ref_Release(CltnElem e, CltnElem acquired) { D(e)->releaseAfterVisit(static_cast<Thing*>(acquired)); }
CltnElem Ref_Reference(CltnElem e) {
  if (e) D(e)->Add_Reference();
  return e;
}
void Ref_Unreference(CltnElem e) { D(e)->Release_Reference(); }
int Ref_Compare(CltnElem a, CltnElem b) { return D(a)->compare(static_cast<Thing*>(b)); }
bool Ref_Equal(CltnElem a, CltnElem b) { return D(a)->isEqual(static_cast<Thing*>(b)); }
int Ref_Attach(CltnElem e) { return D(e)->attach(); }
void Ref_Detach(CltnElem e, int value) { D(e)->detach(value); }
CltnElem Ref_Read_Text(std::istream& in) {
  // This handle gives its reference back on return, so without the extra one below a descriptor
  // held by nobody else would be destroyed before the collection got it.
  RefHandle h;
  h.readText(in);
  RefDesc* d = h.desc();
  if (d) d->Add_Reference();  // the collection's own reference
  return d;
}
CltnElem Ref_Read_Bin(std::streambuf& in) {
  RefDesc* d = RefDesc::readFromBin(in);
  if (d) d->Add_Reference();
  return d;
}
void Ref_Write_Text(CltnElem e, std::ostream& out) {
  if (activeRefWriteSession) activeRefWriteSession->writeText(out, D(e));
}
void Ref_Write_Bin(CltnElem e, std::streambuf& out) { writeObjectBin(out, D(e)); }

// Filled by position, so the order must follow the fields of ElementOps. Ref_Reference stands
// twice: a copied collection counts the same descriptor once more instead of cloning it.
constexpr ElementOps kRefDescOps = {
    Ref_Hash,      Ref_Acquire,  Ref_Release,    Ref_Reference, Ref_Reference,
    Ref_Unreference, Ref_Compare, Ref_Equal,     Ref_Attach,    Ref_Detach,
    Ref_Read_Text, Ref_Read_Bin, Ref_Write_Text, Ref_Write_Bin,
};

}  // namespace

const ElementOps* const refDescElementOps = &kRefDescOps;
