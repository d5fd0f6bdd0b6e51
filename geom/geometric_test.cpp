/*
 * Checks the behaviour geometric objects share through a bare subclass: the answers a class gives
 * when it overrides next to nothing, label copying, ranges per selector, and the text and binary
 * helpers. A second subclass writes a small table, which the sheet test follows from dump()
 * through a scripted user to the file left in the outbox. The transform test works on one global
 * stack, so it expects to find it empty and clears it before it ends. Expected texts are compared
 * exactly, including the bytes AE and AF around quoted names.
 */
#include "geom/geometric.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "classlib/parr.h"
#include "classlib/testing/recorded_errors.h"
#include "geom/point.h"
#include "geom/testing/geom_testing.h"
#include "itools/compfile.h"
#include "platform/oliview.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/transcript.h"

namespace geometric_test {

using geom_testing::Near;
using testing_files::EnvGuard;
using testing_files::Entries;
using testing_files::Read_All;
using testing_files::ScratchDir;

// A geometric object that overrides only what every class must, with an
// optional label and an optional range per selector (selector 3 fails).
class Bare : public Geometric {
  CLASSLIB_CLASS(Bare, Geometric)

 public:
  // Keeps the label pointer as given, without a copy, so the text must outlive the object and its
  // clones.
  explicit Bare(const char* label = nullptr, bool ranges = false) : label_(label), ranges_(ranges) {}
  Thing* newInstance() const override { return new Bare; }
  Thing* clone() const override { return new Bare(*this); }
  TextReaderFn textReader() const override { return nullptr; }
  BinReaderFn binReader() const override { return nullptr; }
  void writeText(std::ostream&) const override {}
  void readText(std::istream&) override {}
  void writeBin(std::streambuf&) const override {}
  void readBin(std::streambuf&) override {}
  int topologicalDimension() const override { return 1; }
  const char* label() const override { return label_; }
  // With ranges on, selector s gives s to s + arg, so selector 4 with arg 10 gives 4 to 14.
  // Selector 3 still returns a range along with its error, which lets a test see that the caller
  // drops it.
  MinMax valueRange(int* status, int selector, int arg) const override {
    if (!ranges_) return Geometric::valueRange(status, selector, arg);
    *status = selector == 3 ? statusError : statusOk;
    return MinMax(static_cast<float>(selector), static_cast<float>(selector + arg));
  }

 private:
  const char* label_;
  bool ranges_;
};
ClassDesc Bare::staticClassDesc = {nullptr, nullptr, "Bare", 9902};

// One that writes a small information table in mode 1.
class Informed : public Bare {
  CLASSLIB_CLASS(Informed, Bare)

