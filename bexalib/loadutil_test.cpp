#include "bexalib/loadutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bexalib/load.h"
#include "bexalib/lload.h"
#include "bexalib/sload.h"
#include "bexalib/testing/test_chain.h"
#include "platform/testing/test_files.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadcase_text.h"

namespace loadutil_test {

using testing_files::Stream;
using testing_files::Written;

class LoadRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    Install_Load_Types();
    Set_Load_Convention(2);
    singles_ = Einzellast_Count();
    lines_ = Linienlast_Count();
  }
  void TearDown() override {
    EXPECT_EQ(Einzellast_Count(), singles_) << "single loads left";
    EXPECT_EQ(Linienlast_Count(), lines_) << "line loads left";
  }
  int singles_ = 0, lines_ = 0;
};

// Writes the chapter, reads it back and writes that again: both writings
// must be the same bytes. Returns the chapter read back (the caller frees
// it) and the first writing.
Einwirkungen* Reread_Chapter(Einwirkungen* chapter, std::string* written) {
  *written = Written([&](FILE* f) { EXPECT_EQ(Write_Einwirkungen(f, chapter), 1); });
  Stream s(*written);
  Einwirkungen* back = Read_Einwirkungen(s.f);
  if (back) {
    EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(Write_Einwirkungen(f, back), 1); }), *written);
  }
  return back;
}

// ---------------------------------------------------------------- file lines

TEST_F(LoadRecords, SingleLoadShortRestsRead) {
  struct Case {
    const char* name;
    const char* text;
    int kind, slot, flags, picture, side;
  } cases[] = {
      {"kind and combined word only", "2 1.5 0 0 3.5 0 5\n", 0, 5, 0, 0, 0},
      {"negative combined word", "0 0 0 0 0 3 -256 0 1\n", 3, 0, -1, 0, 1},
      {"kind word only", "0 0 0 0 0 7\n", 7, 0, 0, 0, 0},
      {"nothing behind the numbers", "0 0 0 0 0\n", 0, 0, 0, 0, 0},
      {"three words", "0 0 0 0 0 1 258 0\n", 1, 2, 1, 0, 0},
  };
  for (const Case& c : cases) {
    Stream s(c.text);
    auto* r = static_cast<Einzellast*>(Read_Einzellast(s.f, nullptr));
    ASSERT_NE(r, nullptr) << c.name;
    EXPECT_EQ(r->kind, c.kind) << c.name;
    EXPECT_EQ(r->slot, c.slot) << c.name;
    EXPECT_EQ(r->flags, c.flags) << c.name;
    EXPECT_EQ(r->aux->picture, c.picture) << c.name;
    EXPECT_EQ(r->aux->side, c.side) << c.name;
    // No value lines follow a load without picture: the stream is at its end.
    EXPECT_EQ(std::fgetc(s.f), EOF) << c.name;
    Free_Einzellast_Payload(r, nullptr);
  }
}

TEST_F(LoadRecords, CombinedWordRoundTrips) {
  Einzellast* r = Create_Einzellast_Object();
  r->slot = 0;
  r->flags = -1;
  const std::string line = Written([&](FILE* f) { EXPECT_EQ(Write_Einzellast(f, r, nullptr), 1); });
  EXPECT_EQ(line, "0 0.000000 0.000000 0.000000 0.000000 0 -256 0 0\n") << "picture 0: one line, success";
  Free_Einzellast_Payload(r, nullptr);

  Linienlast* l = Create_Linienlast_Object();
  l->aux->picture = 0;
  const std::string one = Written([&](FILE* f) { EXPECT_EQ(Write_Linienlast(f, l, nullptr), 1); });
  EXPECT_EQ(one, "0 0 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 5 0 0\n");
  Free_Linienlast_Payload(l, nullptr);
}

