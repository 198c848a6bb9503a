/*
 * Tests CXmlNode, a tree of tagged elements that is written as indented CP932 XML under a
 * Shift_JIS declaration and read back with ReadXml or OpenXml. The helpers build expected bytes:
 * Sjis encodes wide text as CP932, WriteTree puts the header before the node's output, and
 * SameTree compares two trees through each node's child cursor. The tests cover the exact written
 * form, escaping and random round trips, and the inclusive limits. They also cover malformed input
 * that ReadXml rejects and trees that WriteNode refuses. The rest covers saving through a
 * temporary file and the lookup and cursor methods.
 */
#include "core/model/CXmlNode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/TextEncoding.h"
#include "tests/platform/WriteFaults.h"

namespace cxmlnodetest {

// The exact header WriteXmlHeader produces, ending in CRLF like every written line; hand-written
// bodies are prefixed with it so ReadXml sees a declaration before the first element.
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?>\r\n";

// A text with no CP932 form fails the current test through EXPECT_TRUE, and an empty string is
// returned so the caller's comparison still runs.
std::string Sjis(const std::wstring& text) {
    auto bytes = WideToCp932(text);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::string());
}

// Gives the same bytes FileSave puts in a file (SaveAndOpen checks this), so in-memory round trips
// stand for file round trips.
std::string WriteTree(const CXmlNode& node) {
    std::string out;
    CXmlNode::WriteXmlHeader(out);
    node.WriteNode(out);
    return out;
}

// Tag, flag, text and children, recursively.
bool SameTree(const CXmlNode& a, const CXmlNode& b) {
    // Child counts are compared before the walk, so the paired loop below never runs cb past its
    // end while ca still has children.
    if (a.GetTag() != b.GetTag() || a.IsParent() != b.IsParent() || a.GetDataWord() != b.GetDataWord() ||
        a.GetChildCount() != b.GetChildCount()) {
        return false;
    }
    // GetFirstChild and GetNextChild need a non-const node; the recursion walks each child's own
    // cursor, so the walk over this node's children is not disturbed.
    CXmlNode& ma = const_cast<CXmlNode&>(a);
    CXmlNode& mb = const_cast<CXmlNode&>(b);
    for (CXmlNode *ca = ma.GetFirstChild(), *cb = mb.GetFirstChild(); ca != nullptr;
         ca = ma.GetNextChild(), cb = mb.GetNextChild()) {
        if (!SameTree(*ca, *cb)) return false;
    }
    return true;
}

// Each test gets a fresh folder that TearDown removes with everything in it, so saved files and
// leftover temporaries never reach another test.
class XmlFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the six X's in place and creates the folder, so the pattern must be a
        // writable array; ASSERT_NE ends SetUp if it fails.
        char pattern[] = "/tmp/quor_xml_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    // FileSave and OpenXml take wide paths, so the filesystem path is converted from UTF-8.
    std::wstring Path(const char* name) const { return Utf8ToWide((m_dir / name).string()); }
    std::string ReadBytes(const char* name) const {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile((m_dir / name).string(), bytes));
        return bytes;
    }

    std::filesystem::path m_dir;
};

TEST(CXmlNode, WritesOneIndentedLinePerElement) {
    CXmlNode root;
    // The second argument 1 makes a group that can hold children; 0 makes a leaf (see
    // StructureAndLookups, where a group set to 0 loses its children).
    root.SetTag(L"R", 1);
    root.AddNodeTag(L"G")->AddNodeData(L"L", L"x");
    root.AddNodeData(L"M", L"湛水～\\");
    // One space of indent per level: R at level 0, G at 1 and L at 2; groups open and close on
    // lines of their own, while a leaf keeps its text between its tags on one line.
    EXPECT_EQ(WriteTree(root),
              kDecl + "<R>\r\n <G>\r\n  <L>x</L>\r\n </G>\r\n <M>" + Sjis(L"湛水～\\") + "</M>\r\n</R>\r\n");
    // CP932, not plain Shift_JIS: the wave dash and the backslash keep their Windows bytes.
    EXPECT_EQ(Sjis(L"～\\"), "\x81\x60\x5C");
}

