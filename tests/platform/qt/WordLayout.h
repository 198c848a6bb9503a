#pragma once
// How Word lays out the tables of a .docx file, as the Word tests measure them: the run properties
// and cell margins that the styles give, and the advance widths of the report fonts.
#include <map>
#include <string>

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <pugixml.hpp>

#include "platform/qt/QtDrawDevice.h"

namespace word_layout {

inline long Twips(pugi::xml_node n, const char* child, long fallback) {
    pugi::xml_node c = n.child(child);
    return c ? c.attribute("w:w").as_int(fallback) : fallback;
}

// What the styles say of a run: face, size in half points; and of a table style: cell margins.
struct Styles {
    pugi::xml_document doc;
    std::map<std::string, pugi::xml_node> byId;
    explicit Styles(const std::string& xml) {
        doc.load_string(xml.c_str());
        for (pugi::xml_node s : doc.child("w:styles").children("w:style"))
            byId[s.attribute("w:styleId").value()] = s;
    }
    // Looks a run property up the style chain, then in the document defaults.
    pugi::xml_node RunProperty(std::string style, const char* name) const {
        for (int depth = 0; depth < 10 && !style.empty(); ++depth) {
            auto it = byId.find(style);
            if (it == byId.end()) break;
            if (pugi::xml_node p = it->second.child("w:rPr").child(name)) return p;
            style = it->second.child("w:basedOn").attribute("w:val").value();
        }
        return doc.child("w:styles").child("w:docDefaults").child("w:rPrDefault").child("w:rPr").child(name);
    }
    pugi::xml_node CellMargins(std::string style) const {
        for (int depth = 0; depth < 10 && !style.empty(); ++depth) {
            auto it = byId.find(style);
            if (it == byId.end()) break;
            if (pugi::xml_node m = it->second.child("w:tblPr").child("w:tblCellMar")) return m;
            style = it->second.child("w:basedOn").attribute("w:val").value();
        }
        return {};
    }
};

// Advance widths of the report fonts, in em, read from the fonts themselves.
class Metrics {
public:
    Metrics() {
        for (bool gothic : {false, true}) {
            QFont f(CQtDrawDevice::FamilyForFace(gothic ? L"ＭＳ ゴシック" : L"ＭＳ 明朝"));
            m_raw[gothic] = QRawFont::fromFont(f);
            m_raw[gothic].setPixelSize(1000);
        }
    }
    bool Valid() const { return m_raw[0].isValid() && m_raw[1].isValid(); }
    // Width in twips of a text at a size in points.
    double Width(const std::string& text, double points, bool gothic) const {
        const QRawFont& raw = m_raw[gothic];
        const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromStdString(text));
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
        double em = 0;
        for (const QPointF& a : advances)
            em += a.x() / 1000.0;
        return em * points * 20.0;
    }

private:
    QRawFont m_raw[2];
};

}  // namespace word_layout