TEST_F(LoadRecords, MissingValuesFailTheRead) {
  for (const char* text : {"1 2.0 0 0\n", "0 0 0 0 0 0 0 1 1\n 1 2 3\n"}) {
    Stream s(text);
    EXPECT_EQ(Read_Einzellast(s.f, nullptr), nullptr) << text;
  }
  Stream l("0 1 0 0 0 0 0 4 5 0 3\n 1 2 3 4 5 6\n");
  EXPECT_EQ(Read_Linienlast(l.f, nullptr), nullptr);
}

TEST_F(LoadRecords, ChapterWithEveryLoadTypeRewritesIdentically) {
  test_chain::Chain chain;
  chain.Build({4.0, 6.0});
  Einwirkungen* c = New_Einwirkungen();
  Einwirkung* g = Add_New_Einwirkung(c, 0, kKlasseStaendig, 0, 1, 1, "G", 0, nullptr);
  Lastfall* lc = Add_New_Lastfall(g, 1, 1, 1, "g", 0, nullptr, nullptr);
  Einzellast_Desc d{0, 2, 1, 1.5, 0.1, 0.2, 30.0, {1, 2, 3, 4, 5, 6}};
  ASSERT_NE(Add_Einzellast_From_Desc(&d, lc), nullptr);
  Lastobjekt* lo = Add_New_Lastobjekt(lc, kLoadTypeLinienlast, nullptr);
  ASSERT_NE(lo, nullptr);
  auto* l = static_cast<Linienlast*>(lo->data);
  l->start = 0;
  l->end = 2;
  l->a = 0.5;
  l->slot = 3;
  l->flags = 2;
  l->aux->picture = 27;  // beam convention: a trapezoid across X
  for (int i = 0; i < 12; ++i) l->aux->start[i] = i + 0.25, l->aux->end[i] = -i;

  std::string first;
  Einwirkungen* back = Reread_Chapter(c, &first);
  ASSERT_NE(back, nullptr);
  const Lastfall* lc2 = Get_Lastfall_By_Index(back, 0);
  ASSERT_EQ(Count_Lastobjekte(lc2), 2);
  const auto* l2 = static_cast<Linienlast*>(Get_Lastobjekt(lc2, 1)->data);
  EXPECT_EQ(l2->aux->picture, 27) << "the stored picture stays";
  EXPECT_EQ(l2->load_case, lc2);
  EXPECT_EQ(l2->action, Get_Einwirkung(back, 0));
  Free_Einwirkungen(back);
  Free_Einwirkungen(c);
}

TEST_F(LoadRecords, ShortLinesReadTheirRests) {
  struct Case {
    const char* name;
    const char* text;
    int kind, slot, flags;
  } singles[] = {
      {"kind and combined word", "2 1.5 3 4 3.5 7 -254\n", 7, 2, -1},
      {"kind word only", "2 1.5 3 4 3.5 7\n", 7, 0, 0},
      {"nothing behind the numbers", "2 1.5 3 4 3.5\n", 0, 0, 0},
  };
  for (const Case& c : singles) {
    Stream s(c.text);
    auto* r = static_cast<Einzellast*>(Einzellast_Short_Type_Ops.read(s.f, nullptr));
    ASSERT_NE(r, nullptr) << c.name;
    EXPECT_EQ(r->section, 2) << c.name;
    EXPECT_EQ(r->local_x, 1.5) << c.name;
    EXPECT_EQ(r->value2, 4.0) << c.name;
    EXPECT_EQ(r->global_x, 3.5) << c.name;
    EXPECT_EQ(r->kind, c.kind) << c.name;
    EXPECT_EQ(r->slot, c.slot) << c.name;
    EXPECT_EQ(r->flags, c.flags) << c.name;
    EXPECT_EQ(std::fgetc(s.f), EOF) << c.name << ": one line only";
    Einzellast_Short_Type_Ops.free(r, &Einzellast_Short_Type_Ops);
  }
  Case lines[] = {
      {"combined word", "4 1 3 0.5 0.25 2 3 1.5 6 515\n", 4, 3, 2},
      {"no combined word", "4 1 3 0.5 0.25 2 3 1.5 6\n", 4, 0, 0},
  };
  for (const Case& c : lines) {
    Stream s(c.text);
    auto* r = static_cast<Linienlast*>(Linienlast_Short_Type_Ops.read(s.f, nullptr));
    ASSERT_NE(r, nullptr) << c.name;
    EXPECT_EQ(r->kind, c.kind) << c.name;
    EXPECT_EQ(r->start, 1) << c.name;
    EXPECT_EQ(r->end, 3) << c.name;
    EXPECT_EQ(r->b, 0.25) << c.name;
    EXPECT_EQ(r->q2, 3.0) << c.name;
    EXPECT_EQ(r->length, 6.0) << c.name;
    EXPECT_EQ(r->slot, c.slot) << c.name;
    EXPECT_EQ(r->flags, c.flags) << c.name;
    Linienlast_Short_Type_Ops.free(r, &Linienlast_Short_Type_Ops);
  }
  // A missing number fails the read and leaves no record behind (the
  // fixture counts them).
  Stream s("2 1.5 3 4\n");
  EXPECT_EQ(Einzellast_Short_Type_Ops.read(s.f, nullptr), nullptr);
  Stream l("4 1 3 0.5 0.25 2 3 1.5\n");
  EXPECT_EQ(Linienlast_Short_Type_Ops.read(l.f, nullptr), nullptr);
}