 public:
  // Only mode 1 may read the pointer as a DumpRecord, since in mode 2 the tests hand over a
  // DumpTarget. Other modes go to the base class unchanged.
  bool dump(int mode, void* pointer) override {
    if (mode != 1) return Geometric::dump(mode, pointer);
    auto* record = static_cast<DumpRecord*>(pointer);
    // Two literal blanks and a field of width 5 turn context 42 into five blanks and 42, the row
    // text the sheet test expects.
    std::fprintf(record->file, "#SHOWTABLE\n 0 0 0\n 1 0 -1 -1 2\n 6.000000 6.000000\n Knoten\n  %5d\n#END_OF_TEXT\n",
                 record->context);
    return true;
  }
};
ClassDesc Informed::staticClassDesc = {nullptr, nullptr, "Informed", 9903};

TEST(GeometricDefaults, AnswerNotSupported) {
  Bare g;
  EXPECT_EQ(g.spaceDimension(), 3);
  EXPECT_EQ(g.number(), -1);
  EXPECT_EQ(g.idNumber(), -1);
  EXPECT_TRUE(g.isValid(0));
  EXPECT_EQ(g.measure(), 0);
  EXPECT_TRUE(g.boundingBox().empty);
  EXPECT_EQ(g.asGroup(), nullptr);
  EXPECT_EQ(g.selectorList(1), nullptr);
  EXPECT_EQ(g.attachedCount(), 0);
  int status = 0;
  EXPECT_EQ(g.value(&status, 1, 0), 0);
  EXPECT_EQ(status, statusNotSupported);
  // Set back to 0 before each further call, so that the statusNotSupported left by one call cannot
  // pass for the answer of the next.
  status = 0;
  EXPECT_TRUE(Near(g.vectorValue(&status, 1, 0), Vec3::zero, 0));
  EXPECT_EQ(status, statusNotSupported);
  status = 0;
  MinMax r = g.valueRange(&status, 1, 0);
  EXPECT_EQ(status, statusNotSupported);
  EXPECT_TRUE(r.empty);
  status = 0;
  EXPECT_TRUE(g.vectorRange(&status, 1, 0).empty);
  EXPECT_EQ(status, statusNotSupported);
  GeoIntegral i = g.integrate(1, 0);
  EXPECT_EQ(i.status, statusNotSupported);
  EXPECT_EQ(i.integral, 0);
  EXPECT_EQ(i.measure, 0);
  EXPECT_EQ(g.rangeStatus(1, 0), statusNotSupported);
  const Vec3 v{1, 2, 3};
  EXPECT_TRUE(Near(g.transformVector(v), v, 0));
  // A null object stands for no transformation, so the vector comes back unchanged.
  EXPECT_TRUE(Near(transformPointBy(nullptr, v), v, 0));
}

TEST(GeometricDefaults, CopyLabel) {
  char buffer[16] = "unberuehrt";
  // Size 0 leaves no room even for the terminator, so the buffer must stay as it was. A missing
  // label empties the buffer instead, and both cases return null.
  EXPECT_EQ(Bare("Knoten 1234").copyLabel(buffer, 0), nullptr);
  EXPECT_STREQ(buffer, "unberuehrt");
  EXPECT_EQ(Bare().copyLabel(buffer, 16), nullptr);
  EXPECT_STREQ(buffer, "");
  // Size 5 counts the terminator, which leaves four characters of the label.
  EXPECT_EQ(Bare("Knoten 123").copyLabel(buffer, 5), buffer);
  EXPECT_STREQ(buffer, "Knot");
  EXPECT_EQ(Bare("Stab").labelInto(buffer, 16), buffer);
  EXPECT_STREQ(buffer, "Stab");
}

TEST(GeometricDefaults, ValueRangesPerSelector) {
  const int32_t three[] = {1, 2, 4}, failing[] = {1, 3};
  int status = 0;
  // Count 0 is an error even though the pointer to the selectors is valid.
  MinMaxArray empty_list = Bare().valueRanges(&status, SelectorList{three, 0}, 0);
  EXPECT_EQ(status, statusError);
  MinMaxArray unsupported = Bare().valueRanges(&status, SelectorList{three, 3}, 0);
  EXPECT_EQ(status, statusNotSupported);
  EXPECT_EQ(unsupported.count(), 3);
  EXPECT_TRUE(unsupported.allEmpty());
  // Selectors 1, 2 and 4 with arg 10 give 1 to 11, 2 to 12 and 4 to 14, in the order of the list.
  MinMaxArray ranges = Bare(nullptr, true).valueRanges(&status, SelectorList{three, 3}, 10);
  EXPECT_EQ(status, statusOk);
  ASSERT_EQ(ranges.count(), 3);
  EXPECT_EQ(ranges[2].min, 4);
  EXPECT_EQ(ranges[2].max, 14);
  // Selector 1 succeeds before selector 3 fails. The range already found must be dropped too, so
  // that no half-filled result gets out.
  MinMaxArray stopped = Bare(nullptr, true).valueRanges(&status, SelectorList{failing, 2}, 0);
  EXPECT_EQ(status, statusError);
  EXPECT_TRUE(stopped.allEmpty());
  // More than fit on the stack.
  int32_t many[30];
  // Index 3 asks for selector 4 because selector 3 would fail. The last entry is selector 29 with
  // arg 1, so its maximum is 30.
  for (int k = 0; k < 30; ++k) many[k] = k == 3 ? 4 : k;
  MinMaxArray wide = Bare(nullptr, true).valueRanges(&status, SelectorList{many, 30}, 1);
  EXPECT_EQ(status, statusOk);
  EXPECT_EQ(wide[29].max, 30);
}

// The rows fix a precedence: bit 2 wins over 1, and 1 wins over 4 and over 8 with 16. Bit 4 wins
// over 8, bit 16 alone turns into 2, and no bits at all give 8.
TEST(GeometricStatus, CombineStatus) {
  const struct {
    int bits, status;
  } rows[] = {{0, 8}, {1 | 4, 1}, {1 | 2, 2}, {4 | 8, 4}, {8, 8}, {16, 2}, {1 | 8 | 16, 1}};
  for (const auto& r : rows) EXPECT_EQ(combineStatus(r.bits), r.status) << "bits " << r.bits;
}

// Literals are split after an escape where the next letter is a hex digit, since C++ would
// otherwise read a, b or d as part of the escape.
TEST(GeometricText, QuotedTexts) {
  const struct {
    const char* name;
    std::string input;
    // The buffer size told to the reader, terminator included: 4 lets three characters through.
    int length;
    bool ok;
    const char* text;
  } rows[] = {
      {"blanks inside the quotes go", "\xAE  abc  \xAF", 20, true, "abc"},
      {"cut to length - 1", "\xAE" "abcdef\xAF", 4, true, "abc"},
      {"empty", "  \xAE\xAF", 4, true, ""},
      {"no opening byte", "abc\xAF", 20, false, ""},
      {"no closing byte", "\xAE" "abc", 20, false, ""},
      {"umlaut of code page 850", "\xAE" "Sch\x84" "del\xAF", 20, true, "Sch\x84" "del"},
  };
  for (const auto& r : rows) {
    std::istringstream in(r.input);
    // Starts with old text so that a failing row proves the reader empties the buffer and does not
    // just leave it alone.
    char buffer[32] = "alt";
    EXPECT_EQ(readQuotedText(in, buffer, r.length), r.ok) << r.name;
    EXPECT_STREQ(buffer, r.text) << r.name;
  }
  // A null buffer is refused although the text itself is well formed.
  std::istringstream none("\xAE" "x\xAF");
  EXPECT_FALSE(readQuotedText(none, nullptr, 5));
  std::ostringstream out;
  EXPECT_TRUE(writeQuotedText(out, "Pfahl"));
  // A null text is written like an empty one, as a pair of marks with nothing between.
  EXPECT_TRUE(writeQuotedText(out, nullptr));
  EXPECT_EQ(out.str(), "\xAE" "Pfahl\xAF\xAE\xAF");
}

TEST(GeometricText, NumberArrays) {
  // Values very close to zero are flushed: 1e-25 reads as 0 while 1e-19 is kept, though a float
  // could hold both.
  std::istringstream tiny("1e-25 1e-19 -3");
  float f[3];
  EXPECT_TRUE(Geometric::readFloats(tiny, f, 3));
  EXPECT_EQ(f[0], 0);
  EXPECT_FLOAT_EQ(f[1], 1e-19f);
  EXPECT_EQ(f[2], -3);
  std::istringstream short_text("4 x");
  float g[2] = {9, 9};
  EXPECT_FALSE(Geometric::readFloats(short_text, g, 2));
  EXPECT_EQ(g[0], 4);
  EXPECT_EQ(g[1], 9) << "values not read stay";
  // FLT_MAX = 3.40282347e38; up to half a step above it still rounds to it,
  // 1e39 would be inf and is refused.
  std::istringstream huge("3.4028235e38 -1e39 5");
  float u[3] = {9, 9, 9};
  EXPECT_FALSE(Geometric::readFloats(huge, u, 3));
  EXPECT_FLOAT_EQ(u[0], 3.40282347e38f);
  EXPECT_EQ(u[1], 9);
  // The line reader stops at the first text that is no number and fills the rest with 0, so the 4
  // behind x is lost and the call still succeeds. It uses up the whole line, which is why the
  // integer call below starts at 7. readFloats differs: it fails on such text and leaves the
  // unread values alone.
  std::istringstream line("1 2 x 4\n7\n");
  float h[4];
  EXPECT_TRUE(Geometric::readFloatLine(line, h, 4));
  EXPECT_EQ(h[0], 1);
  EXPECT_EQ(h[1], 2);
  EXPECT_EQ(h[2], 0);
  EXPECT_EQ(h[3], 0);
  int n[2];
  EXPECT_TRUE(Geometric::readIntLine(line, n, 2));
  EXPECT_EQ(n[0], 7);
  EXPECT_EQ(n[1], 0);
  // As above, a value a float cannot hold is damaged, not a number to keep
  // as inf; so are the texts sscanf reads as inf and NaN.
  for (const char* damaged : {"1 4e38\n", "2 -1e39\n", "inf 1\n", "1 nan\n"}) {
    std::istringstream beyond(damaged);
    float b[2] = {9, 9};
    EXPECT_FALSE(Geometric::readFloatLine(beyond, b, 2)) << damaged;
    EXPECT_EQ(b[0], 0) << damaged;
    EXPECT_EQ(b[1], 0) << damaged;
  }
  // The number these 250 digits form is also far beyond the largest float, about 3.4e38. The call
  // fails and sets the value to 0.
  std::istringstream long_line(std::string(250, '1') + "\n");
  float k[1] = {5};
  EXPECT_FALSE(Geometric::readFloatLine(long_line, k, 1));
  EXPECT_EQ(k[0], 0);
  const float seven[] = {1, 2, 3, 4, 5, 6, 7};
  std::ostringstream out;
  // Seven values at three per line end with a short line that still gets its line feed, while six
  // must not add a blank line. With 0 per line, as for the integers below, all values share one
  // line.
  EXPECT_TRUE(Geometric::writeFloats(out, seven, 7, 3));
  EXPECT_EQ(out.str(), "1 2 3\n4 5 6\n7\n");
  std::ostringstream six;
  EXPECT_TRUE(Geometric::writeFloats(six, seven, 6, 3));
  EXPECT_EQ(six.str(), "1 2 3\n4 5 6\n");
  const int ints[] = {-1, 2};
  std::ostringstream one_line;
  EXPECT_TRUE(Geometric::writeInts(one_line, ints, 2, 0));
  EXPECT_EQ(one_line.str(), "-1 2\n");
}

TEST(GeometricText, IdentificationAndReaders) {
  Point3D p(1, 2, 3);
  std::ostringstream id;
  // A point without a number writes -1, in text after its class name and in binary after its class
  // number.
  writeIdText(id, &p);
  EXPECT_EQ(id.str(), "Point3D -1\n");
  std::stringbuf bin;
  writeIdBin(bin, &p);
  // Class number 112 is 0x70, stored in four bytes with the lowest first, followed by -1 as four
  // FF bytes. The explicit length 8 is needed because the literal would otherwise end at its first
  // zero byte.
  EXPECT_EQ(bin.str(), std::string("\x70\x00\x00\x00\xFF\xFF\xFF\xFF", 8));
  // A pointer array is no Geometric: reported, deleted, the stream failed.
  RecordedToolErrors errors;
  std::istringstream array("PArrBase\n0 0\n");
  EXPECT_EQ(readGeometricText(array), nullptr);
  EXPECT_TRUE(array.bad());
  ASSERT_EQ(errors.reports.size(), 1u);
  EXPECT_EQ(errors.reports[0].line, "TOOLERR: [KINDOF] PArrBase ist keine Subklasse von Geometric.");
  std::istringstream point("Point3D\n1 2 3\n");
  // The reader hands over a new object, which the caller must delete.
  Geometric* g = readGeometricText(point);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->classDesc(), &Point3D::staticClassDesc);
  delete g;
  std::istringstream named("\xAE" "Point2D\xAF 4 5\n");
  g = readNamedGeometric(named);
  ASSERT_NE(g, nullptr);
  // The cast holds because the name in the stream selects the class. A Point2D reports its z as 0.
  EXPECT_TRUE(Near(static_cast<Point2D*>(g)->position(), Vec3{4, 5, 0}, 0));
  delete g;
  // A name without marks and an unknown name must both fail the stream, so that a caller notices
  // even without looking at the null result.
  std::istringstream unquoted("Point2D 4 5\n");
  EXPECT_EQ(readNamedGeometric(unquoted), nullptr);
  EXPECT_TRUE(unquoted.bad());
  std::istringstream unknown("\xAE" "Unbekannt\xAF 4 5\n");
  EXPECT_EQ(readNamedGeometric(unknown), nullptr);
  EXPECT_TRUE(unknown.bad());
}

