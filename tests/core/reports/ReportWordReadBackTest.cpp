// The simple report and the cross-section pages written to Word through the shipped templates,
// read back from the .docx and held against the same run on paper: the soil table's header and
// rows and the case table with its verdicts for each body type, and the pages of the cross-section
// report with their headings, values and figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/model/CReg.h"
#include "core/model/CSpBlock.h"
#include "core/reports/ReportFigures.h"
#include "platform/CInsAll3.h"
#include "platform/DocxAssembler.h"
#include "platform/PrintForm.h"
#include "platform/TextEncoding.h"
#include "platform/ZipPackage.h"
#include "tests/platform/DocxTestSupport.h"

namespace reportwordreadbacktest {

namespace fs = std::filesystem;
using Row = std::vector<std::wstring>;
using Table = std::vector<Row>;

// A text as the reader compares it: the paper's sub- and superscript marks and every blank out.
std::wstring Plain(const std::wstring& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t ch = text[i];
        if ((ch == L'{' && i + 1 < text.size() && (text[i + 1] == L'_' || text[i + 1] == L'^'))) {
            ++i;
            continue;
        }
        if (ch == L'}' || ch == L' ' || ch == L'\u3000' || ch == L'\n' || ch == L'\t') continue;
        out += ch;
    }
    return out;
}

// ---- Paper: tables rebuilt from the placed blocks ----

struct PaperColumn {
    double x, w;
    std::wstring text;
};

// The columns of a table header block: its labels by their boxes, a two-line caption joined; a
// caption over the whole table (a title) is no column.
std::vector<PaperColumn> HeaderColumns(const CPrintPage& page, const CPrintPlacement& pl) {
    std::vector<PaperColumn> columns;
    std::vector<const CPrintItem*> labels;
    for (size_t i = pl.firstItem; i < pl.firstItem + pl.itemCount; ++i)
        if (page.items[i].kind == PRINT_ITEM_LABEL && page.items[i].w < 100) labels.push_back(&page.items[i]);
    std::stable_sort(labels.begin(), labels.end(),
                     [](const CPrintItem* a, const CPrintItem* b) { return a->y < b->y; });
    for (const CPrintItem* item : labels) {
        auto at = std::find_if(columns.begin(), columns.end(),
                               [&](const PaperColumn& c) { return std::abs(c.x - item->x) < 0.01; });
        if (at == columns.end())
            columns.push_back({item->x, item->w, Plain(item->text)});
        else
            at->text += Plain(item->text);
    }
    std::sort(columns.begin(), columns.end(),
              [](const PaperColumn& a, const PaperColumn& b) { return a.x < b.x; });
    return columns;
}

// The lines (5 mm each) of a row block, each with the texts of its slots by column.
Table RowLines(const CPrintPage& page, const CPrintPlacement& pl, const std::vector<PaperColumn>& columns) {
    Table lines;
    for (size_t i = pl.firstItem; i < pl.firstItem + pl.itemCount; ++i) {
        const CPrintItem& item = page.items[i];
        if (item.kind != PRINT_ITEM_SLOT) continue;
        const size_t line = static_cast<size_t>(std::floor((item.y - pl.top) / 5.0 + 0.01));
        if (lines.size() <= line) lines.resize(line + 1, Row(columns.size()));
        for (size_t c = 0; c < columns.size(); ++c)
            if (item.x > columns[c].x - 0.01 && item.x < columns[c].x + columns[c].w - 0.01)
                lines[line][c] += Plain(item.text);
    }
    return lines;
}