TEST_F(LoadRecords, ChapterOfShortLinesRewritesIdentically) {
  // A provider that hands out the short-line tables in place of the
  // installed ones, put back however the test ends.
  const Einw_Type_Provider* installed = Get_Einw_Type_Provider();
  const Einw_Type_Provider shorts = {
      installed->einwirkung, installed->ordner, installed->lastfall,
      [](int id) -> const Einw_Type_Ops* {
        return id == kLoadTypeEinzellast   ? &Einzellast_Short_Type_Ops
               : id == kLoadTypeLinienlast ? &Linienlast_Short_Type_Ops
                                           : nullptr;
      },
  };
  struct Restore {
    const Einw_Type_Provider* previous;
    ~Restore() { Set_Einw_Type_Provider(previous); }
  } restore{Set_Einw_Type_Provider(&shorts)};
  Einwirkungen* c = New_Einwirkungen();
  Einwirkung* g = Add_New_Einwirkung(c, 0, kKlasseStaendig, 0, 1, 1, "G", 0, nullptr);
  Lastfall* lc = Add_New_Lastfall(g, 1, 1, 1, "g", 0, nullptr, nullptr);
  auto* single = static_cast<Einzellast*>(Add_New_Lastobjekt(lc, kLoadTypeEinzellast, nullptr)->data);
  single->section = 1;
  single->local_x = 0.75;
  single->value1 = -12.5;
  single->global_x = 4.75;
  single->slot = 4;
  single->flags = 1;
  auto* line = static_cast<Linienlast*>(Add_New_Lastobjekt(lc, kLoadTypeLinienlast, nullptr)->data);
  line->end = 2;
  line->q1 = 3.0;
  line->q2 = 4.5;
  line->length = 10.0;

  std::string first;
  Einwirkungen* back = Reread_Chapter(c, &first);
  EXPECT_NE(first.find("1 0.750000 -12.500000 0.000000 4.750000 0 260\n"), std::string::npos) << first;
  EXPECT_NE(first.find("5 0 2 0.000000 0.000000 3.000000 4.500000 0.000000 10.000000 0\n"), std::string::npos)
      << first;
  ASSERT_NE(back, nullptr);
  const Lastfall* lc2 = Get_Lastfall_By_Index(back, 0);
  ASSERT_EQ(Count_Lastobjekte(lc2), 2);
  const auto* single2 = static_cast<Einzellast*>(Get_Lastobjekt(lc2, 0)->data);
  EXPECT_EQ(single2->load_case, lc2) << "linked to its load object's load case";
  EXPECT_EQ(single2->flags, 1);
  Free_Einwirkungen(back);
  Free_Einwirkungen(c);
}

