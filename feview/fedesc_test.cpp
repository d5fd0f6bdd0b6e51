#include "feview/fedesc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "classlib/objstream.h"

namespace fedesc_test {

// The guillemets of code page 850 around a text.
std::string Quoted(const std::string& text) { return "\xAE" + text + "\xAF"; }

TEST(ObjectDescriptor, IdReadFromQuotedTextOrBareNumber) {
  struct Case {
    const char* name;
    std::string text;
    int32_t id;
  };
  const Case cases[] = {
      {"label with number", Quoted("Knoten 12") + "\n", 12},
      {"trailing blank", Quoted("12 ") + "\n", 12},
      {"letter after number", Quoted("12a") + "\n", 0},
      {"no digit", Quoted("abc") + "\n", 0},
      {"minus sign", Quoted("-1") + "\n", -1},
      {"empty", Quoted("") + "\n", 0},
      {"bare number", "  7 \n", 7},
      // The stream reports end of file after the number: not taken.
      {"bare number at the very end", "7", -1},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    FEViewObjectDesc d;
    d.key = reinterpret_cast<Thing*>(&d);
    d.readText(in);
    EXPECT_EQ(d.id, c.id) << c.name;
    EXPECT_EQ(d.key, nullptr) << c.name;
  }
}

TEST(ObjectDescriptor, FormsWriteAndReadBack) {
  FEViewObjectDesc d;
  d.id = 12;
  std::ostringstream out;
  d.writeText(out);
  EXPECT_EQ(out.str(), Quoted("12") + "\n");

  FEViewPartDesc p;
  p.id = 3;
  p.setName("Abschnitt 3");
  std::ostringstream text;
  p.writeText(text);
  EXPECT_EQ(text.str(), Quoted("3") + "\n" + Quoted("Abschnitt 3") + "\n");
  std::istringstream in(text.str());
  FEViewPartDesc* back = FEViewPartDesc::createFromText(in);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->id, 3);
  EXPECT_STREQ(back->name, "Abschnitt 3");
  delete back;

  std::stringbuf bin;
  p.writeBin(bin);
  EXPECT_EQ(bin.str(), std::string("\x03\0\0\0\x0b\0\0\0Abschnitt 3", 19));
  FEViewPartDesc q;
  q.readBin(bin);
  EXPECT_TRUE(binaryStreamOk);
  EXPECT_STREQ(q.name, "Abschnitt 3");

  // A part without a quoted name reads back with none.
  std::istringstream noName(Quoted("4") + "\n5");
  FEViewPartDesc r;
  r.readText(noName);
  EXPECT_EQ(r.name, nullptr);

  // The value-node number is ended by a newline: what follows stays apart.
  FEViewValueNodeDesc v;
  v.id = 5;
  std::ostringstream vout;
  v.writeText(vout);
  vout << 0.5 << ' ' << 1;
  std::istringstream vin(vout.str());
  FEViewValueNodeDesc w;
  w.readText(vin);
  double x = 0, y = 0;
  vin >> x >> y;
  EXPECT_EQ(w.id, 5);
  EXPECT_EQ(w.valueNodeNo, -1);
  EXPECT_EQ(x, 0.5);
  EXPECT_EQ(y, 1);
}

TEST(ObjectDescriptor, ComposedLabelsCutToTheBuffer) {
  FEViewObjectDesc d;
  d.id = 7;
  struct Case {
    const char* prefix;
    int length;
    const char* label;
  };
  const Case cases[] = {
      {"Stab", 20, "Stab 7"}, {nullptr, 20, "7"}, {nullptr, 1, ""}, {"Stab", 6, "Stab"}, {"Stab", 7, "Stab 7"},
      {"Lagerknoten", 6, "Lager"},
  };
  for (const Case& c : cases) {
    char buffer[32];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(d.composeLabel(buffer, c.length, c.prefix), buffer);
    EXPECT_STREQ(buffer, c.label) << c.length;
  }
  char untouched[4] = "abc";
  EXPECT_EQ(d.composeLabel(untouched, 0, nullptr), nullptr);
  EXPECT_STREQ(untouched, "abc");
}

TEST(ObjectDescriptor, NumberedTextReadsItsTextOnlyAfterANumber) {
  FEViewNumberedText t;
  t.number = 4;
  t.text = new char[4]{'a', 'b', 'c', 0};
  std::ostringstream out;
  t.writeText(out);
  std::istringstream in(out.str());
  FEViewNumberedText* back = FEViewNumberedText::createFromText(in);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->number, 4);
  EXPECT_STREQ(back->text, "abc");
  delete back;
  std::istringstream bad("x " + Quoted("abc") + "\n");
  EXPECT_EQ(FEViewNumberedText::createFromText(bad), nullptr);
}

}  // namespace