// The table whose header is the first placement of one of `headers` (form#block): the header
// row, then the lines of the row blocks of `form` that follow, up to the next block of another
// form. Blocks without slots (rules) add no line.
Table PaperTable(const CInsAll3& engine, const std::vector<std::wstring>& headers, const std::wstring& form) {
    Table table;
    std::vector<PaperColumn> columns;
    bool inTable = false;
    for (int p = 1; p <= engine.GetPageCount(); ++p) {
        const CPrintPage& page = *engine.GetPage(p);
        for (const CPrintPlacement& pl : page.placements) {
            const std::wstring name = pl.form + L"#" + std::to_wstring(pl.block);
            if (std::find(headers.begin(), headers.end(), name) != headers.end()) {
                if (table.empty()) {
                    columns = HeaderColumns(page, pl);
                    Row header;
                    for (const PaperColumn& c : columns)
                        header.push_back(c.text);
                    table.push_back(header);
                }
                inTable = true;  // a header again after a page break continues the table
                continue;
            }
            if (!inTable) continue;
            if (pl.form != form) {
                if (pl.form != L"Gyokan.gfm") inTable = false;
                continue;
            }
            for (const Row& line : RowLines(page, pl, columns))
                table.push_back(line);
        }
    }
    return table;
}

// ---- Word: the written document read back ----

struct WordItem {
    enum Kind { PARAGRAPH, ROW, PAGE } kind;
    Row cells;                          // a paragraph's text in cells[0]
    std::vector<std::string> pictures;  // names of the pictures that carry an image
};

std::wstring NodeText(pugi::xml_node node) {
    std::string text;
    for (pugi::xpath_node t : node.select_nodes(".//w:t"))
        text += t.node().text().get();
    return Utf8ToWide(text);
}

std::vector<std::string> Pictures(pugi::xml_node node) {
    std::vector<std::string> names;
    for (pugi::xpath_node d : node.select_nodes(".//w:drawing")) {
        const pugi::xml_node docPr = d.node().select_node(".//wp:docPr").node();
        const pugi::xml_node blip = d.node().select_node(".//a:blip").node();
        if (std::string(blip.attribute("r:embed").value()).empty()) continue;
        names.push_back(docPr.attribute("name").value());
    }
    return names;
}

// The body in order: paragraphs, table rows (a cell's text with its blanks) and page breaks.
std::vector<WordItem> ReadWord(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<CZipEntry> parts;
    EXPECT_TRUE(ReadZip(bytes, parts));
    std::vector<WordItem> items;
    for (const CZipEntry& e : parts) {
        if (e.name != "word/document.xml") continue;
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_buffer(e.data.data(), e.data.size()));
        for (pugi::xml_node n : doc.child("w:document").child("w:body").children()) {
            const std::string name = n.name();
            if (name == "w:p") {
                if (n.child("w:pPr").child("w:pageBreakBefore")) items.push_back({WordItem::PAGE, {}, {}});
                for (pugi::xpath_node br : n.select_nodes(".//w:br[@w:type='page']")) {
                    (void)br;
                    items.push_back({WordItem::PAGE, {}, {}});
                }
                items.push_back({WordItem::PARAGRAPH, {NodeText(n)}, Pictures(n)});
                if (n.child("w:pPr").child("w:sectPr")) items.push_back({WordItem::PAGE, {}, {}});
            } else if (name == "w:tbl") {
                for (pugi::xml_node tr : n.children("w:tr")) {
                    WordItem row{WordItem::ROW, {}, Pictures(tr)};
                    for (pugi::xml_node tc : tr.children("w:tc"))
                        row.cells.push_back(NodeText(tc));
                    items.push_back(row);
                }
            }
        }
    }
    return items;
}

// The rows of the table that begins with a row whose first cell reads `first`, up to the next
// item that is no table row (tables written one after the other are one table).
Table WordTable(const std::vector<WordItem>& items, const std::wstring& first) {
    Table table;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind != WordItem::ROW || items[i].cells.empty() || Plain(items[i].cells[0]) != first)
            continue;
        for (size_t k = i; k < items.size() && items[k].kind == WordItem::ROW; ++k) {
            Row row;
            for (const std::wstring& cell : items[k].cells)
                row.push_back(Plain(cell));
            table.push_back(row);
        }
        break;
    }
    return table;
}

std::string Show(const Table& t) {
    std::string out;
    for (const Row& r : t) {
        for (const std::wstring& c : r)
            out += WideToUtf8(c) + " | ";
        out += "\n";
    }
    return out;
}

