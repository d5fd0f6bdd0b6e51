/*
 * Checks the exact text and bytes the sessions write, and that reading them back gives one object
 * for one number. Some tests go through the global pointers with a guard, others call a session
 * directly. The sessions do not own what they read, so each test deletes its objects, once per
 * object and not once per read.
 */
#include "classlib/sessions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "classlib/objstream.h"
#include "platform/testing/test_files.h"

namespace sessions_test {

TEST(SharedStreams, WithoutSessionTheyAreThePlainForms) {
  PArrBase array;
  std::ostringstream shared, plain;
  writeSharedText(shared, &array);
  writeObjectText(plain, &array);
  EXPECT_EQ(shared.str(), plain.str());
  std::stringbuf shared_bin, plain_bin;
  writeSharedBin(shared_bin, &array);
  writeObjectBin(plain_bin, &array);
  EXPECT_EQ(shared_bin.str(), plain_bin.str());
  std::istringstream in(shared.str());
  Thing* read = readSharedText(in);
  EXPECT_EQ(read->classDesc(), &PArrBase::staticClassDesc);
  delete read;
}

TEST(SharedStreams, AnObjectWrittenTwiceIsReadAsOne) {
  PArrBase array;
  std::ostringstream out;
  std::stringbuf bin;
  {
    ObjectWriteSession session;
    // Declared after the session, so it is destroyed first and the global pointer never outlives
    // the session it points to.
    Session_Activation<ObjectWriteSession> active(activeWriteSession, &session);
    writeSharedText(out, &array);
    writeSharedText(out, &array);
    writeSharedBin(bin, &array);  // the same session: known already
  }
  EXPECT_EQ(out.str(), "&1\nPArrBase\n0 0\n#1\n");
  // The length 5 is needed because the literal contains zero bytes; without it the string would
  // end after "#\x01". The number 1 is stored with its low byte first.
  EXPECT_EQ(bin.str(), std::string("#\x01\0\0\0", 5));
  EXPECT_EQ(activeWriteSession, nullptr);

  ObjectReadSession session;
  Session_Activation<ObjectReadSession> active(activeReadSession, &session);
  // The newline after 5 ends the number before the end of the stream, so eofbit stays clear and
  // the check of good() below can hold.
  std::istringstream in(out.str() + "#5\n");
  Thing* first = readSharedText(in);
  Thing* second = readSharedText(in);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(readSharedText(in), nullptr);  // #5: nothing under 5
  EXPECT_TRUE(in.good());
  EXPECT_EQ(session.lookupObject(1), first);
  // first and second are the same object, so one delete is right.
  delete first;
}

TEST(SharedStreams, BinaryRoundTrip) {
  PArrBase array;
  array.append(reinterpret_cast<CltnElem>(5));
  std::stringbuf bin;
  {
    ObjectWriteSession session;
    Session_Activation<ObjectWriteSession> active(activeWriteSession, &session);
    writeSharedBin(bin, &array);
    writeSharedBin(bin, &array);
  }
  std::string plain;
  {
    std::stringbuf p;
    writeObjectBin(p, &array);
    plain = p.str();
  }
  EXPECT_EQ(bin.str(), std::string("&\x01\0\0\0", 5) + plain + std::string("#\x01\0\0\0", 5));
  ObjectReadSession session;
  Session_Activation<ObjectReadSession> active(activeReadSession, &session);
  // A stringbuf has separate read and write positions, so reading starts at the first byte written
  // above.
  Thing* first = readSharedBin(bin);
  EXPECT_EQ(readSharedBin(bin), first);
  EXPECT_TRUE(binaryStreamOk);
  // Tag and number are complete, so only the unknown tag can cause the failure. This comes last
  // because it leaves the global binaryStreamOk false.
  std::stringbuf bad_tag(std::string("?\x01\0\0\0", 5));
  EXPECT_EQ(readSharedBin(bad_tag), nullptr);
  EXPECT_FALSE(binaryStreamOk);
  delete first;
}

TEST(SharedStreams, TagsOfTheTextForm) {
  ObjectReadSession session;
  // The column good separates a null that is a valid answer from a failure. In the last row the
  // number is looked for past the newline, meets 'P' and fails.
  const struct {
    const char* name;
    const char* text;
    bool object;
    bool good;
  } rows[] = {
      {"plain form without number", "*PArrBase\n0 0\n", true, true},
      {"null without number", "*NULL*\n", false, true},
      {"number 0", "#0\n", false, true},
      {"negative number", "&-3\nPArrBase\n0 0\n", false, true},
      {"unknown tag", "%1\n", false, false},
      {"digit is no tag", "12\n", false, false},
      {"number missing", "&\nPArrBase\n", false, false},
  };
  for (const auto& r : rows) {
    std::istringstream in(r.text);
    Thing* read = session.readText(in);
    EXPECT_EQ(read != nullptr, r.object) << r.name;
    EXPECT_EQ(in.good(), r.good) << r.name;
    delete read;
  }
  // The '*' row did give an object, but without a number; both '&' rows stop before recording.
  EXPECT_EQ(session.lookupObject(1), nullptr);  // nothing was recorded
}

TEST(SharedStreams, NestedTablesAreSearchedInnermostFirst) {
  PArrBase outer_object, inner_object;
  ObjectWriteSession writer;
  EXPECT_EQ(writer.lookupId(&outer_object), -1);  // draws number 1, records nothing
  std::ostringstream out;
  writer.writeText(out, &outer_object);  // recorded under 2
  writer.pushTable();
  // Gets number 3, as the counter belongs to the session and not to the table.
  writer.writeText(out, &inner_object);
  EXPECT_GT(writer.lookupId(&outer_object), 0);  // found in the enclosing table
  writer.popTable();
  // The answer is -4: the object counts as new, and its old number 3 is not used again.
  EXPECT_LT(writer.lookupId(&inner_object), 0);  // its table is gone

  ObjectReadSession reader;
  std::istringstream in(out.str());
  Thing* outer = reader.readText(in);
  // Pushed between the two reads, so number 2 lies in the outer table and 3 in the inner one,
  // which popTable then removes.
  reader.pushTable();
  Thing* inner = reader.readText(in);
  EXPECT_EQ(reader.lookupObject(2), outer);
  EXPECT_EQ(reader.lookupObject(3), inner);
  reader.popTable();
  EXPECT_EQ(reader.lookupObject(3), nullptr);
  delete outer;
  delete inner;
}

TEST(SharedStreams, ObjectInAnotherFile) {
  testing_files::ScratchDir dir;
  std::string file = dir.File("teile.txt");
  // The two marks lead to different classes, so the class check below proves that the search went
  // past "#Anderes".
  ASSERT_TRUE(testing_files::Write_All(file, "Kopf\n#Anderes\nHashBase\n0 0\n#Gesucht\nPArrBase\n0 0\n"));
  ObjectReadSession session;
  // The full path goes into the reference, so the scratch path must stay within the 99 characters
  // the reader accepts.
  std::istringstream in("::" + file + "::Gesucht::");
  Thing* read = session.readText(in);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->classDesc(), &PArrBase::staticClassDesc);
  delete read;

  std::istringstream missing_name("::" + file + "::Fehlt::");
  EXPECT_EQ(session.readText(missing_name), nullptr);
  EXPECT_TRUE(missing_name.bad());

  std::istringstream directory("::" + dir.path() + "::Gesucht::");
  EXPECT_EQ(session.readText(directory), nullptr);  // only regular files
  EXPECT_FALSE(directory.bad());

  // 120 characters exceed the limit, so reading fails before a file is looked for.
  std::istringstream long_path("::" + std::string(120, 'p') + "::x::");
  EXPECT_EQ(session.readText(long_path), nullptr);
  EXPECT_TRUE(long_path.bad());
}

TEST(ReferenceSessions, HandlesWithoutDescriptorShareOneNumber) {
  RefWriteSession writer;
  Session_Activation<RefWriteSession> active(activeRefWriteSession, &writer);
  RefHandle none;
  std::ostringstream out;
  // A null descriptor is numbered like any other, so the second handle finds number 1.
  none.writeText(out);
  none.writeText(out);
  EXPECT_EQ(out.str(), "&1\n*NULL*\n#1\n");
}

}  // namespace
