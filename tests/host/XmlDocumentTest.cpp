// The host's XML document, element and node list.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "QtPrinters.h"
#include "TestSupport.h"
#include "runtime/Notices.h"
#include "xml/XmlDocument.h"
#include "xml/XmlHelper.h"

namespace {

using host::XmlDocument;
using host::XmlElementPtr;
namespace xmltree = host::xmltree;

using testsupport::errorOf;
using testsupport::raisedBy;

// Loads text into a new document; a parse error is raised out of LoadXml and so out of this
// helper.
std::shared_ptr<XmlDocument> parsed(const QString& text) {
  auto document = std::make_shared<XmlDocument>();
  document->LoadXml(text);
  return document;
}

TEST(XmlDocument, CreatesElementsOnlyWithValidNames) {
  auto document = host::XmlHelper::instance()->NewDocument();
  XmlElementPtr element = document->CreateElement(QStringLiteral("PlugInData"));
  ASSERT_TRUE(element);
  EXPECT_EQ(element->TagName(), QStringLiteral("PlugInData"));
  EXPECT_FALSE(element->HasChildren());
  // For an invalid name CreateElement returns an empty pointer instead of raising, while AddChild,
  // SetAttribute and SetTagName raise error 5 for such names.
  for (const char* bad : {"", "1abc", "a b", "a<b", "-x"})
    EXPECT_FALSE(document->CreateElement(QLatin1String(bad))) << bad;
  // A leading underscore, and a dot and hyphen inside, are legal name characters.
  EXPECT_TRUE(document->CreateElement(QStringLiteral("_x.y-z")));
}

TEST(XmlDocument, ElementsHaveAttributesTextAndChildren) {
  auto document = std::make_shared<XmlDocument>();
  XmlElementPtr root = document->CreateElement(QStringLiteral("PlugInData"));
  root->SetAttribute(QStringLiteral("PlugIn"), QStringLiteral("RV-1X"));
  EXPECT_EQ(root->Attribute(QStringLiteral("PlugIn")), QStringLiteral("RV-1X"));
  // A missing attribute reads as an empty string, not as an error.
  EXPECT_EQ(root->Attribute(QStringLiteral("Missing")), QString());
  EXPECT_EQ(root->Attribute(QStringLiteral("plugin")), QString())
      << "attribute names keep their case";

  XmlElementPtr energy = root->AddChild(QStringLiteral("PresetEnergy"), QStringLiteral("200"));
  ASSERT_TRUE(energy);
  EXPECT_EQ(energy->Text(), QStringLiteral("200"));
  root->AddChild(QStringLiteral("Flag"), QStringLiteral("True"));
  root->AddChild(QStringLiteral("Flag"), QStringLiteral("False"));
  EXPECT_TRUE(root->HasChildren());
  // Given a tag and 0, SelectChild returns the first child with that tag, here the "Flag" whose
  // text is "True".
  EXPECT_EQ(root->SelectChild(QStringLiteral("Flag"), 0)->Text(), QStringLiteral("True"));
  EXPECT_FALSE(root->SelectChild(QStringLiteral("Nothing"), 0));
  EXPECT_FALSE(root->SelectChild(QStringLiteral("flag"), 0)) << "tag names keep their case";
  // errorOf runs the call and returns the number of the runtime error it raised, or 0 if none was
  // raised.
  EXPECT_EQ(errorOf([&] { root->AddChild(QStringLiteral("bad name"), QString()); }), 5);

  energy->SetText(QString());
  EXPECT_EQ(energy->Text(), QString());
  energy->SetTagName(QStringLiteral("ExpectedResult"));
  EXPECT_TRUE(root->SelectChild(QStringLiteral("ExpectedResult"), 0));
  EXPECT_EQ(errorOf([&] { root->AppendChild(nullptr); }), 91);
}

TEST(XmlDocument, ChildNodesAreTheChildElements) {
  auto document = parsed(
      QStringLiteral("<TemplateData>text<A/> more <B x='1'><C/></B><!-- c --></TemplateData>"));
  XmlElementPtr root = document->DocumentElement();
  ASSERT_TRUE(root);
  // ChildNodes lists only child elements. The text runs and the comment are left out, so two
  // entries remain.
  auto children = root->ChildNodes();
  ASSERT_EQ(children->Length(), 2);
  EXPECT_EQ(children->Item(0)->TagName(), QStringLiteral("A"));
  EXPECT_EQ(children->Item(1)->Attribute(QStringLiteral("x")), QStringLiteral("1"));
  // An index past the end and a negative one both raise error 9.
  EXPECT_EQ(errorOf([&] { children->Item(2); }), 9);
  EXPECT_EQ(errorOf([&] { children->Item(-1); }), 9);
  EXPECT_FALSE(children->Item(0)->HasChildren());
  // An element holding only text has no child nodes.
  EXPECT_EQ(
      parsed(QStringLiteral("<a>  only text  </a>"))->DocumentElement()->ChildNodes()->Length(), 0);
}

TEST(XmlDocument, AppendChildPlacesElementsAlsoFromAnotherDocument) {
  auto owner = std::make_shared<XmlDocument>();
  XmlElementPtr root = owner->CreateElement(QStringLiteral("ResultItem"));
  owner->SetDocumentElement(root);
  XmlElementPtr child = owner->CreateElement(QStringLiteral("Measurement"));
  child->SetAttribute(QStringLiteral("Key"), QStringLiteral("ENGY"));
  root->AppendChild(child);
  auto other = std::make_shared<XmlDocument>();
  XmlElementPtr foreign = other->CreateElement(QStringLiteral("Waveform"));
  foreign->AddChild(QStringLiteral("Resolution"), QStringLiteral("10"));
  // foreign belongs to another document yet is accepted, and its own child comes along when the
  // tree is written.
  root->AppendChild(foreign);
  // With -1, toString puts no whitespace between elements and writes an element without content in
  // the short form.
  EXPECT_EQ(
      owner->toString(-1),
      QStringLiteral("<ResultItem><Measurement Key=\"ENGY\"/><Waveform><Resolution>10</Resolution>"
                     "</Waveform></ResultItem>"));
}

TEST(XmlDocument, TheRootMayComeFromAnotherDocument) {
  auto built = std::make_shared<XmlDocument>();
  XmlElementPtr element = built->CreateElement(QStringLiteral("ServiceRecord"));
  element->SetText(QStringLiteral("/1/2"));
  auto target = std::make_shared<XmlDocument>();
  target->SetDocumentElement(element);
  ASSERT_TRUE(target->DocumentElement());
  EXPECT_EQ(target->toString(-1), QStringLiteral("<ServiceRecord>/1/2</ServiceRecord>"));
  // Setting a new root replaces the old one entirely.
  target->SetDocumentElement(target->CreateElement(QStringLiteral("Other")));
  EXPECT_EQ(target->toString(-1), QStringLiteral("<Other/>"));
  EXPECT_EQ(errorOf([&] { target->SetDocumentElement(nullptr); }), 91);
}

TEST(XmlDocument, ElementsKeepTheirDocumentAlive) {
  XmlElementPtr element;
  {
    auto document = std::make_shared<XmlDocument>();
    // The document's last shared pointer ends with this block. The element can still add and find
    // children, so it keeps its document alive.
    element = document->CreateElement(QStringLiteral("Standards"));
  }
  XmlElementPtr child = element->AddChild(QStringLiteral("Standard"), QStringLiteral("x"));
  EXPECT_EQ(element->SelectChild(QStringLiteral("Standard"))->Text(), QStringLiteral("x"));
}

TEST(XmlDocument, AChildHeldAfterItsParentWentHasNoParent) {
  // An element handed out keeps its whole document, so this is seen in the
  // tree itself: at every depth of the walk that takes a tree apart, and for
  // a node that two trees share, as the keeping check shares them.
  auto root = std::make_shared<xmltree::Node>(xmltree::Node::Kind::Element, QStringLiteral("a"));
  auto middle = std::make_shared<xmltree::Node>(xmltree::Node::Kind::Element, QStringLiteral("b"));
  auto leaf = std::make_shared<xmltree::Node>(xmltree::Node::Kind::Element, QStringLiteral("c"));
  root->Append(middle);
  middle->Append(leaf);
  auto sharer = std::make_shared<xmltree::Node>(xmltree::Node::Kind::Element, QStringLiteral("s"));
  // Pushing straight into children skips Append, so leaf's parent stays middle while sharer holds
  // it too.
  sharer->children.push_back(leaf);  // shared as the keeping check shares: parent stays middle
  const std::weak_ptr<xmltree::Node> middleSeen = middle;
  // Dropping middle and then root destroys both, since leaf holds no owning link upward.
  middle.reset();
  root.reset();
  EXPECT_TRUE(middleSeen.expired());
  // The destroyed parent leaves leaf's parent pointer null rather than dangling.
  EXPECT_EQ(leaf->parent, nullptr);
  // A node without a parent is at depth 1.
  EXPECT_EQ(leaf->Depth(), 1);
  // Being listed among sharer's children without having sharer as parent does not put leaf within
  // sharer.
  EXPECT_FALSE(leaf->Within(*sharer));
  leaf->Detach();  // held by no parent: nothing to leave
  // Detach finds no parent, so sharer's list stays as it was.
  EXPECT_EQ(sharer->children.size(), 1u);
}

TEST(XmlDocument, FilesRoundTripAndFileErrorsAreRunTimeErrors) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("orvanRV1X.mpc"));
  auto document = std::make_shared<XmlDocument>();
  XmlElementPtr root = document->CreateElement(QStringLiteral("Template"));
  document->SetDocumentElement(root);
  root->AddChild(QStringLiteral("TemplateData"), QString())
      ->SetAttribute(QStringLiteral("Text"), QStringLiteral("a < b & \"c\" ü"));
  document->SaveFile(file);

  auto loaded = std::make_shared<XmlDocument>();
  loaded->Load(file);
  EXPECT_EQ(loaded->DocumentElement()->TagName(), QStringLiteral("Template"));
  EXPECT_EQ(loaded->DocumentElement()
                ->SelectChild(QStringLiteral("TemplateData"))
                ->Attribute(QStringLiteral("Text")),
            QStringLiteral("a < b & \"c\" ü"));
  EXPECT_FALSE(std::make_shared<XmlDocument>()->DocumentElement())
      << "an empty document has no root";

  // A missing file and a missing folder both give error 53.
  EXPECT_EQ(errorOf([&] { loaded->Load(dir.filePath(QStringLiteral("missing.mpc"))); }), 53);
  EXPECT_EQ(errorOf([&] { loaded->Load(dir.filePath(QStringLiteral("no/such/dir/x.mpc"))); }), 53);
  // A folder cannot be loaded as a file; either of two error numbers is accepted.
  const rt::Long unreadable = errorOf([&] { loaded->Load(dir.path()); });
  EXPECT_TRUE(unreadable == 70 || unreadable == 75) << unreadable;
  // Saving into a missing folder raises a number that rt::isFileError accepts, without pinning
  // down which one.
  EXPECT_TRUE(rt::isFileError(
      errorOf([&] { document->SaveFile(dir.filePath(QStringLiteral("no/dir/x.xml"))); })));

  QFile bad(dir.filePath(QStringLiteral("bad.mpc")));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("<Template>\n  <TemplateData>\n</Template>\n");
  bad.close();
  const rt::RuntimeError malformed = raisedBy([&] { loaded->Load(bad.fileName()); });
  EXPECT_EQ(malformed.Number(), 5);
  EXPECT_TRUE(malformed.Description().contains(QStringLiteral("line 3")))
      << qPrintable(malformed.Description());
  // The failed load leaves the document loaded before it in place.
  EXPECT_EQ(loaded->DocumentElement()->TagName(), QStringLiteral("Template"))
      << "a failed load keeps the document";
  EXPECT_EQ(errorOf([&] { loaded->LoadXml(QStringLiteral("<a>")); }), 5);
}

