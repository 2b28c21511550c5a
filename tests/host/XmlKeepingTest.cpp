// What the keeping check carries into a part written anew: the quick answer
// whether it carries anything agrees with what carrying does. What the part
// has in common with the stored one is held once.

#include <gtest/gtest.h>

#include "xml/XmlKeeping.h"
#include "xml/XmlTree.h"

namespace {

using host::xmltree::NodePtr;

NodePtr rootOf(const char* text) {
  host::xmltree::ParseError error;
  const NodePtr document = host::xmltree::parse(QByteArray(text), error);
  EXPECT_TRUE(document) << qPrintable(error.message);
  for (const NodePtr& node : document->children)
    if (node->kind == host::xmltree::Node::Kind::Element) return node;
  return nullptr;
}

TEST(XmlKeeping, WhetherAnythingIsCarriedAgreesWithCarryingIt) {
  const struct {
    const char* what;
    const char* stored;
    const char* written;
    bool carries;
  } cases[] = {
      {"the same", R"(<P A="1"><M Key="K"><V>2</V></M><!--c--></P>)",
       R"(<P A="1"><M Key="K"><V>2</V></M><!--c--></P>)", false},
      {"written holds more", R"(<P A="1"/>)", R"(<P A="1" B="2"><X/></P>)", false},
      {"an empty attribute", R"(<P A=""/>)", R"(<P/>)", false},
      {"an attribute", R"(<P A="1" Note="n"/>)", R"(<P A="1"/>)", true},
      {"a comment", R"(<P><!--kept--></P>)", R"(<P/>)", true},
      {"an unnamed child", R"(<P><Attachment/></P>)", R"(<P><M/></P>)", true},
      {"a child it writes fewer of", R"(<P><M Key="A"/><M Key="B"/></P>)", R"(<P><M Key="A"/></P>)",
       false},
      {"deep inside a child", R"(<P><M Key="K"><V Unit="J">2</V></M></P>)",
       R"(<P><M Key="K"><V>2</V></M></P>)", true},
      {"inside the second of a key", R"(<P><M Key="K"/><M Key="K" Extra="x"/></P>)",
       R"(<P><M Key="K"/><M Key="K"/></P>)", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const NodePtr stored = rootOf(c.stored);
    const NodePtr written = rootOf(c.written);
    ASSERT_TRUE(stored && written);
    EXPECT_EQ(host::xmltree::carriesUnnamed(*stored, *written), c.carries);
    const NodePtr carried = written->DeepCopy();
    host::xmltree::keepUnnamed(*stored, *carried);
    EXPECT_EQ(host::xmltree::write(*carried, -1) != host::xmltree::write(*written, -1), c.carries)
        << qPrintable(host::xmltree::write(*carried, -1));
    // With the part as it was written right after the load, as the writer
    // asks: the same answer, as nothing here was written then and no more.
    const NodePtr named = written->DeepCopy();
    EXPECT_EQ(host::xmltree::carriesUnnamed(*stored, *written, named.get()), c.carries);
  }
}

}  // namespace

// A part written anew holds what it has in common with the stored one once:
// the written tree takes the stored subtrees that are the same, wherever
// the two differ around them, and still says what it said.
TEST(XmlKeeping, WhatAWrittenPartHasInCommonWithTheStoredOneIsHeldOnce) {
  const NodePtr stored =
      rootOf(R"(<R Measured="True"><M Key="A"><V>1</V></M><M Key="B"><V>2</V><U>J</U></M>)"
             R"(<W>1;2;3</W></R>)");
  const NodePtr written =
      rootOf(R"(<R><M Key="A"><V>1</V></M><M Key="B"><V>2.0</V><U>J</U></M><W>1;2;3</W></R>)");
  const QString before = host::xmltree::write(*written, -1);
  host::xmltree::shareSame(*stored, *written);
  EXPECT_EQ(host::xmltree::write(*written, -1), before);
  EXPECT_EQ(written->children[0], stored->children[0]);  // the same whole
  EXPECT_EQ(written->children[2], stored->children[2]);
  EXPECT_NE(written->children[1], stored->children[1]);  // differs inside, so its own
  EXPECT_EQ(written->children[1]->children[1], stored->children[1]->children[1]);
  EXPECT_NE(written->children[1]->children[0], stored->children[1]->children[0]);
  EXPECT_TRUE(host::xmltree::sameTree(*stored->children[2], *written->children[2]));
  EXPECT_FALSE(host::xmltree::sameTree(*stored, *written));
}

namespace {

// Conversions of this test's own elements, registered once.
const bool kTestConversions = [] {
  using host::xmltree::Conversion;
  using host::xmltree::Node;
  host::xmltree::addConversions({
      {QStringLiteral("KeepingTestPart"), Conversion::Of::Child, QStringLiteral("Guide"), {}, true},
      {QStringLiteral("KeepingTestCurve"), Conversion::Of::Text, QString(),
       [](const Node&, const Node*, const QString& text) { return text.count(u';') >= 3; }},
  });
  return true;
}();

// A child passed over whole keeps nothing of itself in the one written in
// its place; a text read in part is written back whole.
TEST(XmlKeeping, AChildPassedOverWholeAndATextReadInPart) {
  ASSERT_TRUE(kTestConversions);
  const struct {
    const char* what;
    const char* stored;
    const char* written;
    const char* lost;     // the start of what lostFrom tells, after carrying
    const char* carried;  // the written element after keepUnnamed
  } cases[] = {
      {"a child passed over whole",
       R"(<KeepingTestPart><Guide Mask="3" Note="n"/></KeepingTestPart>)",
       R"(<KeepingTestPart><Guide Mask="11"/></KeepingTestPart>)", "",
       R"(<KeepingTestPart><Guide Mask="11"/></KeepingTestPart>)"},
      {"a child no conversion names keeps what it holds",
       R"(<KeepingTestOther><Guide Mask="3"/></KeepingTestOther>)",
       R"(<KeepingTestOther><Guide Mask="11"/></KeepingTestOther>)", "<Guide",
       R"(<KeepingTestOther><Guide Mask="11"/></KeepingTestOther>)"},
      {"a text read in part", R"(<KeepingTestCurve>1;2;3;4<Flag>True</Flag></KeepingTestCurve>)",
       R"(<KeepingTestCurve>1;2;3<Flag>True</Flag></KeepingTestCurve>)", "",
       R"(<KeepingTestCurve>1;2;3;4<Flag>True</Flag></KeepingTestCurve>)"},
      {"a text its conversion does not name",
       R"(<KeepingTestCurve>1;2<Flag>True</Flag></KeepingTestCurve>)",
       R"(<KeepingTestCurve>1<Flag>True</Flag></KeepingTestCurve>)", "<KeepingTestCurve>",
       R"(<KeepingTestCurve>1<Flag>True</Flag></KeepingTestCurve>)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const NodePtr stored = rootOf(c.stored);
    const NodePtr written = rootOf(c.written);
    ASSERT_TRUE(stored && written);
    EXPECT_EQ(host::xmltree::carriesUnnamed(*stored, *written),
              QLatin1String(c.carried) != QLatin1String(c.written));
    host::xmltree::keepUnnamed(*stored, *written);
    EXPECT_EQ(host::xmltree::write(*written, -1), QLatin1String(c.carried));
    const QString lost = host::xmltree::lostFrom(*stored, *written);
    if (*c.lost == '\0') {
      EXPECT_TRUE(lost.isEmpty()) << qPrintable(lost);
    } else {
      EXPECT_TRUE(lost.startsWith(QLatin1String(c.lost))) << qPrintable(lost);
    }
  }
}

}  // namespace