// ---------------------------------------------------------------- aux records

TEST_F(LoadRecords, PartialCopyInterpolatesEveryPosition) {
  Linienlast* src = Create_Linienlast_Object();
  Linienlast* dst = Create_Linienlast_Object();
  for (int i = 0; i < 12; ++i) src->aux->start[i] = 2.0 * i, src->aux->end[i] = 4.0 * i;
  src->aux->picture = 11;
  Copy_LineLoad_Aux_Part(src, dst, 0.0, 1.0);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(dst->aux->start[i], 2.0 * i) << i;
  EXPECT_EQ(dst->aux->owner, dst);
  Copy_LineLoad_Aux_Part(src, dst, 0.5, 1.0);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(dst->aux->start[i], 3.0 * i) << "mean of start and end " << i;
    EXPECT_EQ(dst->aux->end[i], 4.0 * i) << i;
  }
  Free_Linienlast_Payload(src, nullptr);
  Free_Linienlast_Payload(dst, nullptr);
}

// ---------------------------------------------------------------- conversion

struct Part {
  int code;
  double xa, xe;
  double v1[11], v2[11];
};

std::vector<Part> Parts_Of(const Linienlast* r) {
  std::vector<Part> out;
  for (int i = 0;; ++i) {
    Part p{};
    double o1[3], o2[3];
    if (!Linienlast_To_Calc_Load(r, &p.code, &p.xa, o1, p.v1, &p.xe, o2, p.v2, i)) break;
    out.push_back(p);
  }
  return out;
}

TEST_F(LoadRecords, LineLoadConversion) {
  Linienlast* r = Create_Linienlast_Object();
  // Trapezoid over 2..8 m with rise 1 and fall 2, q = 4: three parts.
  r->start_x = 2.0;
  r->length = 6.0;
  r->a = 1.0;
  r->b = 2.0;
  r->aux->picture = 5;
  r->aux->start[0] = r->aux->end[0] = 4.0;
  std::vector<Part> parts = Parts_Of(r);
  ASSERT_EQ(parts.size(), 3u);
  const double want[3][4] = {{2, 3, 0, 4}, {3, 6, 4, 4}, {6, 8, 4, 0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(parts[i].xa, want[i][0]) << i;
    EXPECT_DOUBLE_EQ(parts[i].xe, want[i][1]) << i;
    EXPECT_DOUBLE_EQ(parts[i].v1[2], want[i][2]) << "pile X is engine z " << i;
    EXPECT_DOUBLE_EQ(parts[i].v2[2], want[i][3]) << i;
  }
  // The beam-convention picture 27 is the same trapezoid.
  r->aux->picture = 27;
  EXPECT_EQ(Parts_Of(r).size(), 3u);

  // Picture 1, q = 3, turned by 90 degrees: the load acts in y.
  r->aux->picture = 1;
  r->aux->start[0] = r->aux->end[0] = 3.0;
  r->aux->start[10] = 90.0;
  parts = Parts_Of(r);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_DOUBLE_EQ(parts[0].v1[1], 3.0);
  EXPECT_NEAR(parts[0].v1[2], 0.0, 1e-12);
  EXPECT_DOUBLE_EQ(parts[0].v2[1], 3.0);
  r->aux->start[10] = 0.0;

  // Temperature across X: dT 10 K over depths 0.5 m and 0 -> 20 K/m and 0.
  r->aux->picture = 21;
  r->aux->start[0] = 0.0;
  r->aux->end[0] = 10.0;
  r->aux->start[6] = 0.5;
  r->aux->start[7] = 0.0;
  parts = Parts_Of(r);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].code, kCalcLoadTemperature);
  EXPECT_DOUBLE_EQ(parts[0].v1[4], 20.0);
  EXPECT_DOUBLE_EQ(parts[0].v2[4], 0.0);

  // Pre-deformation as w = l / n: 5 m / 200 = 25 mm (picture 67, or 48 + 19).
  r->length = 5.0;
  r->aux->start[6] = 0.0;
  for (int picture : {67, 48}) {
    r->aux->picture = picture;
    r->aux->start[0] = r->aux->end[0] = 200.0;
    r->aux->start[3] = r->aux->end[3] = 0.0;
    parts = Parts_Of(r);
    ASSERT_EQ(parts.size(), 1u) << picture;
    EXPECT_EQ(parts[0].code, kCalcLoadPredeformation);
    EXPECT_DOUBLE_EQ(parts[0].v1[2], 25.0) << picture;
  }
  // All zero: nothing.
  r->aux->picture = 2;
  r->aux->start[0] = r->aux->end[0] = 0.0;
  EXPECT_TRUE(Parts_Of(r).empty());
  Free_Linienlast_Payload(r, nullptr);
}

