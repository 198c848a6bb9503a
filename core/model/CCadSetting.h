#pragma once
// How the section drawing of the active case goes to CAD files: paper, scale, title, datum
// level, paper centre, unit and thirty layer definitions. The only part of the settings
// registry that the document stores (from document version 30).
#include <string>

class CArchive;

// One CAD layer: which drawing item goes to which layer with which colour and thickness.
class CLayerSetting {
public:
    int m_nOutput = 0;             // the item is exported
    std::wstring m_strLayer;       // CAD layer name; items with one name share the layer
    std::wstring m_strItem;        // drawing item shown to the user
    int m_nColor = 0xFFFFFF;       // COLORREF
    int m_nThick = 0;              // index of the line thickness
    int m_nValue = 0;              // handed to the export with the layer
    double m_dValue = 350.0;       // handed to the export with the layer
    int m_nLayerID[2] = {-1, -1};  // assigned by the export while it runs; not stored

    CLayerSetting() = default;
    CLayerSetting(const CLayerSetting&) = default;
    CLayerSetting& operator=(const CLayerSetting&) = default;
    virtual ~CLayerSetting() = default;

    void Init();
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    void SetLayerSetting(int output, const std::wstring& layer, const std::wstring& item, int color,
                         int thick, int value, double realValue);
    // The seven stored fields; the run-time ids stay.
    void Copy(const CLayerSetting* other);
};

class CCadSetting {
public:
    static constexpr int LAYER_COUNT = 30;
    static constexpr int PAPER_COUNT = 5;
    static constexpr int SCALE_COUNT = 9;
    // The title's row of the layer table.
    static constexpr int TITLE_ROW = 17;
    // Documents before this version hold no CAD settings.
    static constexpr int FIRST_VERSION = 30;

    std::wstring m_strText1;
    std::wstring m_strText2;
    int m_nPaper = 1;  // index into the paper table
    int m_nScale = 3;  // index into the scale table
    std::wstring m_strTitle;
    int m_nAutoDL = 1;          // the datum level is computed
    double m_dDL = 0.0;         // datum level in metres when not automatic
    int m_nSideStraParam = -1;  // soil table: 0 upstream, 1 downstream, -1 as the drawing settings
    int m_nMeter = 1;           // 1 metres, 0 millimetres
    int m_nAutoCenter = 1;      // paper centre at the centre of the drawing; not stored
    double m_dCenterX = 0.0;    // paper centre in metres when not automatic
    double m_dCenterY = 0.0;
    CLayerSetting m_Layer[LAYER_COUNT];

    CCadSetting() { Init(); }
    CCadSetting(const CCadSetting&) = default;
    CCadSetting& operator=(const CCadSetting&) = default;
    virtual ~CCadSetting() = default;

    void Init();
    void SetDefaultLayer();
    // Nothing before version 30. A damaged record raises the archive error and changes nothing.
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);

    int GetScales() const;
    double GetSizeX() const;
    double GetSizeY() const;
    static std::wstring GetPaperStr(int index);
    static std::wstring GetScaleStr(int index);
    std::wstring GetPaperScaleInfo() const;
    void ResetLayerID();
    double GetYohaku() const;
    double GetFontSizeTimes() const;
    // The nearest standard CAD text size; halfway goes to the larger.
    static double GetNearTextSize(double size);
};
