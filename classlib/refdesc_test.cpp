/*
 * Checks the counting in RefDesc, its handles and its element record with a descriptor that writes
 * the steps asked of it into g_log. The log shows which steps ran and in what order, even after
 * the descriptor has deleted itself. The fixture clears the log before each test and owns the
 * object that descriptors load, so unloading frees nothing.
 */
#include "classlib/refdesc.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "classlib/objstream.h"
#include "classlib/parr.h"
#include "classlib/testing/recorded_errors.h"

namespace refdesc_test {

// A descriptor that logs what the bookkeeping asks of it. It loads `stored`
// (null: loading fails) and unloads to null.
std::string g_log;

class LoggingDesc : public RefDesc {
 public:
  explicit LoggingDesc(Thing* stored = nullptr) : stored_(stored) {}
  // The unnamed bool just selects this constructor, which goes through the RefDesc constructor for
  // an existing object.
  LoggingDesc(Thing* around, bool) : RefDesc(around), stored_(around) {}

  Thing* newInstance() const override { return new LoggingDesc(); }
  Thing* clone() const override { return new LoggingDesc(stored_); }
  TextReaderFn textReader() const override { return nullptr; }
  BinReaderFn binReader() const override { return nullptr; }
  void writeText(std::ostream&) const override {}
  void readText(std::istream&) override {}
  void writeBin(std::streambuf&) const override {}
  void readBin(std::streambuf&) override {}

  Thing* load() override { return Log("load", stored_); }
  Thing* unload() override { return Log("unload", nullptr); }
  Thing* invalidate() override { return Log("invalidate", nullptr); }
  Thing* unloadOnLastUnreference() override { return Log("last", keep_on_last_ ? stored_ : nullptr); }
  void spareHookA() override {}
  // 7 here and 5 in saveModified differ from the 1 that RefDesc answers by itself, so a caller can
  // tell whose answer came back.
  int discard() override {
    Log("discard", nullptr);
    return 7;
  }
  int saveModified() override {
    Log("save", nullptr);
    return 5;
  }
  void spareHookB() override {}
  void destroySelf() override {
    Log("destroy", nullptr);
    // Ends the descriptor's life, so the log entry has to come first and no caller may use the
    // descriptor afterwards.
    delete this;
  }
  RefDesc* derive(intptr_t) override {
    Log("derive", nullptr);
    return derived_;
  }
  RefDesc* deriveAlternate(intptr_t value) override { return derive(value); }
  RefDesc* newDescFromBin(std::streambuf&) override { return nullptr; }
  RefDesc* newDescFromText(std::istream&) override { return nullptr; }

  bool keep_on_last_ = false;
  RefDesc* derived_ = nullptr;

 private:
  // Adds the word and a blank, which is why expected logs end in a blank, and hands the answer
  // through so that each override stays one line.
  Thing* Log(const char* what, Thing* answer) {
    g_log += what;
    g_log += ' ';
    return answer;
  }
  Thing* stored_;
};

class RefDescTest : public testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  PArrBase object_;
};

TEST_F(RefDescTest, NullHandlesResolveToNull) {
  RefHandle none;
  PinnedRef<PArrBase> pinned(none);
  EXPECT_EQ(pinned.target(), nullptr);
  EXPECT_EQ(PinnedRef<PArrBase>::resolve(none), nullptr);
  EXPECT_EQ(PinnedRef<PArrBase>::peek(none), nullptr);

  std::stringbuf buf;
  none.writeBin(buf);
  EXPECT_EQ(buf.str(), std::string(4, '\0'));
  // The handle owns the one reference, so reading in place first destroys the old descriptor. It
  // was not flagged for discarding, so the log has no discard.
  RefHandle read(new LoggingDesc());
  read.readBin(buf);
  EXPECT_EQ(read.desc(), nullptr);
  EXPECT_TRUE(binaryStreamOk);
  EXPECT_EQ(g_log, "last destroy ");
}

TEST_F(RefDescTest, StoredClassThatIsNoDescriptorFailsTheStream) {
  RecordedToolErrors errors;
  std::stringbuf unknown;
  writeBinInt(unknown, 4711);
  EXPECT_EQ(RefDesc::readFromBin(unknown), nullptr);
  EXPECT_FALSE(binaryStreamOk);

  binaryStreamOk = true;
  std::stringbuf array;
  // 15 is the class number of PArrBase, a known class that is no descriptor. The single report
  // checked below comes from this read; the unknown 4711 made none.
  writeBinInt(array, 15);
  EXPECT_EQ(RefDesc::readFromBin(array), nullptr);
  EXPECT_FALSE(binaryStreamOk);
  ASSERT_EQ(errors.reports.size(), 1u);
  EXPECT_EQ(errors.reports[0].line, "TOOLERR: [KINDOF] PArrBase ist keine Subklasse von RefDesc.");

  std::istringstream text("Unbekannt\n");
  EXPECT_EQ(RefDesc::readFromText(text), nullptr);
  EXPECT_TRUE(text.bad());
}

TEST_F(RefDescTest, PinsLoadOnDemandAndUnloadAtTheLast) {
  auto* d = new LoggingDesc(&object_);
  RefHandle handle(d);
  {
    PinnedRef<PArrBase> a(handle);
    PinnedRef<SeqCltnBase> b(handle);
    EXPECT_EQ(a.target(), &object_);
    EXPECT_EQ(b.target(), &object_);
    EXPECT_EQ(d->pins(), 2u);
    // The handle and both PinnedRefs own one reference each, but just the PinnedRefs pin. The
    // second pin finds the object already loaded, so the log shows one load, and one unload when
    // the last of the two goes.
    EXPECT_EQ(d->refs(), 3u);
    EXPECT_EQ(PinnedRef<PArrBase>::peek(handle), &object_);
  }
  EXPECT_EQ(g_log, "load unload ");
  EXPECT_EQ(d->pins(), 0u);
  EXPECT_EQ(d->object(), nullptr);
  EXPECT_EQ(PinnedRef<PArrBase>::peek(handle), nullptr);
}