TEST_F(LoadRecords, SingleLoadConversion) {
  Einzellast* r = Create_Einzellast_Object();
  r->global_x = 3.0;
  int code = -1, side = 0;
  double x = 0.0, offset[3], v[11];
  // Imposed displacement 5 mm in Z and 2 per mille about Z.
  r->aux->picture = 6;
  r->aux->load[0] = 5.0;
  r->aux->load[3] = 2.0;
  ASSERT_EQ(Einzellast_To_Calc_Load(r, &code, &x, &side, offset, v), 1);
  EXPECT_EQ(code, kCalcLoadStuev);
  EXPECT_EQ(v[0], -5.0);
  EXPECT_EQ(v[3], -2.0);
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(side, 1);
  // A general jump with all values 0 still converts.
  r->aux->picture = 22;
  r->aux->side = 1;
  for (double& l : r->aux->load) l = 0.0;
  ASSERT_EQ(Einzellast_To_Calc_Load(r, &code, &x, &side, offset, v), 1);
  EXPECT_EQ(code, kCalcLoadJump);
  EXPECT_EQ(side, 2);
  // Picture 9 is picture 3; all zero gives nothing.
  r->aux->picture = 9;
  EXPECT_EQ(Einzellast_To_Calc_Load(r, &code, &x, &side, offset, v), 0);
  r->aux->load[0] = 7.0;
  ASSERT_EQ(Einzellast_To_Calc_Load(r, &code, &x, &side, offset, v), 1);
  EXPECT_EQ(v[0], -7.0);
  r->aux->picture = 19;
  EXPECT_EQ(Einzellast_To_Calc_Load(r, &code, &x, &side, offset, v), 0);
  Free_Einzellast_Payload(r, nullptr);
}