// Returns the file's bytes, or an empty array when the file cannot be opened.
QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(XmlDocument, SavesTheSameBytesWithAttributesInTheOrderTheyWereSet) {
  QTemporaryDir dir;
  auto document = std::make_shared<XmlDocument>();
  XmlElementPtr root = document->CreateElement(QStringLiteral("Standards"));
  document->SetDocumentElement(root);
  XmlElementPtr limit = root->AddChild(QStringLiteral("Limit"), QString());
  const QStringList names{"Key", "Unit", "Operator", "High", "HighEnabled", "Low", "LowEnabled"};
  for (const QString& name : names) limit->SetAttribute(name, name.toLower());
  // Setting Unit again changes its value where it stands; it does not move to the end.
  limit->SetAttribute(QStringLiteral("Unit"), QStringLiteral("J"));  // a new value keeps its place
  EXPECT_EQ(document->toString(-1).toStdString(),
            "<Standards><Limit Key=\"key\" Unit=\"J\" Operator=\"operator\" High=\"high\" "
            "HighEnabled=\"highenabled\" Low=\"low\" LowEnabled=\"lowenabled\"/></Standards>");

  const QString first = dir.filePath(QStringLiteral("first.xml"));
  const QString second = dir.filePath(QStringLiteral("second.xml"));
  document->SaveFile(first);
  document->SaveFile(second);
  // Saving the same tree twice gives identical files, so the output depends only on the tree.
  EXPECT_EQ(fileBytes(first), fileBytes(second));
  // A document read back is saved as it was read.
  auto loaded = std::make_shared<XmlDocument>();
  loaded->Load(first);
  loaded->SaveFile(second);
  // Loading and saving again reproduces the first file byte for byte.
  EXPECT_EQ(fileBytes(second), fileBytes(first));
}