// The paper table without its column headed `header`, which Word leaves out.
Table WithoutColumn(Table t, const std::wstring& header) {
    if (t.empty()) return t;
    const auto at = std::find(t[0].begin(), t[0].end(), header);
    if (at == t[0].end()) return t;
    const auto index = at - t[0].begin();
    for (Row& r : t)
        r.erase(r.begin() + index);
    return t;
}

// ---- The runs ----

struct ReportWordReadBack : ::testing::Test {
    CCase c;
    CReg reg;
    CInsAll3 engine;
    docx_test::TempFolder folder;
    std::vector<std::unique_ptr<CRepPoint>> circles;

    CPrmResult& r() { return c.m_PrmResult; }
    CALCPATTERN& P(int j) { return *r().m_Calc.GetPattern(r().m_Reference.m_nStandard, j); }

    void SetUp() override {
        ASSERT_FALSE(folder.path.empty());
        const fs::path sources = fs::path(QUOR_FORMS_DIR) / "word";
        for (const char* name : {"SimpleReport", "Danmen"}) {
            std::string bytes, error;
            ASSERT_TRUE(AssembleDocxTemplate((sources / name).string(), (sources / "styles.xml").string(),
                                             bytes, &error))
                << error;
            std::ofstream((folder.path / (std::string(name) + ".docx")).string(), std::ios::binary) << bytes;
        }
        SetPrintFormFolderForTesting(Utf8ToWide(std::string(QUOR_FORMS_DIR) + "/"));
        reg.Default();
        c.SetPrintFlag(&reg, 0, 0);
        c.m_PrmJobsite.m_strSite = L"新池地区";
        c.m_PrmJobsite.m_strLine = L"No.3";
        c.m_PrmJobsite.m_strCase = L"本堤";
        r().m_Reference.m_nStandard = 0;
        r().m_Reference.m_dKh = 0.15;
        for (int set = 0; set < 3; ++set)
            for (int j = 0; j < CPrmCalc::GetPatternCount(set); ++j)
                r().m_Calc.GetPattern(set, j)->Init();
        r().m_Rounding.m_nEnableRound = 0;
    }
    void TearDown() override { SetPrintFormFolderForTesting(std::wstring()); }

    // Both report outputs of the kind: the paper pages in `engine`, the Word file read back.
    std::vector<WordItem> Run(int kind) {
        reg.m_RefPrint.m_nReportKind = kind;
        c.SetInsAll(&engine);
        c.StartPrint();
        c.SetInsAll(nullptr);
        for (const std::wstring& e : engine.GetErrors())
            ADD_FAILURE() << WideToUtf8(e);
        FillFigures();
        const fs::path out = folder.path / ("report" + std::to_string(kind) + ".docx");
        EXPECT_NE(c.StartWord(Utf8ToWide(out.string()), Utf8ToWide(folder.path.string() + "/")), 0);
        for (const std::wstring& e : c.m_ReportErrors)
            ADD_FAILURE() << WideToUtf8(e);
        return ReadWord(out);
    }
    // The figures the preview renders before a Word run.
    void FillFigures() {
        for (auto& figure : c.m_Figures)
            figure = docx_test::MakePng(4, 3);
    }
};

// ---- The simple report ----

struct SoilCase {
    const char* name;
    int type;
    bool detailed;
    int total, beta;
    int liquidMode;  // -1: no zone liquefies
};

const SoilCase kSoilCases[] = {
    {"uniform, total stress and RL", CPrmDam::TYPE_UNIFORM, false, 1, 0, 0},
    {"inclined zone, beta and FL", CPrmDam::TYPE_SLOPE, false, 0, 1, 1},
    {"central zone, Lu", CPrmDam::TYPE_CENTER, false, 0, 0, 2},
    {"surface wall, plain", CPrmDam::TYPE_FACEBLOCK, false, 0, 0, -1},
    {"bentonite sheet, total stress and beta", CPrmDam::TYPE_SHEET, false, 1, 1, -1},
    {"detailed section, total stress and RL", CPrmDam::TYPE_UNIFORM, true, 1, 0, 0},
    {"detailed section, plain", CPrmDam::TYPE_SHEET, true, 0, 0, -1},
};