TEST(CXmlNode, EscapedTextsReadBackUnchanged) {
    // & is escaped as well as <, so text that already looks like an entity, such as "&lt;", gets a
    // fresh "&amp;" and RestoreMoji gives the literal text back.
    EXPECT_EQ(CXmlNode::ChangeMoji(L"a<b&c"), L"a&lt;b&amp;c");
    EXPECT_EQ(CXmlNode::ChangeMoji(L"&lt;"), L"&amp;lt;");
    EXPECT_EQ(CXmlNode::RestoreMoji(L"&amp;lt;"), L"&lt;");
    // The texts mix markup characters, entity-like runs, doubled characters and outer spaces,
    // which a leaf keeps when read.
    const std::wstring texts[] = {L"a<b&c", L"&lt;", L"&amp;gt;<>", L"x > y", L"&&<<>>", L" 堤体 "};
    for (const auto& text : texts) {
        CXmlNode root;
        root.SetTag(L"R", 1);
        root.AddNodeData(L"T", text);
        CXmlNode back;
        // ReadXml returns 1 on success; the streamed text names the failing input in UTF-8.
        ASSERT_EQ(back.ReadXml(WriteTree(root)), 1) << WideToUtf8(text);
        std::wstring value;
        ASSERT_NE(back.FindData(L"T", &value), nullptr);
        EXPECT_EQ(value, text);
    }
}

TEST(CXmlNode, RandomTreesRoundTrip) {
    // A fixed seed builds the same 50 trees on every run, so a failing round number can be
    // reproduced.
    std::mt19937 rng(42);
    // Markup characters, entity pieces, spaces, kanji, half-width kana, and the wave dash and
    // backslash whose CP932 bytes the first test pins.
    const std::wstring alphabet = L"ab<>&; 1,堤体ｱ～\\";
    auto randomText = [&](int maxLen) {
        std::wstring s;
        // rng() % maxLen is 0 to maxLen-1, plus one gives 1 to maxLen, so no leaf is empty; an
        // empty leaf would read back as a group, as ReadingEdgeCases shows for "<A></A>".
        const int n = static_cast<int>(rng() % static_cast<unsigned>(maxLen)) + 1;
        for (int i = 0; i < n; ++i)
            s += alphabet[rng() % alphabet.size()];
        return s;
    };
    for (int round = 0; round < 50; ++round) {
        CXmlNode root;
        root.SetTag(L"ROOT", 1);
        std::vector<CXmlNode*> groups{&root};
        for (int i = 0; i < 40; ++i) {
            // Only groups are picked as parents, so leaves never get children.
            CXmlNode* parent = groups[rng() % groups.size()];
            // Only five tags, T0 to T4, so siblings with the same tag are common and their order
            // must survive the round trip.
            const std::wstring tag = L"T" + std::to_wstring(rng() % 5);
            if (rng() % 3 == 0) {
                CXmlNode* g = parent->AddNodeTag(tag);
                g->AddNodeData(L"V", randomText(8));  // groups keep a child, as the files do
                groups.push_back(g);
            } else {
                parent->AddNodeData(tag, randomText(20));
            }
        }
        CXmlNode back;
        ASSERT_EQ(back.ReadXml(WriteTree(root)), 1);
        EXPECT_TRUE(SameTree(root, back)) << "round " << round;
    }
}