// The tree holds text and is written as UTF-8, whatever the document it was
// read from was encoded in: its declaration names UTF-8.
TEST(XmlDocument, ADocumentOfAnotherEncodingIsSavedAsUtf8AndSaysSo) {
  const QString name = QStringLiteral("J\u00FCrgen M\u00FCller");
  const QString text =
      QStringLiteral(
          "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Technician Name=\"%1\">%1"
          "</Technician>\n")
          .arg(name);
  QTemporaryDir dir;
  const QString stored = dir.filePath(QStringLiteral("latin1.xml"));
  QFile latin1(stored);
  ASSERT_TRUE(latin1.open(QIODevice::WriteOnly));
  // The file is written as Latin-1 bytes, so its contents match the encoding its declaration
  // names.
  latin1.write(text.toLatin1());
  latin1.close();

  auto fromFile = std::make_shared<XmlDocument>();
  fromFile->Load(stored);
  // Reading the file and parsing the same text as a QString must give the same tree and the same
  // saved output.
  const std::shared_ptr<XmlDocument> readings[] = {fromFile, parsed(text)};
  for (const std::shared_ptr<XmlDocument>& document : readings) {
    EXPECT_EQ(document->DocumentElement()->Text(), name);
    const QString saved = dir.filePath(QStringLiteral("saved.xml"));
    document->SaveFile(saved);
    // Whatever the source declared, the saved declaration names UTF-8 in single quotes and is
    // followed by a newline.
    EXPECT_TRUE(fileBytes(saved).startsWith("<?xml version='1.0' encoding='UTF-8'?>\n"))
        << fileBytes(saved).constData();
    auto loaded = std::make_shared<XmlDocument>();
    loaded->Load(saved);
    EXPECT_EQ(loaded->DocumentElement()->Text(), name);
    EXPECT_EQ(loaded->DocumentElement()->Attribute(QStringLiteral("Name")), name);
  }
}