struct SimpleReportReadBack : ReportWordReadBack, ::testing::WithParamInterface<SoilCase> {
    void Prepare(const SoilCase& s) {
        r().m_Dam.m_nType = s.type;
        r().m_Dam.m_Layer.bUp = 1;
        r().m_Dam.m_Layer.bDown = 1;
        r().m_Ground.m_nStrata = 2;
        r().m_Soil.m_nTotalStress = s.total;
        r().m_Soil.m_nBeta = s.beta;
        c.m_PrmCalc.m_nLiquidMethod = std::max(s.liquidMode, 0);
        const int model = s.detailed ? CPrmReference::MODEL_DETAIL : CPrmReference::MODEL_SIMPLE;
        c.m_PrmReference.m_nTerrainModel = model;
        r().m_Reference.m_nTerrainModel = model;
        for (int z = 0; z < CPrmSoil::ZONE_COUNT; ++z) {
            SOILPARAM& zone = r().m_Soil.m_Zone[z];
            zone.m_dGammaT = 17.0 + z * 0.25;
            zone.m_dGammaSat = 19.5 + z * 0.25;
            zone.m_dCDash = 5.0 + z;
            zone.m_dPhiDash = 25.0 + z;
            zone.m_dC = 8.0 + z;
            zone.m_dPhi = 20.0 + z;
            zone.m_dK = 1.5e-5 * (z + 1);
            zone.m_dBeta = 30.0 + z;
            zone.m_nLiquid = s.liquidMode >= 0 && z >= 6 ? 1 : 0;
            zone.m_dRL = 0.3 + z * 0.01;
            zone.m_dFL = 0.8 + z * 0.01;
            zone.m_dLu = 1.2 + z * 0.01;
        }
        for (int i = 0; i < 4; ++i) {
            CSpBlock block;
            block.m_prop.m_name = L"層" + std::to_wstring(i + 1);
            block.m_prop.m_soilName = i % 2 ? L"砂質土" : L"粘性土";
            block.m_prop.m_gammaT = 18.0 + i;
            block.m_prop.m_gammaSat = 20.0 + i;
            block.m_prop.m_cDash = 4.0 + i;
            block.m_prop.m_phiDash = 28.0 + i;
            block.m_prop.m_c = 6.0 + i;
            block.m_prop.m_phi = 22.0 + i;
            block.m_prop.m_beta = 40.0 + i;
            block.m_prop.m_liquefy = s.liquidMode >= 0 ? 1 : 0;
            block.m_prop.m_rl = 0.25 + i * 0.05;
            c.m_PrmSection.m_DrawTikei.m_blocks.AddBlock(&block);
        }
        // The liquefaction pattern in its earthquake state only, the others in both.
        for (int j = 0; j < 5; ++j) {
            P(j).m_dWaterLevel = j == 0 ? UNDEF_VALUE : 100.0 + j;
            P(j).m_nQuakeRate = j == 0 ? 50 : 100;
            P(j).m_nNormal = j == 4 ? 0 : 1;
            P(j).m_nQuake = 1;
            P(j).m_dFsNormal = 1.2;
            P(j).m_dFsQuake = 1.2;
            // Downstream in the earthquake state 1.05 + 0.1 j: patterns 0 and 1 fail.
            for (int s = 0; s < 2; ++s) {
                r().m_Mesh[0].selectedFs[j][s] = 1.25 + 0.1 * j + 0.05 * s;
                r().m_Mesh[1].selectedFs[j][s] = 1.35 + 0.1 * j - 0.3 * s;
            }
        }
    }
};