// position() and boundingBox() apply the current transform, so the same two points give different
// answers after each push and pop.
TEST(ActiveTransform, PointsFollowWhatIsPushed) {
  Point3D p(1, 0, 0);
  Point2D q(1, 0);
  EXPECT_EQ(activeTransform(), &Transform3D::sharedIdentity);
  // Pushing the shared identity gives back the same address, unlike the shift below, which is
  // copied.
  EXPECT_EQ(pushTransform(&Transform3D::sharedIdentity, 0), &Transform3D::sharedIdentity);
  const Transform3D shift = Transform3D::translated(Transform3D(), Vec3{10, 0, 0});
  Transform3D turn;
  // The arguments 0 and 1 act as cosine and sine, a quarter turn that takes (1, 0, 0) to (0, 1,
  // 0).
  turn.rotateAboutZ(0, 1);
  const Transform3D* first = pushTransform(&shift, 0);
  EXPECT_NE(first, &shift) << "a copy becomes current";
  EXPECT_TRUE(Near(p.position(), Vec3{11, 0, 0}, 0));
  // Mode 4: the new one first, then the previous; otherwise the reverse.
  pushTransform(&turn, 4);
  // The point is turned to (0, 1, 0) and then shifted by 10. In mode 0 below the shift comes
  // first, giving (11, 0, 0), which the turn takes to (0, 11, 0).
  EXPECT_TRUE(Near(p.position(), Vec3{10, 1, 0}, 0));
  EXPECT_TRUE(Near(q.boundingBox().min, Vec3{10, 1, 0}, 0));
  popTransform();
  pushTransform(&turn, 0);
  EXPECT_TRUE(Near(p.position(), Vec3{0, 11, 0}, 0));
  popTransform();
  // Mode 1 ignores the transform that was active: only the turn acts and the shift by 10 does not
  // show.
  pushTransform(&turn, 1);
  EXPECT_TRUE(Near(p.position(), Vec3{0, 1, 0}, 0));
  BoundingBox box(Vec3{0, 0, 0}, Vec3{1, 2, 0});
  applyActiveTransformToBox(box);
  // The turn takes y = 2 to x = -2, so the minimum has to be found anew and is not simply the old
  // minimum corner moved.
  EXPECT_TRUE(Near(box.min, Vec3{-2, 0, 0}, 0));
  clearTransforms();
  EXPECT_EQ(activeTransform(), &Transform3D::sharedIdentity);
  EXPECT_TRUE(Near(p.position(), Vec3{1, 0, 0}, 0));
  popTransform();  // an empty stack keeps the identity
  EXPECT_EQ(activeTransform(), &Transform3D::sharedIdentity);
}