TEST(CXmlNode, ReadingEdgeCases) {
    CXmlNode n;
    // Nothing between the tags: a group without children; one space: a leaf with that space.
    ASSERT_EQ(n.ReadXml(kDecl + "<A></A>"), 1);
    EXPECT_EQ(n.IsParent(), 1);
    EXPECT_EQ(n.GetChildCount(), 0u);
    EXPECT_EQ(n.GetDataWord(), L"");
    ASSERT_EQ(n.ReadXml(kDecl + "<A> </A>"), 1);
    EXPECT_EQ(n.IsParent(), 0);
    EXPECT_EQ(n.GetDataWord(), L" ");
    // Self-closing: a group that keeps its "/" and never matches the bare name.
    ASSERT_EQ(n.ReadXml(kDecl + "<R><A/></R>"), 1);
    ASSERT_EQ(n.GetChildCount(), 1u);
    EXPECT_EQ(n.GetFirstChild()->GetTag(), L"A/");
    EXPECT_EQ(n.GetFirstChild()->IsParent(), 1);
    EXPECT_EQ(n.FindTag(L"A"), nullptr);
    // Without a declaration the first element is taken for it.
    ASSERT_EQ(n.ReadXml("<R><A>1</A><B>2</B></R>"), 1);
    // "<R>" is taken for the declaration, so the node read is the leaf A with text "1" rather than
    // the group R.
    EXPECT_EQ(n.GetTag(), L"A");
    EXPECT_EQ(n.GetDataWord(), L"1");
    // Text and white space between children are skipped; leaves keep their own white space.
    ASSERT_EQ(n.ReadXml(kDecl + "<R>junk<A>\t x \r\n</A> more <B>b</B>\r\n</R>"), 1);
    EXPECT_EQ(n.IsParent(), 1);
    EXPECT_EQ(n.GetDataWord(), L"");
    std::wstring v;
    // The return value is not checked here; v is compared next.
    n.FindData(L"A", &v);
    EXPECT_EQ(v, L"\t x \r\n");
    // Japanese tags and texts are decoded from CP932.
    ASSERT_EQ(n.ReadXml(kDecl + Sjis(L"<地盤><層>粘性土～</層></地盤>")), 1);
    n.FindData(L"層", &v);
    EXPECT_EQ(v, L"粘性土～");
    // Reading replaces what the node held.
    EXPECT_EQ(n.GetChildCount(), 1u);
}

TEST(CXmlNode, MalformedInputStopsAndLeavesTheNodeEmpty) {
    // One byte over each limit; the tag and text are ASCII, so characters and bytes count the
    // same.
    const std::string longTag(CXmlNode::MAX_TAG_BYTES + 1, 'T');
    const std::string longText(CXmlNode::MAX_TEXT_BYTES + 1, 'x');
    // MAX_LEVELS + 1 nested D elements around a text, one level more than ReadXml accepts.
    std::string deep = kDecl;
    for (int i = 0; i < CXmlNode::MAX_LEVELS + 1; ++i)
        deep += "<D>";
    deep += "x";
    for (int i = 0; i < CXmlNode::MAX_LEVELS + 1; ++i)
        deep += "</D>";
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"declaration only", kDecl},
        {"ends inside a tag", kDecl + "<R"},
        {"ends before the closing tag", kDecl + "<R>\r\n <A>x</A>\r\n"},
        {"ends inside a leaf", kDecl + "<R><A>x"},
        {"closing tag that does not match", kDecl + "<R><A>x</B></R>"},
        {"comment", kDecl + "<R><!-- c --><A>x</A></R>"},
        {"attribute", kDecl + "<R id=\"1\"><A>x</A></R>"},
        {"empty tag", kDecl + "<R><>x</></R>"},
        {"tag over the limit", kDecl + "<R><" + longTag + ">x</" + longTag + "></R>"},
        {"text over the limit", kDecl + "<R><A>" + longText + "</A></R>"},
        {"tree too deep", deep},
        {"lead byte without trail in a text", kDecl + "<R><A>\x82</A></R>"},
        {"byte that is no CP932 in a tag", kDecl + "<R><\xA0\xFF>x</\xA0\xFF></R>"},
        {"closing tags only", kDecl + "</R></R></R>"},
    };
    for (const auto& c : cases) {
        CXmlNode n;
        // The node holds a tree before reading, so each case shows that a failed read clears it
        // instead of keeping the old content.
        n.SetTag(L"OLD", 1);
        n.AddNodeData(L"K", L"v");
        EXPECT_EQ(n.ReadXml(c.bytes), 0) << c.what;
        EXPECT_EQ(n.GetTag(), L"") << c.what;
        EXPECT_EQ(n.GetChildCount(), 0u) << c.what;
    }
}