TEST_F(RefDescTest, ReloadRequestedWhilePinnedInvalidatesAtTheLastUnpin) {
  auto* d = new LoggingDesc(&object_);
  RefHandle handle(d);
  d->_rptr();
  d->requestReload();
  EXPECT_EQ(d->flags(), static_cast<uint32_t>(RefDesc::kInvalidatePending));
  EXPECT_EQ(g_log, "load ");
  // The pending request takes the place of the unload, so the log has an invalidate and no unload.
  d->unpin();
  EXPECT_EQ(g_log, "load invalidate ");
  EXPECT_EQ(d->flags(), 0u);
}

TEST_F(RefDescTest, DataGoesWithTheLastReference) {
  auto* d = new LoggingDesc();
  RefHandle one(d);
  RefHandle two(one);
  EXPECT_EQ(d->discardWhenUnreferenced(), 1);
  EXPECT_EQ(d->flags(), static_cast<uint32_t>(RefDesc::kDiscardOnLastRef));
  one.release();
  EXPECT_EQ(g_log, "");
  // Assigning an empty handle drops the last reference. The flagged discard runs after the
  // descriptor was asked whether to keep its object and before it is destroyed.
  two = RefHandle();
  EXPECT_EQ(g_log, "last discard destroy ");
}

TEST_F(RefDescTest, UnreferenceWithoutReferencesRunsTheLastSteps) {
  auto* kept = new LoggingDesc(&object_);
  kept->keep_on_last_ = true;
  // No handle was made, so the count is already 0 and the last steps run at once. The object
  // answered keeps the descriptor alive for the second call, which destroys it.
  kept->unreference();
  EXPECT_EQ(g_log, "last ");
  EXPECT_EQ(kept->object(), &object_);
  g_log.clear();
  kept->keep_on_last_ = false;
  kept->unreference();
  EXPECT_EQ(g_log, "last destroy ");
}

TEST_F(RefDescTest, FailedLoadReportsAndStillPins) {
  RecordedToolErrors errors;
  auto* d = new LoggingDesc(nullptr);
  RefHandle handle(d);
  EXPECT_EQ(d->_rptr(), nullptr);
  EXPECT_EQ(d->pins(), 1u);
  // attach raises the pins to 2 through _rptr and gives one back. It adds two reports, one from
  // _rptr and one of its own, to the one from the call above, which makes three.
  EXPECT_EQ(d->attach(), 0);
  EXPECT_EQ(d->pins(), 1u);
  ASSERT_EQ(errors.reports.size(), 3u);
  EXPECT_EQ(errors.reports[0].line, "TOOLERR: [NULL] Unzulaessiger Null-Pointer: RefDesc::_rptr");
  EXPECT_EQ(errors.reports[2].line, "TOOLERR: [NULL] Unzulaessiger Null-Pointer: RefDesc::attach()");
  d->unpin();

  RecordedToolErrors around;
  LoggingDesc* null_around = new LoggingDesc(nullptr, true);
  EXPECT_EQ(around.reports.size(), 1u);
  null_around->unreference();
}

TEST_F(RefDescTest, AttachPinsWhileTheObjectAccepts) {
  auto* d = new LoggingDesc(&object_);
  RefHandle handle(d);
  EXPECT_NE(d->attach(), 0);  // a collection attaches
  EXPECT_EQ(d->pins(), 1u);
  // A value of 0 leaves the pin in place; the 1 below drops it.
  d->detach(0);
  EXPECT_EQ(d->pins(), 1u);
  d->detach(1);
  EXPECT_EQ(d->pins(), 0u);
}

TEST_F(RefDescTest, MadeAroundAnObjectIsModifiedUntilFlushed) {
  auto* d = new LoggingDesc(&object_, true);
  RefHandle handle(d);
  // These are kModified (0x02) and kMadeAroundObject (0x10). The first flush clears kModified, so
  // the second answers 1 without saving.
  EXPECT_EQ(d->flags(), 0x12u);
  EXPECT_EQ(d->flushModified(), 5);
  EXPECT_EQ(d->flushModified(), 1);
  EXPECT_EQ(g_log, "save ");
}

TEST_F(RefDescTest, DeriveReplacesTheDescriptorInTheHandle) {
  auto* old_desc = new LoggingDesc();
  auto* new_desc = new LoggingDesc();
  old_desc->derived_ = new_desc;
  RefHandle handle(old_desc);
  handle.derive(3);
  EXPECT_EQ(handle.desc(), new_desc);
  // The temporary handle inside derive has given its reference back, which leaves the one of this
  // handle.
  EXPECT_EQ(new_desc->refs(), 1u);
  EXPECT_EQ(g_log, "derive last discard destroy ");
}

TEST_F(RefDescTest, CollectionsCountTheirDescriptors) {
  auto* d = new LoggingDesc();
  {
    PArrBase holder(refDescElementOps);
    // The array counts one reference when it takes the descriptor and its clone a second. Each
    // collection gives its own back when destroyed, and the last one ends the descriptor.
    EXPECT_EQ(holder.appendReferenced(d), d);
    Thing* copy = holder.clone();
    EXPECT_EQ(d->refs(), 2u);
    delete copy;
    EXPECT_EQ(d->refs(), 1u);
    EXPECT_EQ(g_log, "");
  }
  EXPECT_EQ(g_log, "last destroy ");
}

}  // namespace
