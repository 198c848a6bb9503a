#pragma once
// The CAD drawing of a small case written as DXF and read back through dxflib: the figures of each
// layer with their coordinates, for the tests of the model, result and table figures.
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/case/CCase.h"
#include "core/model/CCadSetting.h"
#include "core/model/CReg.h"
#include "platform/CadDrawing.h"
#include "platform/TextEncoding.h"
#include "stage/print/CadDrawingBuild.h"

// What dxflib reads back, by layer name.
struct CadReadBack {
    struct Text {
        std::wstring text;
        double x = 0, y = 0, height = 0, angle = 0;
        int h = 0, v = 0;  // DXF justification: h 0 left, 1 centre, 2 right; v 1 bottom, 2 middle, 3 top
        int color = 0;
    };
    struct Poly {
        std::vector<CadPoint> points;
        int color = 0;
    };
    std::map<std::string, std::vector<Poly>> polylines;
    std::map<std::string, std::vector<DL_ArcData>> arcs;
    std::map<std::string, std::vector<DL_CircleData>> circles;
    std::map<std::string, std::vector<Text>> texts;
    std::map<std::string, std::vector<DL_LineData>> lines;
    std::map<std::string, int> hatches;

    // The figures of a layer; none when the layer has none.
    std::vector<Poly> Polys(const std::string& layer) const {
        const auto at = polylines.find(layer);
        return at == polylines.end() ? std::vector<Poly>() : at->second;
    }
    std::vector<Text> Texts(const std::string& layer) const {
        const auto at = texts.find(layer);
        return at == texts.end() ? std::vector<Text>() : at->second;
    }
    int Hatches(const std::string& layer) const {
        const auto at = hatches.find(layer);
        return at == hatches.end() ? 0 : at->second;
    }

    // The texts of a layer that read so.
    std::vector<Text> TextsOf(const std::string& layer, const std::wstring& text) const {
        std::vector<Text> found;
        const auto at = texts.find(layer);
        if (at == texts.end()) return found;
        for (const Text& t : at->second)
            if (t.text == text) found.push_back(t);
        return found;
    }
};

// dxflib's reader filling a CadReadBack (the adapter itself must not be copied).
struct CadReader : DL_CreationAdapter {
    CadReadBack r;
    void addPolyline(const DL_PolylineData&) override {
        auto& list = r.polylines[attributes.getLayer()];
        list.push_back({{}, attributes.getColor24()});
        current = &list.back();
    }
    void addVertex(const DL_VertexData& data) override {
        if (current != nullptr) current->points.push_back({data.x, data.y});
    }
    void addArc(const DL_ArcData& data) override { r.arcs[attributes.getLayer()].push_back(data); }
    void addCircle(const DL_CircleData& data) override { r.circles[attributes.getLayer()].push_back(data); }
    void addLine(const DL_LineData& data) override { r.lines[attributes.getLayer()].push_back(data); }
    void addText(const DL_TextData& data) override {
        r.texts[attributes.getLayer()].push_back({Cp932ToWide(data.text).value_or(L"?"), data.ipx, data.ipy,
                                                  data.height, data.angle, data.hJustification,
                                                  data.vJustification, attributes.getColor24()});
    }
    void addHatch(const DL_HatchData&) override { ++r.hatches[attributes.getLayer()]; }

private:
    CadReadBack::Poly* current = nullptr;
};

// A simple-model case whose terrain runs from x 0 to 100 between elevations 12.3 and 22, drawn on
// A1 at 1:500 (s = 0.5 m a paper millimetre) with the drawing font of 9 pt (texts of 3.5 mm).
class CadFigureTest : public ::testing::Test {
protected:
    void SetUp() override {
        c = std::make_unique<CCase>();
        c->m_nUse = 1;
        c->m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
        CDPoly& ground = c->m_Danmen.m_groundLine;
        for (auto [x, y] :
             {std::pair{0.0, 12.3}, {30.0, 12.3}, {50.0, 22.0}, {60.0, 22.0}, {80.0, 15.7}, {100.0, 15.7}})
            ground.AddNew(x, y);
        reg.m_RefDraw.Default(true);
        reg.m_RefDraw.m_nFontSizeFs = 9;
    }

    void Build() {
        CCadDrawingBuild build(d, cad, reg, *c);
        build.Build(true);
        pens = build.Pens();
    }

    // Builds, writes and reads the drawing back.
    CadReadBack BuildAndRead() {
        Build();
        const auto path = std::filesystem::temp_directory_path() /
                          ("quor-cad-figures-" + std::to_string(getpid()) + ".dxf");
        CadReader reader;
        EXPECT_EQ(d.Save(Utf8ToWide(path.string())), 1) << WideToUtf8(d.LastError());
        DL_Dxf dxf;
        EXPECT_TRUE(dxf.in(path.string(), &reader));
        std::filesystem::remove(path);
        return reader.r;
    }

    // The figures recorded on a layer number.
    std::vector<CadFigure> On(int layer, CadFigure::Kind kind) const {
        std::vector<CadFigure> found;
        for (const CadFigure& f : d.figures)
            if (f.layer == layer && f.kind == kind) found.push_back(f);
        return found;
    }

    // Switches every layer row off but those given.
    void OnlyRows(std::initializer_list<int> rows) {
        for (int row = 1; row <= cadrow::COUNT; ++row)
            cad.m_Layer[row].m_nOutput = 0;
        for (int row : rows)
            cad.m_Layer[row].m_nOutput = 1;
    }

    static void ExpectPoints(const std::vector<CadPoint>& actual, const std::vector<CadPoint>& expected,
                             double tolerance = 1e-9) {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << i;
        }
    }

    std::unique_ptr<CCase> c;
    CReg reg;
    CCadSetting cad;
    CadDrawing d;
    CadRunPens pens;
};