TEST(CXmlNode, LimitsAreInclusive) {
    // Exactly at the limits; both are ASCII, so their length in characters equals their length in
    // bytes.
    const std::string tag(CXmlNode::MAX_TAG_BYTES, 'T');
    const std::string text(CXmlNode::MAX_TEXT_BYTES, 'x');
    CXmlNode n;
    EXPECT_EQ(n.ReadXml(kDecl + "<R><" + tag + ">" + text + "</" + tag + "></R>"), 1);
    std::wstring v;
    ASSERT_NE(n.FindData(Utf8ToWide(tag), &v), nullptr);
    EXPECT_EQ(v.size(), text.size());

    // The deepest tree that may be written reads back.
    CXmlNode root;
    root.SetTag(L"D", 1);
    CXmlNode* node = &root;
    // Adds MAX_LEVELS - 2 groups below the root, so the innermost group is at level MAX_LEVELS - 2
    // and its leaf at MAX_LEVELS - 1, counting the root as level 0.
    for (int level = 1; level < CXmlNode::MAX_LEVELS - 1; ++level)
        node = node->AddNodeTag(L"D");
    node->AddNodeData(L"L", L"x");
    // Confirms the leaf went into the innermost group and not elsewhere.
    EXPECT_EQ(node->GetChildCount(), 1u);
    CXmlNode back;
    ASSERT_EQ(back.ReadXml(WriteTree(root)), 1);
    EXPECT_TRUE(SameTree(root, back));
}

TEST(CXmlNode, WriterRefusesWhatCouldNotBeReadBack) {
    auto expectRefused = [](const CXmlNode& node, const char* what) {
        std::string out;
        // Refusal is signalled by CArchiveException from WriteNode, not by a return value.
        EXPECT_THROW(node.WriteNode(out), CArchiveException) << what;
    };
    {
        CXmlNode root;
        root.SetTag(L"R", 1);
        CXmlNode* node = &root;
        // MAX_LEVELS groups below R put the deepest at level MAX_LEVELS, one past the deepest tree
        // that LimitsAreInclusive reads back.
        for (int level = 1; level <= CXmlNode::MAX_LEVELS; ++level)
            node = node->AddNodeTag(L"D");
        expectRefused(root, "too deep");
    }
    {
        CXmlNode root;
        root.SetTag(L"R", 1);
        root.AddNodeData(std::wstring(CXmlNode::MAX_TAG_BYTES + 1, L'T'), L"x");
        expectRefused(root, "long tag");
    }
    {
        CXmlNode root;
        root.SetTag(L"R", 1);
        // Escaping makes it five times longer than the limit allows.
        root.AddNodeData(L"T", std::wstring(CXmlNode::MAX_TEXT_BYTES / 5 + 1, L'&'));
        expectRefused(root, "long text");
    }
    // An empty tag and tags holding < or > could not be told apart from the markup around them on
    // reading.
    const std::wstring badTags[] = {L"", L"a<b", L"a>b"};
    for (const auto& tag : badTags) {
        CXmlNode root;
        root.SetTag(tag, 1);
        expectRefused(root, "bad tag");
    }
    {
        CXmlNode root;
        root.SetTag(L"R", 1);
        // U+1F600 lies outside the BMP and has no CP932 form.
        root.AddNodeData(L"T", L"\U0001F600");
        expectRefused(root, "no CP932 form");
    }
    // A tag ending in "/" would be read as self-closing, one beginning with "/" as the parent's
    // closing tag: either would cut the tree short on reading.
    const std::wstring slashTags[] = {L"A/", L"/R", L"/"};
    for (const auto& tag : slashTags) {
        CXmlNode root;
        root.SetTag(L"R", 1);
        root.AddNodeData(tag, L"x");
        root.AddNodeData(L"B", L"after");
        expectRefused(root, WideToUtf8(tag).c_str());
    }
    // A self-closing element read from a file cannot be written back unchanged.
    CXmlNode read;
    // "<A/>" is read as a group tagged "A/", whose tag ends in "/" just like the refused tags
    // above.
    ASSERT_EQ(read.ReadXml(kDecl + "<R><A/><B>b</B></R>"), 1);
    expectRefused(read, "self-closing element");
}

