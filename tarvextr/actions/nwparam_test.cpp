/*
 * Tests the text form of the general verification parameters in both directions. Records are
 * written to a captured stream, compared with the exact expected text, and read back from a stream
 * over that same text. Further tests cover versions, truncated input and the type table that
 * reaches the same functions through untyped pointers.
 */
#include "tarvextr/actions/nwparam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/testing/test_files.h"
#include "tarvextr/actions/loadnchw.h"

namespace nwparam_test {

using testing_files::Stream;
using testing_files::Written;

// Exact text of the default record, shared by the tests that write through the function and
// through the type table.
const std::string kDefaults =
    " 2\n"
    " 0\n"
    " 4 1 1.500 1.150 1.300 1.000 1.500 1.150 1.500 1.15\n"
    " 0 1 1 1 1.300 1.300 1.000 0.600 0.600 0.700 0.800 0.900 1.100\n"
    " 1 300.000 150.000 200.000 100.000 200.000 100.000\n";

// Compares doubles exactly, which works here because the values used have no more decimals than
// the text keeps.
bool Equal(const Nw_Allgemein_Param& a, const Nw_Allgemein_Param& b) {
  auto same = [](const auto& x, const auto& y) { return std::equal(std::begin(x), std::end(x), std::begin(y)); };
  return a.site_above_1000 == b.site_above_1000 && a.steel_rule == b.steel_rule &&
         a.permanent_factors == b.permanent_factors && same(a.concrete, b.concrete) &&
         a.service_class == b.service_class && same(a.timber_settings, b.timber_settings) &&
         same(a.timber, b.timber) && same(a.kmod, b.kmod) && a.recommended_limits == b.recommended_limits &&
         same(a.limits, b.limits);
}

TEST(NwAllgemeinParam, DefaultsWrittenAndReadBack) {
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Write_Nw_Allgemein_Param(f, nullptr, nullptr), 1); }), kDefaults);
  Nw_Allgemein_Param* fresh = New_Nw_Allgemein_Param(nullptr);
  // A NULL record and a newly created one must give the same bytes, as both stand for the
  // defaults.
  EXPECT_EQ(Written([&](FILE* f) { Write_Nw_Allgemein_Param(f, fresh, nullptr); }), kDefaults);
  Stream s(kDefaults);
  Nw_Allgemein_Param* back = Read_Nw_Allgemein_Param(s.f, nullptr);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(Equal(*back, kNw_Allgemein_Defaults));
  Free_Nw_Allgemein_Param(back, nullptr);
  Free_Nw_Allgemein_Param(fresh, nullptr);
  EXPECT_EQ(Write_Nw_Allgemein_Param(nullptr, nullptr, nullptr), 0);
}

TEST(NwAllgemeinParam, EveryFieldInItsPlace) {
  // Distinct values show the order of the text; the sixth concrete factor
  // keeps two decimals, every other double three.
  Nw_Allgemein_Param p = {1,   1,   3,   {1.1, 1.2, 1.3, 1.4, 1.5, 1.666, 1.7, 1.8}, 2, {0, 1, 7},
                          {2.1, 2.2, 2.3, 2.4}, {0.5, 0.55, 0.65, 0.75, 0.85}, 0, {301, 151, 201, 101, 251, 99}};
  const std::string bytes = Written([&](FILE* f) { Write_Nw_Allgemein_Param(f, &p, nullptr); });
  // The fifth to eighth factors come out as 1.7, 1.8, 1.5 and 1.67, that is from indices 6, 7, 4
  // and 5. A mix-up of two fields would show, because the neighbouring values differ.
  EXPECT_EQ(bytes,
            " 2\n 1\n 1 3 1.100 1.200 1.300 1.400 1.700 1.800 1.500 1.67\n"
            " 2 0 1 7 2.100 2.200 2.300 2.400 0.500 0.550 0.650 0.750 0.850\n"
            " 0 301.000 151.000 201.000 101.000 251.000 99.000\n");
  Stream s(bytes);
  Nw_Allgemein_Param* back = Read_Nw_Allgemein_Param(s.f, nullptr);
  ASSERT_NE(back, nullptr);
  // 1.666 was rounded when written, so the expected record takes the rounded value before the
  // comparison.
  p.concrete[5] = 1.67;
  EXPECT_TRUE(Equal(*back, p));
  Free_Nw_Allgemein_Param(back, nullptr);
}

TEST(NwAllgemeinParam, Versions) {
  struct Row {
    const char* name;
    const char* text;
    bool reads;
  } rows[] = {
      {"version 1 ends after the concrete factors", " 1\n 1\n 1 2 1 1 1 1 1 1 1 1\n", true},
      {"version 3", " 3\n 0\n", false},
      {"a value missing", " 2\n 0\n 4 1 1.5\n", false},
      {"version 2 cut short", " 2\n 0\n 4 1 1.500 1.150 1.300 1.000 1.500 1.150 1.500 1.15\n 0 1 1\n", false},
  };
  for (const Row& r : rows) {
    Stream s(r.text);
    Nw_Allgemein_Param* p = Read_Nw_Allgemein_Param(s.f, nullptr);
    // In the rows that must fail, version 3 is refused at its first number; the other two run out
    // of text, one within the concrete factors and one within the timber settings.
    ASSERT_EQ(p != nullptr, r.reads) << r.name;
    if (!p) continue;
    EXPECT_EQ(p->site_above_1000, 1) << r.name;
    EXPECT_EQ(p->permanent_factors, 2) << r.name;
    // The text of version 1 has no number for this field or the ones below, so they can only come
    // from the defaults.
    EXPECT_EQ(p->service_class, kNw_Allgemein_Defaults.service_class) << "defaults from the service class on";
    EXPECT_EQ(p->kmod[4], 1.1) << r.name;
    EXPECT_EQ(p->limits[5], 100.0) << r.name;
    Free_Nw_Allgemein_Param(p, nullptr);
  }
}

TEST(NwAllgemeinParam, TypeTable) {
  const Nw_Type_Ops* ops = Get_Nw_Allgemein_Type();
  EXPECT_EQ(ops->type_id, 100);
  void* data = ops->create(nullptr);
  // The table passes itself as the last argument, as its functions expect an ops pointer, and must
  // write the same bytes as the direct call.
  EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(ops->write(f, nullptr, data, ops), 1); }), kDefaults);
  ops->free(data, ops);
  // 12345 is an arbitrary id: the default provider must answer with this very table, not with a
  // copy of it.
  EXPECT_EQ(Nw_Default_Type_Provider()->parameter(12345), ops) << "every id";
}

}  // namespace