TEST(XmlDocument, TextsReadBackAsTheyWereSetAndCharactersXmlCannotCarryAreReplaced) {
  // Tab, CR and LF are kept. The controls 0x01, 0x1F and 0x0B, the non-character U+FFFE and a lone
  // surrogate each become U+FFFD, and a character beyond the BMP survives whole as its surrogate
  // pair.
  const struct {
    const char* name;
    QString set;
    QString readBack;
  } texts[] = {
      {"markup", QStringLiteral("a < b & \"c\" > d ]]> e"),
       QStringLiteral("a < b & \"c\" > d ]]> e")},
      {"line breaks", QStringLiteral("one\r\ntwo\rthree\tfour"),
       QStringLiteral("one\r\ntwo\rthree\tfour")},
      {"controls",
       QStringLiteral("a\x01"
                      "b\x1f"
                      "c\x0b"),
       QStringLiteral("a\uFFFDb\uFFFDc\uFFFD")},
      {"non-characters", QStringLiteral("x") + QChar(0xFFFE) + QChar(0xD800) + QStringLiteral("y"),
       QStringLiteral("x\uFFFD\uFFFDy")},
      {"beyond the BMP", QStringLiteral("\U0001F600"), QStringLiteral("\U0001F600")},
  };
  QTemporaryDir dir;
  for (const auto& t : texts) {
    SCOPED_TRACE(t.name);
    // Notices are collected globally, so they are cleared for each case to count only that case's
    // notices.
    rt::clearNotices();
    auto document = std::make_shared<XmlDocument>();
    XmlElementPtr root = document->CreateElement(QStringLiteral("TemplateData"));
    document->SetDocumentElement(root);
    // Each text goes into an attribute and into element content, the two places where escaping
    // differs.
    root->SetAttribute(QStringLiteral("Text"), t.set);
    root->AddChild(QStringLiteral("Comment"), t.set);
    const QString file = dir.filePath(QStringLiteral("texts.xml"));
    document->SaveFile(file);

    auto loaded = std::make_shared<XmlDocument>();
    ASSERT_EQ(errorOf([&] { loaded->Load(file); }), 0) << "every document saved reads back";
    XmlElementPtr back = loaded->DocumentElement();
    EXPECT_EQ(back->Attribute(QStringLiteral("Text")), t.readBack);
    EXPECT_EQ(back->SelectChild(QStringLiteral("Comment"))->Text(), t.readBack);
    // A text that changed was replaced, and it then gave exactly two notices; the first names the
    // attribute.
    const bool replaced = t.set != t.readBack;
    EXPECT_EQ(rt::notices().size(), replaced ? 2 : 0) << qPrintable(rt::notices().join(u'\n'));
    if (replaced) {
      EXPECT_TRUE(rt::notices().first().startsWith(
          QStringLiteral("xml: attribute Text of <TemplateData> held U+")))
          << qPrintable(rt::notices().first());
    }
  }
}