// The shifted converters move what acts off the axis onto it, by hand:
// a force F at a lever arm e gives the moment e x F; an imposed deformation
// of a point at e turned by theta gives the axis point u - theta x e.
TEST_F(LoadRecords, ShiftedConversionMovesTheLoadOntoTheAxis) {
  Einzellast* s = Create_Einzellast_Object();
  int code = -1, side = 0;
  double x = 0.0, v[11];
  const struct {
    const char* name;
    int picture;
    double f, m, g1, g2;  // load values 1 and 4, geometry values 1 and 2
    int component;        // the moved-in component and its value
    double moved;
    int load_component;   // the load itself stays
    double load;
  } cases[] = {
      // F_X = 10 kN (engine z) 0.1 m off in pile Y (engine y): M_x = y F_z = 1 kNm.
      {"force across", 1, 10.0, 0.0, 0.0, 0.1, 3, 1.0, 2, 10.0},
      // F_Z = 10 kN (engine -x) 0.2 m off in pile X (engine z): M_y = z N = -2 kNm.
      {"force along", 3, 10.0, 0.0, 0.2, 0.0, 4, -2.0, 0, -10.0},
      // The support turned by 2 per mille about pile Y (engine y), the point
      // 0.1 m off in engine z held: the axis point moves by -0.1 m x 2 = -0.2 mm.
      {"support deformation", 4, 0.0, 2.0, 0.1, 0.0, 0, -0.2, 4, 2.0},
  };
  for (const auto& c : cases) {
    s->aux->picture = c.picture;
    for (double& l : s->aux->load) l = 0.0;
    s->aux->load[0] = c.f;
    s->aux->load[3] = c.m;
    s->aux->geometry[0] = c.g1;
    s->aux->geometry[1] = c.g2;
    ASSERT_EQ(Einzellast_To_Calc_Load_Shifted(s, &code, &x, &side, v), 1) << c.name;
    EXPECT_NEAR(v[c.component], c.moved, 1e-12) << c.name;
    EXPECT_NEAR(v[c.load_component], c.load, 1e-12) << c.name;
  }
  Free_Einzellast_Payload(s, nullptr);

  // A line load of 3 kN/m across X, 0.5 m off in Y: 1.5 kNm/m torsion at
  // both ends; a pre-deformation has no shifted form.
  Linienlast* r = Create_Linienlast_Object();
  r->start_x = 1.0;
  r->length = 4.0;
  r->aux->picture = 1;
  r->aux->start[0] = r->aux->end[0] = 3.0;
  r->aux->start[7] = 0.5;
  double xa = 0.0, xe = 0.0, a[11], b[11];
  ASSERT_EQ(Linienlast_To_Calc_Load_Shifted(r, &code, &xa, a, &xe, b, 0), 1);
  EXPECT_EQ(code, kCalcLoadForce);
  EXPECT_EQ(xa, 1.0);
  EXPECT_EQ(xe, 5.0);
  EXPECT_DOUBLE_EQ(a[2], 3.0);
  EXPECT_DOUBLE_EQ(a[3], 1.5);
  EXPECT_DOUBLE_EQ(b[3], 1.5);
  EXPECT_EQ(Linienlast_To_Calc_Load_Shifted(r, &code, &xa, a, &xe, b, 1), 0) << "one part only";
  r->aux->picture = 65;
  r->aux->start[0] = r->aux->end[0] = 10.0;
  ASSERT_EQ(Linienlast_To_Calc_Load_Shifted(r, &code, &xa, a, &xe, b, 0), 1);
  EXPECT_EQ(code, kCalcLoadPredeformation);
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(a[i], 0.0) << i;
    EXPECT_EQ(b[i], 0.0) << i;
  }
  Free_Linienlast_Payload(r, nullptr);
}

TEST_F(LoadRecords, GeneratedSingleLoad) {
  test_chain::Chain chain;
  chain.Build({4.0, 6.0});
  Einwirkungen* c = New_Einwirkungen();
  Einwirkung* g = Add_New_Einwirkung(c, 0, kKlasseStaendig, 0, 1, 1, "G", 0, nullptr);
  Lastfall* lc = Add_New_Lastfall(g, 1, 1, 1, "g", 0, nullptr, nullptr);
  const Einzellast_Desc d{1, 2, 1, 2.5, 0.1, 0.2, 15.0, {1, 2, 3, 4, 5, 6}};
  Lastobjekt* lo = Add_Einzellast_From_Desc(&d, lc);
  ASSERT_NE(lo, nullptr);
  const auto* r = static_cast<Einzellast*>(lo->data);
  EXPECT_EQ(r->aux->picture, 21);
  EXPECT_EQ(r->aux->side, 1);
  EXPECT_EQ(r->global_x, 6.5);
  EXPECT_EQ(r->aux->geometry[4], 15.0);
  EXPECT_EQ(r->action, g);
  EXPECT_EQ(Add_Einzellast_From_Desc(nullptr, nullptr), nullptr) << "no load case";
  Free_Einwirkungen(c);
}

}  // namespace