TEST_F(XmlFileTest, SaveAndOpen) {
    CXmlNode root;
    root.SetTag(L"ROOT", 1);
    // A path of 250 bytes that escaping makes 1250 bytes long.
    const std::wstring path(250, L'&');
    root.AddNodeTag(L"G")->AddNodeData(L"PATH", path);
    root.FileSave(Path("a.xml"));
    // The saved file holds exactly the header followed by the written tree.
    EXPECT_EQ(ReadBytes("a.xml"), WriteTree(root));

    CXmlNode back;
    ASSERT_EQ(back.OpenXml(Path("a.xml")), 1);
    std::wstring value;
    back.FindData(L"PATH", &value);
    EXPECT_EQ(value, path);
    EXPECT_EQ(write_faults::FolderEntries(m_dir), std::vector<std::string>{"a.xml"});  // no temporary left

    // OpenXml reports a missing file by throwing, not by returning 0.
    EXPECT_THROW(back.OpenXml(Path("missing.xml")), CArchiveException);
    EXPECT_THROW(root.FileSave(Path("no/such/folder/a.xml")), CArchiveException);
}

TEST_F(XmlFileTest, FailedSaveKeepsTheOldFile) {
    CXmlNode good;
    good.SetTag(L"R", 1);
    good.AddNodeData(L"A", L"1");
    good.FileSave(Path("s.xml"));
    const std::string before = ReadBytes("s.xml");

    CXmlNode bad;
    bad.SetTag(L"R", 1);
    bad.AddNodeData(L"A", L"2");
    // The second leaf has no CP932 form, so the save fails partway through the tree.
    bad.AddNodeData(L"B", L"\U0001F600");
    EXPECT_THROW(bad.FileSave(Path("s.xml")), CArchiveException);
    // The old bytes are intact, so the failed write never reached the target file.
    EXPECT_EQ(ReadBytes("s.xml"), before);

    // The temporary file cannot be made: the old file stays as it was.
    std::filesystem::create_directory(m_dir / ("s.xml.tmp" + std::to_string(::getpid())));
    bad.SetTag(L"R", 1);
    // bad now holds a tree that writes without error, so only the blocked temporary can make this
    // save fail.
    bad.DeleteAllChild();
    bad.AddNodeData(L"A", L"3");
    EXPECT_THROW(bad.FileSave(Path("s.xml")), CArchiveException);
    EXPECT_EQ(ReadBytes("s.xml"), before);
}

TEST(CXmlNode, StructureAndLookups) {
    CXmlNode root;
    root.SetTag(L"R", 1);
    CXmlNode* g = root.AddNodeTag(L"G");
    CXmlNode* first = g->AddNodeData(L"ITEM", L"1,2,,3");
    CXmlNode* second = g->AddNodeData(L"ITEM", L"");
    g->AddNodeData(L"OTHER", L"o");
    CXmlNode* third = g->AddNodeData(L"ITEM", L"a,");
    root.AddNodeData(L"ITEM", L"later");
    // GetClassLevel counts steps from the root: R is 0, G is 1 and the ITEM leaves under G are 2.
    EXPECT_EQ(root.GetClassLevel(), 0);
    EXPECT_EQ(first->GetClassLevel(), 2);
    EXPECT_EQ(first->GetParent(), g);

    // Depth first: the nested ITEM comes before the later sibling of G.
    std::wstring value = L"old";
    EXPECT_EQ(root.FindData(L"ITEM", &value), first);
    EXPECT_EQ(value, L"1,2,,3");
    EXPECT_EQ(root.FindData(L"NONE", &value), nullptr);
    // A miss returns nullptr and clears the value, even though it held "old".
    EXPECT_EQ(value, L"");
    // The search starts with the node itself, so the root's own tag is found.
    EXPECT_EQ(root.FindTag(L"R"), &root);
    // Tags are compared case-sensitively.
    EXPECT_EQ(root.FindTag(L"item"), nullptr);

    struct Split {
        const CXmlNode* node;
        std::vector<std::wstring> fields;
    };
    // Fields are split at commas and keep empty ones: "1,2,,3" gives four fields and "a," gives a
    // trailing empty one, while an empty text gives no fields at all.
    const Split splits[] = {{first, {L"1", L"2", L"", L"3"}}, {second, {}}, {third, {L"a", L""}}};
    for (const auto& s : splits) {
        std::vector<std::wstring> words;
        s.node->GetDataWord(&words);
        EXPECT_EQ(words, s.fields);
    }
    std::vector<std::wstring> words;
    // The overload that fills a field list returns the same node that FindTag finds.
    EXPECT_EQ(root.FindData(L"OTHER", &words), g->FindTag(L"OTHER"));
    EXPECT_EQ(words, std::vector<std::wstring>{L"o"});

    // GetTagBrother skips OTHER and finds the next sibling with the same tag; the last ITEM under
    // G and the root have none.
    EXPECT_EQ(first->GetTagBrother(), second);
    EXPECT_EQ(second->GetTagBrother(), third);
    EXPECT_EQ(third->GetTagBrother(), nullptr);
    EXPECT_EQ(root.GetTagBrother(), nullptr);
    // first leads to second, whose text "" is returned; at third nothing follows, so nullptr comes
    // back and the value is cleared.
    EXPECT_EQ(first->GetBrother(&value), second);
    EXPECT_EQ(value, L"");
    value = L"old";
    EXPECT_EQ(third->GetBrother(&value), nullptr);
    EXPECT_EQ(value, L"");

    // The cursor walks the children in order; a group's text is never stored.
    std::vector<std::wstring> tags;
    for (CXmlNode* c = g->GetFirstChild(); c != nullptr; c = g->GetNextChild())
        tags.push_back(c->GetTag());
    EXPECT_EQ(tags, (std::vector<std::wstring>{L"ITEM", L"ITEM", L"OTHER", L"ITEM"}));
    // Once the walk has ended, GetNextChild keeps returning nullptr.
    EXPECT_EQ(g->GetNextChild(), nullptr);
    // A group made through AddChildNode drops the text it was given.
    EXPECT_EQ(root.AddChildNode(L"X", 1, L"ignored")->GetDataWord(), L"");

    // A node made a leaf loses its children.
    g->SetTag(L"L", 0);
    EXPECT_EQ(g->GetChildCount(), 0u);
    EXPECT_EQ(g->GetTag(), L"L");
    // Deleting the children leaves GetFirstChild with nothing to return.
    root.DeleteAllChild();
    EXPECT_EQ(root.GetFirstChild(), nullptr);
}