TEST_P(SimpleReportReadBack, WordTablesReadAsOnPaper) {
    const SoilCase& s = GetParam();
    Prepare(s);
    const std::vector<WordItem> word = Run(2);

    // The soil table: the same header, rows and order; the permeability column is paper's only.
    const std::vector<std::wstring> soilForms = {
        L"報告書共通_特性値.gfm", L"報告書共通_特性値2.gfm", L"報告書共通_特性値Lu.gfm",
        L"報告書共通_特性値(任意形状用).gfm", L"報告書共通_特性値2(任意形状用).gfm"};
    std::vector<std::wstring> headers;
    std::wstring rowForm;
    for (int p = 1; p <= engine.GetPageCount() && rowForm.empty(); ++p)
        for (const CPrintPlacement& pl : engine.GetPage(p)->placements)
            if (std::find(soilForms.begin(), soilForms.end(), pl.form) != soilForms.end()) {
                headers = {pl.form + L"#" + std::to_wstring(pl.block)};
                rowForm = pl.form;
                break;
            }
    const Table paperSoil = PaperTable(engine, headers, rowForm);
    ASSERT_GE(paperSoil.size(), 3u) << Show(paperSoil);
    EXPECT_EQ(paperSoil[0][0], s.detailed ? L"地層名" : L"区分");
    EXPECT_EQ(paperSoil[0][1], s.detailed ? L"土質名" : L"名称");
    EXPECT_NE(std::find(paperSoil[0].begin(), paperSoil[0].end(), L"k(cm/s)"), paperSoil[0].end());
    const Table wordSoil = WordTable(word, paperSoil[0][0]);
    EXPECT_EQ(wordSoil, WithoutColumn(paperSoil, L"k(cm/s)")) << "paper:\n"
                                                              << Show(paperSoil) << "word:\n"
                                                              << Show(wordSoil);

    // The case table: the same header, rows, values and verdicts.
    const std::wstring caseForm = L"報告書共通_検討ケース.gfm";
    const Table paperCases = PaperTable(engine, {caseForm + L"#0", caseForm + L"#10"}, caseForm);
    ASSERT_EQ(paperCases.size(), 1u + 4 * 2 + 1) << Show(paperCases);
    const Table wordCases = WordTable(word, L"検討ケース");
    EXPECT_EQ(wordCases, paperCases) << "paper:\n" << Show(paperCases) << "word:\n" << Show(wordCases);
    int outs = 0;
    for (const Row& row : wordCases)
        outs += static_cast<int>(std::count(row.begin(), row.end(), L"OUT"));
    EXPECT_EQ(outs, 2);
}