TEST(GeometricOrder, CompareByNumber) {
  Point3D a, b;
  // Two points without a number count as equal, and null sorts before an object.
  EXPECT_EQ(compareByNumber(&a, &b), 0);
  EXPECT_LT(compareByNumber(nullptr, &a), 0);
  EXPECT_GT(compareByNumber(&a, nullptr), 0);
}

// Points TEMP and VUK_OUTBOX at directories of the test's own. Members are built in this order and
// destroyed in reverse, so the directories must stand before the guards that are given their
// paths.
class DumpTest : public testing::Test {
 protected:
  ScratchDir temp_;
  ScratchDir outbox_;
  EnvGuard temp_guard_{"TEMP", temp_.path().c_str()};
  EnvGuard outbox_guard_{"VUK_OUTBOX", outbox_.path().c_str()};
};

TEST_F(DumpTest, InformationTableIsShownInItsSheet) {
  Informed g;
  DumpTarget target;
  target.context = 42;
  // The script must be ready before describe() opens the sheet. It looks for the 42 that travels
  // from target.context into the table, then closes the sheet.
  Start_Script("sheet \"Informationen\"\nexpect text \"42\"\nclose\n");
  EXPECT_TRUE(g.describe(2, &target));
  Finish_Script();
  EXPECT_TRUE(Transcript_Contains("TABLE: 0001_TABLE.OLI Informationen"));
  EXPECT_TRUE(Entries(temp_.path()).empty()) << "the temporary file is gone";
  // The table the sheet showed, read back as the table model.
  testing_files::Stream shown(Read_All(outbox_.File("0001_TABLE.OLI")));
  OLITable* table = readOLITableFromFILE(shown.f);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rows.size(), 1u);
  EXPECT_EQ(table->rows[0].text, "     42");
  EXPECT_EQ(table->boundaries.size(), 2u);
  deleteOLITable(table);
}

TEST_F(DumpTest, WithoutATableNothingIsShown) {
  Bare g;
  DumpRecord record;
  // Mode 1 is false when the class writes no table. Mode 2 fails without a target but is true with
  // one, even though there is nothing to show.
  EXPECT_FALSE(g.dump(1, &record));
  EXPECT_FALSE(g.dump(2, nullptr));
  DumpTarget target;
  EXPECT_TRUE(g.dump(2, &target));
  EXPECT_TRUE(Entries(outbox_.path()).empty());
  EXPECT_TRUE(Entries(temp_.path()).empty());
  // No temporary file to be had: false.
  FILE* slots[5];
  // Five open files use up the temporary files to be had, so dump() cannot get its own. They are
  // closed at the end so that the slots are free again.
  for (FILE*& f : slots) ASSERT_NE(f = Open_Temp_File("w"), nullptr);
  EXPECT_FALSE(g.dump(2, &target));
  for (FILE* f : slots) Close_Temp_File(f);
}

}  // namespace
