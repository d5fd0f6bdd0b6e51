// Reference descriptors: a RefDesc stands for a Thing that need not be in
// memory. Code holds counted handles (RefHandle) on the descriptor and
// resolves them when it needs the object, which loads it on demand and pins
// it until the user lets go (PinnedRef). Loading, unloading, invalidating,
// saving and discarding belong to concrete descriptor classes; this file
// keeps the books: reference and pin counts, flags for deferred work, the
// handles and their stream forms, and the element record for collections of
// descriptors. The program has no concrete descriptor class, so every handle
// it holds is null and resolves to null.
//
//   RefDesc           abstract descriptor (class 2): _rptr, unpin,
//                     requestReload, discardWhenUnreferenced, flushModified,
//                     destroyNow, readFromBin, readFromText
//   RefHandle         counted handle: derive, stream forms
//   PinnedRef<T>      handle plus resolved target: resolve, peek
//   refDescElementOps element record for collections of descriptors
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <streambuf>

#include "classlib/cltn.h"
#include "classlib/thing.h"

class RefDesc : public Thing {
  CLASSLIB_CLASS(RefDesc, Thing)

 public:
  enum : uint32_t {
    kModified = 0x02,           // changes not yet saved
    kDiscardOnLastRef = 0x08,   // the object's data goes with the last reference
    kMadeAroundObject = 0x10,
    kInvalidatePending = 0x20,  // carried out at the last unpin
  };

  RefDesc() = default;
  // Around an existing object: modified, counts 0. A null object reports
  // 0x2008 "RefDesc::_rptr".
  explicit RefDesc(Thing* object);

  // reference, referenceOnCopy: one more reference, answer the descriptor.
  Thing* reference() override;
  Thing* referenceOnCopy() override;
  // The last-reference steps.
  void unreference() override;
  // Resolves and pins the object and answers its attach; 0 drops the pin.
  int attach() override;
  // A non-zero value drops one pin.
  void detach(int value) override;

  // --- What a concrete descriptor supplies ---------------------------------------
  virtual Thing* load() = 0;
  virtual Thing* unload() = 0;
  virtual Thing* invalidate() = 0;
  virtual Thing* unloadOnLastUnreference() = 0;
  virtual void spareHookA() = 0;
  virtual int discard() = 0;
  virtual int saveModified() = 0;
  virtual void spareHookB() = 0;
  virtual void destroySelf() = 0;
  // Another descriptor to replace this one in a handle; the value is the
  // caller's (a read session passes the descriptor it read).
  virtual RefDesc* derive(intptr_t value) = 0;
  virtual RefDesc* deriveAlternate(intptr_t value) = 0;
  // Called on the class's prototype: a new descriptor read from the stream.
  virtual RefDesc* newDescFromBin(std::streambuf& in) = 0;
  virtual RefDesc* newDescFromText(std::istream& in) = 0;

  // The object, loaded on demand, with one more pin; a failed load reports
  // 0x2008 "RefDesc::_rptr" (the pin is taken all the same).
  Thing* _rptr();
  // One pin less; the last runs a pending invalidation or unloads, and a
  // descriptor without references then destroys itself.
  void unpin();
  void requestReload();
  // With references: flag the data to go with the last one (1); else discard.
  int discardWhenUnreferenced();
  // Saves pending changes (saveModified's answer); 1 when nothing is pending.
  int flushModified();
  void destroyNow();

  // A descriptor reference: a class number (0: none, stream untouched) or a
  // class name, then the class's own fields. An unknown class, one without
  // prototype or a failed read answers null and marks the stream failed.
  static RefDesc* readFromBin(std::streambuf& in);
  static RefDesc* readFromText(std::istream& in);

  Thing* object() const { return object_; }
  uint32_t flags() const { return flags_; }
  uint32_t refs() const { return refs_; }
  uint32_t pins() const { return pins_; }

  // The last-reference steps (also run by handles and the element record).
  void Release_Reference();
  void Add_Reference() { ++refs_; }

 protected:
  Thing* object_ = nullptr;
  uint32_t flags_ = 0;
  // Wider than the stored 16 bits: a count that wraps would free a
  // descriptor still in use.
  uint32_t refs_ = 0;
  uint32_t pins_ = 0;
};

// A counted handle: holding a descriptor means owning one of its references.
class RefHandle {
 public:
  explicit RefHandle(RefDesc* desc = nullptr);
  RefHandle(const RefHandle& other);
  RefHandle& operator=(const RefHandle& other);
  ~RefHandle();

  RefDesc* desc() const { return desc_; }
  // Drops the reference and holds nothing.
  void release();
  // Replaces the descriptor by what it derives; the old one's data goes
  // with its last reference (at once when it has none).
  void derive(intptr_t value);
  void deriveAlternate(intptr_t value);

  // Binary: the descriptor as an object (class number, 0 for none, fields).
  void writeBin(std::streambuf& out) const;
  // In place: releases, then reads a class number (0: null handle).
  void readBin(std::streambuf& in);
  // Text forms exist only inside a reference-sharing session: without one,
  // writing writes nothing and reading gives a null handle.
  void writeText(std::ostream& out) const;
  void readText(std::istream& in);
  static RefHandle* createFromBin(std::streambuf& in);
  static RefHandle* createFromText(std::istream& in);

 protected:
  RefDesc* desc_;

 private:
  void Take(RefDesc* desc);
  template <RefDesc* (RefDesc::*Derive)(intptr_t)>
  void Derive_With(intptr_t value);
};

// A handle with its resolved target, pinned for the handle's life.
template <typename T>
class PinnedRef : public RefHandle {
 public:
  explicit PinnedRef(const RefHandle& handle) : RefHandle(handle) { Pin(); }
  explicit PinnedRef(RefDesc* desc) : RefHandle(desc) { Pin(); }
  PinnedRef(const PinnedRef&) = delete;
  PinnedRef& operator=(const PinnedRef&) = delete;
  ~PinnedRef() {
    if (desc_) desc_->unpin();
  }

  T* target() const { return target_; }

  // The handle's object as T, with one more pin; null for a null handle.
  static T* resolve(const RefHandle& handle) {
    return handle.desc() ? castdownChecked<T>(handle.desc()->_rptr()) : nullptr;
  }
  // The object as T when pinned and loaded; no pin is taken.
  static T* peek(const RefHandle& handle) {
    RefDesc* d = handle.desc();
    if (!d || d->pins() == 0 || !d->object()) return nullptr;
    return castdownChecked<T>(d->object());
  }

 private:
  void Pin() { target_ = desc_ ? castdownChecked<T>(desc_->_rptr()) : nullptr; }

  T* target_ = nullptr;
};

// Element record for collections of descriptors.
extern const ElementOps* const refDescElementOps;