TEST(CXmlNode, FormattedValues) {
    CXmlNode root;
    root.SetTag(L"R", 1);
    EXPECT_EQ(root.AddNodeData(L"A", 2.5, L"%.3lf")->GetDataWord(), L"2.500");
    // -1.25 is exact in binary, so %.1f rounds the tie to even and gives -1.2.
    EXPECT_EQ(root.AddNodeData(L"B", -1.25, L"%.1f m")->GetDataWord(), L"-1.2 m");
    EXPECT_EQ(root.AddNodeData(L"C", 42, L"%d")->GetDataWord(), L"42");
    // %03d pads 7 to "007", and %% gives a literal percent sign.
    EXPECT_EQ(root.AddNodeData(L"D", 7, L"%03d%%")->GetDataWord(), L"007%");
    // A format that does not fit the value never reads a wrong argument.
    EXPECT_EQ(root.AddNodeData(L"E", 3, L"%s")->GetDataWord(), L"3");
    // The second %d is dropped rather than read from an argument that was never passed.
    EXPECT_EQ(root.AddNodeData(L"F", 3, L"%d %d")->GetDataWord(), L"3");
    // A double given an integer format falls back to six decimals, as %f would give.
    EXPECT_EQ(root.AddNodeData(L"G", 0.5, L"%d")->GetDataWord(), L"0.500000");
    EXPECT_EQ(root.AddNodeData(L"H", 1.0, L"%Lf")->GetDataWord(), L"1.000000");
    // 1e300 printed with %.2f has 301 integer digits, a point and two decimals, 304 characters in
    // all, so long values are not cut to a fixed buffer.
    EXPECT_EQ(root.AddNodeData(L"I", 1e300, L"%.2f")->GetDataWord().size(), 304u);
}

TEST(CXmlNode, TagString) {
    CXmlNode root;
    root.SetTag(L"R", 1);
    root.AddNodeTag(L"G")->AddNodeData(L"L", L"a<b");
    // AddTagString appends to the existing text, starting each tag on a new CRLF line with no
    // indent, no escaping ("a<b" stays raw) and no final line break.
    std::wstring out = L"head";
    root.AddTagString(&out);
    EXPECT_EQ(out, L"head\r\n<R>\r\n<G>\r\n<L>a<b</L>\r\n</G>\r\n</R>");
}

}  // namespace cxmlnodetest