TEST(XmlDocument, MarkupInTextsAndValuesIsWrittenAsReferencesOnlyWhereItMust) {
  auto document = std::make_shared<XmlDocument>();
  // Non-ASCII letters are valid in element and attribute names.
  XmlElementPtr root = document->CreateElement(QStringLiteral("Prüfung"));
  document->SetDocumentElement(root);
  const QString text = QStringLiteral("a < b & \"c\" > d ]]> e\r\n\tf");
  root->SetAttribute(QStringLiteral("Maß"), text);
  root->AddChild(QStringLiteral("Note"), text);
  root->AddChild(QStringLiteral("Note"), QStringLiteral("plain"));
  // In the attribute, <, & and " become references, and CR, LF and tab become character
  // references, since a reader would turn literal ones into spaces; > and ]]> stay. In the text, "
  // and > stay, but the > of ]]> becomes &gt; because content may not hold that sequence, and CR
  // becomes &#xd; because readers would turn it into LF; LF and tab stay literal.
  const QString written = QStringLiteral(
      "<Prüfung Maß=\"a &lt; b &amp; &quot;c&quot; > d ]]> e&#xd;&#xa;&#x9;f\">"
      "<Note>a &lt; b &amp; \"c\" > d ]]&gt; e&#xd;\n\tf</Note><Note>plain</Note></Prüfung>");
  EXPECT_EQ(document->toString(-1), written);
  auto loaded = std::make_shared<XmlDocument>();
  loaded->LoadXml(written);
  // Parsing this output and writing it again gives the same string, so the references chosen are
  // stable.
  EXPECT_EQ(loaded->toString(-1), written) << "read back, the same bytes";
  EXPECT_EQ(loaded->DocumentElement()->Attribute(QStringLiteral("Maß")), text);
}