INSTANTIATE_TEST_SUITE_P(BodyTypes, SimpleReportReadBack, ::testing::ValuesIn(kSoilCases),
                         [](const ::testing::TestParamInfo<SoilCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

// ---- The cross-section pages ----

// One page as the reader sees it: the heading, the value table's header and values, the figure's
// caption and the figure (paper: the figure box's name; Word: the picture that carries an image).
struct SectionPage {
    std::wstring title;
    Row header, values;
    std::wstring caption, figure;
    bool operator==(const SectionPage& o) const {
        return title == o.title && header == o.header && values == o.values && caption == o.caption &&
               figure == o.figure;
    }
};

std::string Show(const std::vector<SectionPage>& pages) {
    std::string out;
    for (const SectionPage& p : pages)
        out += WideToUtf8(p.title) + " / " + Show(Table{p.header, p.values}) + WideToUtf8(p.caption) + " / " +
               WideToUtf8(p.figure) + "\n";
    return out;
}

std::vector<SectionPage> PaperSectionPages(const CInsAll3& engine) {
    std::vector<SectionPage> pages;
    for (int p = 1; p <= engine.GetPageCount(); ++p) {
        const CPrintPage& page = *engine.GetPage(p);
        SectionPage out;
        for (const CPrintPlacement& pl : page.placements) {
            if (pl.form != L"断面図.gfm") continue;
            const std::vector<PaperColumn> columns = HeaderColumns(page, pl);
            if (pl.block == 0 || pl.block == 1) {
                for (const PaperColumn& c : columns)
                    out.header.push_back(c.text);
                out.values.assign(columns.size(), L"");
            }
            for (size_t i = pl.firstItem; i < pl.firstItem + pl.itemCount; ++i) {
                const CPrintItem& item = page.items[i];
                if (item.kind == PRINT_ITEM_FIGURE) out.figure = item.text;
                if (item.kind != PRINT_ITEM_SLOT) continue;
                const int slot = item.style->slot;
                if (slot == 0) out.title = Plain(item.text);
                if (slot == 10) out.caption = Plain(item.text);
                if (slot >= 1 && slot <= 8)
                    for (size_t c = 0; c < columns.size(); ++c)
                        if (item.x > columns[c].x - 0.01 && item.x < columns[c].x + columns[c].w - 0.01)
                            out.values[c] += Plain(item.text);
            }
        }
        pages.push_back(out);
    }
    return pages;
}

std::vector<SectionPage> WordSectionPages(const std::vector<WordItem>& items) {
    std::vector<SectionPage> pages(1);
    int rows = 0;
    for (const WordItem& item : items) {
        SectionPage& page = pages.back();
        if (item.kind == WordItem::PAGE) {
            pages.emplace_back();
            rows = 0;
            continue;
        }
        for (const std::string& name : item.pictures)
            page.figure = Utf8ToWide(name);
        if (item.kind == WordItem::ROW) {
            Row cells;
            for (const std::wstring& cell : item.cells)
                cells.push_back(Plain(cell));
            // The value table's header and values; the figure stands in a table of its own.
            if (rows == 0) page.header = cells;
            if (rows == 1) page.values = cells;
            ++rows;
            continue;
        }
        const std::wstring text = Plain(item.cells[0]);
        if (text.empty()) continue;
        (page.title.empty() ? page.title : page.caption) = text;
    }
    return pages;
}

// Every pattern of the reservoir standard on both slopes in both states, the rapid drawdown
// (pattern 3) downstream included, pattern 0 without water: Word carries the pages of paper in
// their order, with the same texts and each figure, and leaves out only the two downstream
// rapid-drawdown pages, which Word never prints.
TEST_F(ReportWordReadBack, CrossSectionPagesCarryThePaperPages) {
    r().m_Dam.m_nType = CPrmDam::TYPE_UNIFORM;
    std::map<std::wstring, std::wstring> pictureOf;  // paper figure name to Word picture name
    for (int j = 0; j < 5; ++j) {
        P(j).m_dWaterLevel = j == 0 ? UNDEF_VALUE : 100.0 + j;
        P(j).m_nQuakeRate = 50;
        P(j).m_nStrength = j % 2;
        for (int side = 0; side < 2; ++side)
            for (int state = 0; state < 2; ++state) {
                reg.m_RefPrint.m_nCalcCase[CRefPrint::CalcCaseIndex(0, j, side, state)] = 1;
                circles.push_back(std::make_unique<CRepPoint>());
                CRepPoint& circle = *circles.back();
                circle.centre = CDPoint(10.0 + j, 20.0 + side, 0);
                circle.radius[j] = 15.0 + state;
                r().GetRepMesh(side)->lists[j].Add(&circle);
                r().GetRepMesh(side)->SetSelect(j, state, &circle);
                r().GetRepMesh(side)->selectedFs[j][state] = 1.2 + 0.01 * (4 * j + 2 * side + state);
                pictureOf[L"堤体形状図_" + GetResultLabel(0, side, state, j)] = GetCaseLabel(side, state, j);
            }
    }
    const std::vector<WordItem> word = Run(0);
    std::vector<SectionPage> paper = PaperSectionPages(engine);
    ASSERT_EQ(paper.size(), 20u) << Show(paper);
    EXPECT_EQ(paper[0].values[0], L"空虚");
    EXPECT_EQ(paper[3].values,
              (Row{L"空虚", L"1.230", L"10.000", L"21.000", L"16.000", L"有効応力", L"0.075"}));
    const std::wstring drawdownDownstream = L"水位急降下時(下流側)";
    EXPECT_EQ(std::count_if(paper.begin(), paper.end(),
                            [&](const SectionPage& p) { return p.title == drawdownDownstream; }),
              2);
    std::vector<SectionPage> expected;
    for (SectionPage p : paper) {
        if (p.title == drawdownDownstream) continue;
        p.figure = pictureOf.at(p.figure);
        expected.push_back(p);
    }
    const std::vector<SectionPage> written = WordSectionPages(word);
    EXPECT_EQ(written.size(), 18u);
    EXPECT_TRUE(written == expected) << "paper:\n" << Show(expected) << "word:\n" << Show(written);
}

}  // namespace reportwordreadbacktest