TEST(XmlDocument, NamesThatWouldNotReadBackAreRefused) {
  auto document = std::make_shared<XmlDocument>();
  XmlElementPtr element = document->CreateElement(QStringLiteral("Limit"));
  for (const char* bad : {"", "1x", "a b", "a\"b", "<"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(errorOf([&] { element->SetAttribute(QLatin1String(bad), QStringLiteral("v")); }), 5);
    EXPECT_EQ(errorOf([&] { element->SetTagName(QLatin1String(bad)); }), 5);
  }
  // After the refused renames the tag is still "Limit".
  EXPECT_EQ(element->TagName(), QStringLiteral("Limit"));
  XmlElementPtr child = element->AddChild(QStringLiteral("Standard"), QString());
  // child lies inside element, so appending element to child would make a loop; that raises 5.
  EXPECT_EQ(errorOf([&] { child->AppendChild(element); }), 5) << "an element cannot hold itself";
  // Elements that were made but never set as root are not written; the document stays empty until
  // SetDocumentElement.
  EXPECT_EQ(document->toString(-1), QString());
  document->SetDocumentElement(element);
  EXPECT_EQ(document->toString(-1), QStringLiteral("<Limit><Standard/></Limit>"));
}

// Qt's reader takes some names XML does not, and a reader that followed any
// depth would take the stack with it.
TEST(XmlDocument, ReadsOnlyWellFormedDocumentsNestedWithinTheLimit) {
  // nested(n) gives n nested <a> elements: nested(2) is "<a><a></a></a>".
  const auto nested = [](int depth) {
    return QStringLiteral("<a>").repeated(depth) + QStringLiteral("</a>").repeated(depth);
  };
  struct Case {
    const char* what;
    QString text;
    const char* refusal;  // nullptr: read
  } cases[] = {
      {"attribute name", QStringLiteral("<Note Be~nch=\"3\"/>"), "\"Be~nch\" is no XML attribute"},
      {"one too deep", nested(xmltree::kDepthLimit + 1), "nested deeper than 256"},
      {"as deep as may be", nested(xmltree::kDepthLimit), nullptr},
      {"names XML allows", QStringLiteral("<a\u00b7b \u00e9t\u00e9=\"1\" x.y-z_:w=\"2\"/>"),
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto document = std::make_shared<XmlDocument>();
    // raisedBy returns the error raised, whose number is 0 when the call succeeded.
    const rt::RuntimeError error = raisedBy([&] { document->LoadXml(c.text); });
    if (!c.refusal) {
      EXPECT_EQ(error.Number(), 0) << qPrintable(error.Description());
      continue;
    }
    EXPECT_EQ(error.Number(), 5);
    EXPECT_TRUE(error.Description().contains(QLatin1String(c.refusal)))
        << qPrintable(error.Description());
    // A refused document keeps no root.
    EXPECT_FALSE(document->DocumentElement());
  }
}

TEST(XmlDocument, NoTreeGrowsBeyondTheLimitAndAnyTreeIsTakenApartWithoutRecursion) {
  auto document = std::make_shared<XmlDocument>();
  XmlElementPtr top = document->CreateElement(QStringLiteral("a"));
  XmlElementPtr bottom = top;
  // top is level 1, so after the loop bottom sits at level kDepthLimit and any further child would
  // exceed the limit.
  for (int level = 1; level < xmltree::kDepthLimit; ++level)
    bottom = bottom->AddChild(QStringLiteral("a"), QString());
  EXPECT_EQ(errorOf([&] { bottom->AddChild(QStringLiteral("a"), QString()); }), 5);
  XmlElementPtr other = document->CreateElement(QStringLiteral("b"));
  other->AddChild(QStringLiteral("c"), QString());
  // other and its child are two levels deep, too many under bottom; likewise top's whole chain
  // does not fit under other.
  EXPECT_EQ(errorOf([&] { bottom->AppendChild(other); }), 5);
  EXPECT_EQ(errorOf([&] { other->AppendChild(top); }), 5);

  // A chain far deeper than any stack, made below the document's API.
  auto root = std::make_shared<xmltree::Node>(xmltree::Node::Kind::Element, QStringLiteral("a"));
  xmltree::Node* last = root.get();
  // Nodes are chained straight through children, 500000 levels deep, bypassing the API's depth
  // check; no parent pointers are set.
  for (int level = 0; level < 500000; ++level) {
    auto child = std::make_shared<xmltree::Node>(xmltree::Node::Kind::Element, QStringLiteral("a"));
    last->children.push_back(child);
    last = child.get();
  }
  // Dropping root frees all 500000 nodes, and the test passes only if that teardown does not
  // recurse once per level.
  root.reset();  // before the mend: a stack overflow
}

}  // namespace
