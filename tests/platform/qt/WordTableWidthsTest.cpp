// The tables of the Word templates hold their numbers on one line: the widest text a number field
// can print, measured with the report fonts at the cell's size, fits the cell less its margins;
// every word of a fixed heading fits its cell, so that a heading breaks only between words; every
// table lies within the text of its page; and LibreOffice Writer sets each widest value whole.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <pugixml.hpp>

#include "platform/Archive.h"
#include "platform/DocxAssembler.h"
#include "platform/DocxWriter.h"
#include "platform/TextEncoding.h"
#include "platform/ZipPackage.h"
#include "tests/platform/qt/ToolRun.h"
#include "tests/platform/qt/WordLayout.h"

namespace wordtablewidthstest {

// The widest text of the number fields, by template and field name: the sign and the integer
// digits that the field's input range or its quantity allows, with the decimals it prints.
//   coordinates and levels    -99999.999  (the point grids take ±99999.999 m)
//   lengths, radii              9999.999  (a circle of the search or a slice; the view spans
//                                           ±9999.9 m)
//   dimensions of the body    999999.999  (the body's grid takes up to 999999.999 m, slopes
//                                           999999.99)
//   safety factors                99.999  (the required Fs is at most 99.99; three decimals at most)
//   forces of a slip (kN/m)     99999.99  (an irrigation embankment of 30 m gives some 40000 kN/m),
//                                           with a sign where a slice's share can be negative
//   unit weights and cohesions  9999.99   (their input ranges)
//   slope gradients 1:N        999999.99
//   permeabilities (cm/s)      9.999E-10
//   angles                        89.999  (φ' < 90, three decimals at most)
//   strength ratios, FL        9999.999   (their input ranges)
//   seismic coefficient kh        9.990  (K 0.00 to 9.99 times a share of at most 100 %)
//   counterweight fill         its stage's ranges: widths, pitches, tier heights and the berm
//                              999.999, the crest elevation 9999.999, gradients 99.99, the toe
//                              -9999.999; a fill's height 99999.999 and its area 99999.99
//   geotextile areas and sheets  20 areas ("範囲20"), 999 tiers, the height of an area 9999.999,
//                              offsets, spacings and laying lengths 9999.99
//   geotextile checks          sheet numbers 9999, laying and anchorage lengths 9999.99(9),
//                              stresses and strengths 9999.999 (kN/m², kN/m), forces 99999.99(9)
//                              kN/m, θ -179.99, tanφ 99.999999, slice-layer numbers 999-99
//   straight slip of the cover  a, b, c and the wedges' forces as forces (-99999.9999), β -89.999
//   permeability ratio k2/k1   9999999999.9 (k from 1E-10 to 1 cm/s)
// "*" stands for every template; a field name ending in "*" for every field it begins.
constexpr const char* kWidest = R"(
* 重量ｔ 9999.99
* 重量ｓａｔ 9999.99
* 有効応力Ｃ 9999.999
* 有効応力φ 89.999
* 全応力Ｃ 9999.999
* 全応力φ 89.999
* β -9999.9
* ＲＬ 9999.999
* ＦＬ 9999.999
* Ｌｕ 1.000
Quor 番号 9999
Quor 番号２ 9999
Quor 番号３ 9999
Quor Ｘ -99999.999
Quor Ｙ -99999.999
Quor Ｘ１ -99999.999
Quor Ｙ１ -99999.999
Quor Ｘ２ -99999.999
Quor Ｙ２ -99999.999
Quor Ｘ３ -99999.999
Quor Ｙ３ -99999.999
Quor Ｘ４ -99999.999
Quor Ｙ４ -99999.999
Quor Ｒ 9999.999
Quor Ｒ２ 9999.999
Quor Ｆｓ 99.999
Quor Ｆｓ２ 99.999
Quor 抵抗力 99999.99
Quor 滑動力 99999.99
Quor 抵抗力２ 99999.99
Quor 滑動力２ 99999.99
Quor 計算 液状化時
Quor 時 液状化時
Quor 半径 9999.999
Quor 安全率 99.999
Quor すべり面長 9999.999
Quor 面積 99999.99
Quor 水位 -99999.999
Quor 範囲１Ｘ -99999.999
Quor 範囲１Ｙ -99999.999
Quor 範囲２Ｘ -99999.999
Quor 範囲２Ｙ -99999.999
Quor ＮＸ -99999.999
Quor ＮＹ -99999.999
Quor ＮＲ 9999.999
Quor ＮＦｓ 99.999
Quor Ｎ抵抗力 99999.99
Quor Ｎ滑動力 99999.99
Quor ＱＸ -99999.999
Quor ＱＹ -99999.999
Quor ＱＲ 9999.999
Quor ＱＦｓ 99.999
Quor Ｑ抵抗力 99999.99
Quor Ｑ滑動力 99999.99
Quor 堤体高 999999.999
Quor 幅 999999.999
Quor 上高上 999999.999
Quor 上高下 999999.999
Quor 上幅 999999.999
Quor 下高上 999999.999
Quor 下高下 999999.999
Quor 下幅 999999.999
Quor ＨＦ 999999.999
Quor ＨＦ１ 999999.999
Quor ＨＦ２ 999999.999
Quor ＷＦ 999999.999
Quor Ｂ 999999.999
Quor Ｂｂ 999999.999
Quor ＴＭ１ 999999.999
Quor ＴＭ２ 999999.999
Quor ＨＢ 999999.999
Quor ＨＢ１ 999999.999
Quor ＨＢ２ 999999.999
Quor ＷＢ 999999.999
Quor Ｂｋ１ 999999.999
Quor Ｂｋ２ 999999.999
Quor Ｈｋ 999999.999
Quor ＴＦ１ 999999.999
Quor ＴＦ２ 999999.999
Quor ＴＢ１ 999999.999
Quor ＴＢ２ 999999.999
Quor ＨＤ 999999.999
Quor ＢＤ 999999.999
Quor Ｂｄ１ 999999.999
Quor Ｂｄ２ 999999.999
Quor Ｈｄ１ 999999.999
Quor Ｂｄ３ 999999.999
Quor Ｂｄ４ 999999.999
Quor Ｈｄ２ 999999.999
Quor Ｔ 999999.999
Quor 上流側勾配 999999.99
Quor 下流側勾配 999999.99
Quor Ｎ１ 999999.99
Quor Ｎ２ 999999.99
Quor Ｎ３ 999999.99
Quor Ｎ４ 999999.99
Quor Ｎ５ 999999.99
Quor Ｎ６ 999999.99
Quor Ｎ７ 999999.99
Quor Ｎ８ 999999.99
Quor Ｎ９ 999999.99
Quor Ｎ１０ 999999.99
Quor ピッチＸ 9999.999
Quor ピッチＹ 9999.999
Quor ピッチＲ 9999.999
Quor Ｒ１ 9999.999
Quor 開始 -99999.9
Quor 終了 -99999.9
Quor 始点 -99999.999
Quor 終点 -99999.999
Quor 強度 -99999.999
Quor 震度 100
Quor 地震時安全率 99.99
Quor Ｋ１ 9.999E-10
Quor Ｋ２ 9.999E-10
Quor Ｋｖｃ 9.999E-10
Quor 透水係数 9.999E-10
Report 震度 100
SimpleReport 震度 100
Report ＴＨ -99999.999
Report ＭＨ 99999.999
Report ＭＶ 99999.99
Report Ａｒｅａ 99999.99
Report Ｌｅｎｇ 99999.999
Danmen Ｘ -99999.999
Danmen Ｙ -99999.999
Danmen Ｒ 9999.999
Danmen Ｆｓ 99.999
Danmen 水位 -99999.999 m
Danmen 震度 9.990
Danmen 応力 有効応力
Quor 幅開始 999.999
Quor 幅終了 999.999
Quor 幅ピッチ 999.999
Quor 高開始 9999.999
Quor 高終了 9999.999
Quor 高ピッチ 999.999
Quor 勾配開始 99.99
Quor 勾配終了 99.99
Quor 勾配ピッチ 99.99
Quor 法高開始 999.999
Quor 法高終了 999.999
Quor 法高ピッチ 999.999
Quor 小段 999.999
Quor 位置Ｘ -9999.999
Quor 位置Ｙ -9999.999
Quor 採用 ○
Quor 数値１ 9999.999
Quor 数値２ 9999.999
Quor 勾配 99.99
Quor 盛土高 99999.999
Quor 盛土量 99999.99
Quor/ＧｅｏｔｅｘｔＯｐ１＿ＤＡＴＡ＿５ Ａｒｅａ 範囲20
Quor/ＧｅｏｔｅｘｔＯｐ１＿ＤＡＴＡ＿９ Ａｒｅａ 範囲 20
Quor/ＧｅｏｔｅｘｔＯｐ１ Ｎｏ 9999
Quor Ｌｅｎｇｔｈ 9999.999
Quor Ｌｉｎｅ 連続線
Quor Ｄｉｒｅｃ 下端点
Quor Ｈｏｎ 999
Quor Ｈａｎａｒｅ 9999.99
Quor Ｔａｔｅ 9999.99
Quor Ｌｆ 9999.99
Quor/ＧｅｏｔｅｘｔＯｐ２ Ｎｏ 9999
Quor/ＧｅｏｔｅｘｔＯｐ２ Ｌ 9999.99
Quor/ＧｅｏｔｅｘｔＯｐ２ Ｌｅ 9999.999
Quor/ＧｅｏｔｅｘｔＯｐ２ Ｓｖｉ 9999.999
Quor/ＧｅｏｔｅｘｔＯｐ２ φＧｅｏ 89.999
Quor/ＧｅｏｔｅｘｔＯｐ２ ＣＧｅｏ 9999.999
Quor/ＧｅｏｔｅｘｔＯｐ２ Ｔｐ 9999.999
Quor/ＧｅｏｔｅｘｔＯｐ２ ＴＡ 9999.999
Quor/ＧｅｏｔｅｘｔＯｐ２ Ｔａｖａｉｌ 9999.999
Quor/ＧｅｏｔｅｘｔＯｐ２ θ -179.99
Quor/ＧｅｏｔｅｘｔＯｐ２ Ｆａｉ 89.999
Quor/ＧｅｏｔｅｘｔＯｐ２ ＦＴａｎ 99.999999
Quor/ＧｅｏｔｅｘｔＯｐ２ Ｔｒ 99999.99
Quor/ＧｅｏｔｅｘｔＯｐ２ Ｔｓｉｋｉ ×(cosθ＋sinθ･tanφ)
Quor/ＧｅｏｔｅｘｔＯｐ４ ＳＩＤ 999-99
Quor/ＧｅｏｔｅｘｔＯｐ４ ｈ１ 9999.999
Quor/ＧｅｏｔｅｘｔＯｐ４ ｈ２ 9999.999
Quor/ＧｅｏｔｅｘｔＯｐ４ Ａ 99999.99
Quor/ＧｅｏｔｅｘｔＯｐ４ Ｍｏｉｓｔ 湿潤
Quor/ＧｅｏｔｅｘｔＯｐ４ γ 9999.99
Quor/ＧｅｏｔｅｘｔＯｐ４ Ｗｄ１ 99999.99
Quor/ＧｅｏｔｅｘｔＯｐ４ ｄ 9999.999
Quor/ＧｅｏｔｅｘｔＯｐ４ Ｃ 9999.999
Quor/ＧｅｏｔｅｘｔＯｐ４ φ 89.999
Quor/ＧｅｏｔｅｘｔＯｐ４ Ｆｐ 99999.999
Quor/ＧｅｏｔｅｘｔＯｐ４ Ｎｏ 999-0
Quor/ＧｅｏｔｅｘｔＯｐ４ ｂ 9999.999
Quor/ＧｅｏｔｅｘｔＯｐ４ ｑ１ 9999.99
Quor/ＧｅｏｔｅｘｔＯｐ４ ＱｖＮ 99999.99
Quor/Ｂｅｎｔｏｎｉｔｅ＿１ Ｎｏ 9999
Quor/Ｂｅｎｔｏｎｉｔｅ＿３＿９ ケース* 水位急降下時
Quor/Ｂｅｎｔｏｎｉｔｅ＿３＿９ Ｆｓ* 99.999
Quor/Ｂｅｎｔｏｎｉｔｅ＿３＿９ ａ* -99999.9999
Quor/Ｂｅｎｔｏｎｉｔｅ＿３＿９ ｂ* -99999.9999
Quor/Ｂｅｎｔｏｎｉｔｅ＿３＿９ ｃ* -99999.9999
Quor/Ｂｅｎｔｏｎｉｔｅ＿３＿９ Ｋｈ* 9.990
Quor/Ｂｅｎｔｏｎｉｔｅ＿３＿９ ＷＡ＿* 99999.99
Quor/Ｂｅｎｔｏｎｉｔｅ＿３＿９ ＷＰ＿* 99999.99
Quor/Ｂｅｎｔｏｎｉｔｅ＿３＿９ ＮＡ＿* -99999.99
Quor/Ｂｅｎｔｏｎｉｔｅ＿３＿９ ＣＡ＿* 99999.999
Quor/Ｂｅｎｔｏｎｉｔｅ＿３＿９ ＣＰ＿* 99999.999
Quor/Ｂｅｎｔｏｎｉｔｅ＿３＿９ β＿* -89.999
Quor/Ｂｅｎｔｏｎｉｔｅ＿３＿９ φｄ＿* 89.999
Quor 透水係数比 9999999999.9
Quor/Ｑｕｏｒ＿１＿７ ケース* ○
Quor/Ｑｕｏｒ＿１＿７ 常時 ○
Quor/Ｑｕｏｒ＿１＿７ 地震時 ○
Quor/Ｑｕｏｒ＿２＿０＿６ Ｎｏ 9999
Quor ＬＮｏ No.999
Quor 単位 (m)
Report/Ｒｅｐｏｒｔ＿Ｔａｉｓａｋｕ Ｎｏ 9999
* 応力表示 有効応力
* 計算斜面 上流/下流側
Report 状態 常時
Report 地震時状態 液状化
Report 判定 OUT
Report Ｃｔ 99999.99
SimpleReport 状態 常時
SimpleReport 地震時状態 液状化
SimpleReport 判定 OUT
Slice 区間 999
SliceTotalOnly 区間 999
Report 水位 -99999.999
Report 安全率 99.99
Report 地震時安全率 99.99
Report 上流 99.999
Report 下流 99.999
Report 地震時上流 99.999
Report 地震時下流 99.999
Report 上Ｘ -99999.999
Report 上Ｙ -99999.999
Report 上Ｒ 9999.999
Report 上Ｆｓ 99.999
Report 上抵抗力 99999.99
Report 上滑動力 99999.99
Report 下Ｘ -99999.999
Report 下Ｙ -99999.999
Report 下Ｒ 9999.999
Report 下Ｆｓ 99.999
Report 下抵抗力 99999.99
Report 下滑動力 99999.99
Report ＮＸ -99999.999
Report ＮＹ -99999.999
Report ＮＲ 9999.999
Report ＮＦｓ 99.999
Report Ｎ抵抗力 99999.99
Report Ｎ滑動力 99999.99
Report ＱＸ -99999.999
Report ＱＹ -99999.999
Report ＱＲ 9999.999
Report ＱＦｓ 99.999
Report Ｑ抵抗力 99999.99
Report Ｑ滑動力 99999.99
SimpleReport 水位 -99999.999
SimpleReport 安全率 99.99
SimpleReport 地震時安全率 99.99
SimpleReport 上流 99.999
SimpleReport 下流 99.999
SimpleReport 地震時上流 99.999
SimpleReport 地震時下流 99.999
Slice 中心Ｘ -99999.999
Slice 中心Ｙ -99999.999
Slice 始点Ｘ -99999.999
Slice 始点Ｙ -99999.999
Slice 終点Ｘ -99999.999
Slice 終点Ｙ -99999.999
Slice Ｒ 9999.999
Slice Ｃ 9999.999
Slice φ 89.999
Slice ｔａｎ 99.999
Slice 番号 9999
Slice ｈ１ 9999.999
Slice ｈ２ 9999.999
Slice ｂ 9999.999
Slice ｌ 9999.999
Slice α -89.999
Slice ｈｗ 9999.999
Slice Ｗ 99999.99
Slice ＷＤ 99999.99
Slice Ｗｅ 99999.99
Slice Ｎ -99999.99
Slice Ｎｅ -99999.99
Slice Ｕ 99999.99
Slice ＮＵ -99999.99
Slice Ｓ 99999.99
Slice Ｔ -99999.99
Slice Ｔｅ -99999.99
Slice Ｘ -99999.999
Slice 地形 -99999.999
Slice 地層境界 -99999.999
Slice 水位面 -99999.999
Slice すべり面 -99999.999
Slice 重心Ｘ -99999.999
Slice 重心Ｙ -99999.999
Slice Ａ 99999.99
Slice γ 9999.99
Slice γＤ 9999.99
Slice γＱ 9999.99
Slice ｈＬ 9999.999
Slice ｈＲ 9999.999
Slice 分布荷重 9999.99
Slice Ｑｈ -99999.99
Slice Ｑｖ -99999.99
Slice ＱＮ -99999.99
Slice ＱＴ -99999.99
Slice 全上載圧 9999.99
Slice 有効上載圧 9999.99
Slice ｒｄ 1.000
Slice Ｃｗ 9.999
Slice Ｌ 9.999
Slice 採用 -99999.99
SliceTotalOnly 中心Ｘ -99999.999
SliceTotalOnly 中心Ｙ -99999.999
SliceTotalOnly 始点Ｘ -99999.999
SliceTotalOnly 始点Ｙ -99999.999
SliceTotalOnly 終点Ｘ -99999.999
SliceTotalOnly 終点Ｙ -99999.999
SliceTotalOnly Ｒ 9999.999
SliceTotalOnly Ｃ 9999.999
SliceTotalOnly φ 89.999
SliceTotalOnly ｔａｎ 99.999
SliceTotalOnly 番号 9999
SliceTotalOnly ｈ１ 9999.999
SliceTotalOnly ｈ２ 9999.999
SliceTotalOnly ｂ 9999.999
SliceTotalOnly ｌ 9999.999
SliceTotalOnly α -89.999
SliceTotalOnly ｈｗ 9999.999
SliceTotalOnly Ｗ 99999.99
SliceTotalOnly ＷＤ 99999.99
SliceTotalOnly Ｗｅ 99999.99
SliceTotalOnly Ｎ -99999.99
SliceTotalOnly Ｎｅ -99999.99
SliceTotalOnly Ｕ 99999.99
SliceTotalOnly ＮＵ -99999.99
SliceTotalOnly Ｓ 99999.99
SliceTotalOnly Ｔ -99999.99
SliceTotalOnly Ｔｅ -99999.99
)";

// A key "Template/Block" holds for the blocks whose names start with Block, before the template's
// own: one field name means different quantities in different chapters of a template.
struct Widest {
    std::map<std::string, std::map<std::string, std::string>> byTemplate;
    // The entry of a field: its name, or a name ending in "*" that the field's name starts with.
    static const std::pair<const std::string, std::string>* Lookup(
        const std::map<std::string, std::string>& fields, const std::string& field) {
        if (auto f = fields.find(field); f != fields.end()) return &*f;
        for (const auto& entry : fields) {
            const std::string& name = entry.first;
            if (!name.empty() && name.back() == '*' && field.rfind(name.substr(0, name.size() - 1), 0) == 0)
                return &entry;
        }
        return nullptr;
    }
    struct Found {
        std::string key;  // the entry as the table names it: template column and field
        const std::string* text = nullptr;
    };
    Found Find(const std::string& templ, const std::string& block, const std::string& field) const {
        Found found;
        size_t longest = 0;
        for (const auto& [key, fields] : byTemplate) {
            if (key.rfind(templ + "/", 0) != 0) continue;
            const std::string prefix = key.substr(templ.size() + 1);
            if (block.rfind(prefix, 0) != 0 || (found.text && prefix.size() < longest)) continue;
            if (const auto* entry = Lookup(fields, field)) {
                found = {key + " " + entry->first, &entry->second};
                longest = prefix.size();
            }
        }
        if (found.text != nullptr) return found;
        for (const std::string& t : {templ, std::string("*")}) {
            auto it = byTemplate.find(t);
            if (it == byTemplate.end()) continue;
            if (const auto* entry = Lookup(it->second, field))
                return {t + " " + entry->first, &entry->second};
        }
        return found;
    }
};

Widest ReadWidest() {
    Widest w;
    std::istringstream lines(kWidest);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream parts(line);
        std::string templ, field, text;
        if (!(parts >> templ >> field)) continue;
        std::getline(parts >> std::ws, text);
        w.byTemplate[templ][field] = text;
    }
    return w;
}

const char* const kTemplates[] = {"Quor", "Danmen", "Report", "SimpleReport", "Slice", "SliceTotalOnly"};

// The assembled template's parts by name.
std::map<std::string, std::string> Assemble(const std::string& name) {
    const std::string sources = std::string(QUOR_FORMS_DIR) + "/word/";
    std::string bytes, error;
    std::map<std::string, std::string> parts;
    if (!AssembleDocxTemplate(sources + name, sources + "styles.xml", bytes, &error)) {
        ADD_FAILURE() << name << ": " << error;
        return parts;
    }
    std::vector<CZipEntry> entries;
    EXPECT_TRUE(ReadZip(bytes, entries));
    for (const CZipEntry& e : entries)
        parts[e.name] = e.data;
    return parts;
}

bool Named(pugi::xml_node n, const char* name) {
    return std::string(n.name()) == name;
}

using word_layout::Metrics;
using word_layout::Styles;
using word_layout::Twips;

// One cell of a template table as Word lays it out.
struct Cell {
    std::string block;
    long width = 0;    // twips, the cell's own (all its spanned columns)
    long margins = 0;  // left and right
    double points = 0;
    bool gothic = false;
    std::vector<std::string> fields;  // T:/F: tags
    std::set<std::string> rowFields;  // the T: ones, fields of a repeated row
    std::vector<std::string> words;   // of its fixed text, split at spaces and line breaks
};

std::string BlockOf(pugi::xml_node n) {
    for (pugi::xml_node a = n.parent(); a; a = a.parent())
        if (Named(a, "w:sdt")) {
            const std::string tag = a.child("w:sdtPr").child("w:tag").attribute("w:val").value();
            if (tag.size() < 2 || tag[1] != ':') return tag;
        }
    return {};
}

// The field name of a T:/F: content control, else empty.
std::string FieldTag(pugi::xml_node sdt) {
    const std::string tag = sdt.child("w:sdtPr").child("w:tag").attribute("w:val").value();
    return tag.rfind("T:", 0) == 0 || tag.rfind("F:", 0) == 0 ? tag.substr(2) : std::string();
}

// Whether a text is the placeholder of a field.
bool InField(pugi::xml_node n) {
    for (pugi::xml_node a = n.parent(); a; a = a.parent())
        if (Named(a, "w:sdt") && !FieldTag(a).empty()) return true;
    return false;
}

std::vector<Cell> Cells(const std::map<std::string, std::string>& parts) {
    const Styles styles(parts.at("word/styles.xml"));
    pugi::xml_document doc;
    doc.load_string(parts.at("word/document.xml").c_str());
    std::vector<pugi::xml_node> cells;
    doc.find_node([&](pugi::xml_node n) {
        if (Named(n, "w:tc")) cells.push_back(n);
        return false;
    });
    std::vector<Cell> out;
    for (pugi::xml_node tc : cells) {
        Cell c;
        c.block = BlockOf(tc);
        pugi::xml_node tbl = tc.parent();
        while (tbl && !Named(tbl, "w:tbl"))
            tbl = tbl.parent();
        pugi::xml_node tblPr = tbl.child("w:tblPr");
        pugi::xml_node margins = tc.child("w:tcPr").child("w:tcMar");
        if (!margins) margins = tblPr.child("w:tblCellMar");
        if (!margins) margins = styles.CellMargins(tblPr.child("w:tblStyle").attribute("w:val").value());
        c.margins = Twips(margins, "w:left", 0) + Twips(margins, "w:right", 0);
        c.width = tc.child("w:tcPr").child("w:tcW").attribute("w:w").as_int();
        // The look of the cell's first run (the placeholder's, of a field).
        pugi::xml_node p = tc.child("w:p");
        if (!p) p = tc.find_node([](pugi::xml_node n) { return Named(n, "w:p"); });
        const std::string style = p.child("w:pPr").child("w:pStyle").attribute("w:val").value();
        pugi::xml_node run = p.find_node([](pugi::xml_node n) { return Named(n, "w:r"); });
        pugi::xml_node size = run.child("w:rPr").child("w:sz");
        if (!size) size = styles.RunProperty(style, "w:sz");
        c.points = size.attribute("w:val").as_double(21) / 2.0;
        pugi::xml_node face = run.child("w:rPr").child("w:rFonts");
        if (!face) face = styles.RunProperty(style, "w:rFonts");
        c.gothic = std::string(face.attribute("w:eastAsia").value()).find("ゴシック") != std::string::npos;
        std::string text;
        tc.find_node([&](pugi::xml_node n) {
            if (Named(n, "w:sdt")) {
                const std::string tag = FieldTag(n);
                if (!tag.empty()) c.fields.push_back(tag);
                if (std::string(n.child("w:sdtPr").child("w:tag").attribute("w:val").value())
                        .rfind("T:", 0) == 0)
                    c.rowFields.insert(tag);
            } else if (Named(n, "w:t") && !InField(n)) {
                text += n.text().get();
            } else if (Named(n, "w:br") || Named(n, "w:p")) {
                text += ' ';
            }
            return false;
        });
        std::istringstream split(text);
        for (std::string word; split >> word;)
            c.words.push_back(word);
        out.push_back(c);
    }
    return out;
}

TEST(WordTableWidths, EveryNumberFieldHoldsItsWidestValueOnOneLine) {
    ASSERT_NE(QGuiApplication::instance(), nullptr);
    const Metrics metrics;
    ASSERT_TRUE(metrics.Valid());
    const Widest widest = ReadWidest();
    for (const char* templ : kTemplates) {
        SCOPED_TRACE(templ);
        const std::map<std::string, std::string> parts = Assemble(templ);
        ASSERT_TRUE(parts.count("word/document.xml"));
        std::set<std::string> measured;
        for (const Cell& c : Cells(parts)) {
            for (const std::string& field : c.fields) {
                const Widest::Found found = widest.Find(templ, c.block, field);
                if (found.text == nullptr) continue;
                const std::string* text = found.text;
                measured.insert(found.key);
                const double need = metrics.Width(*text, c.points, false);
                EXPECT_LE(need, c.width - c.margins)
                    << c.block << " field " << field << ": \"" << *text << "\" at " << c.points
                    << " pt needs " << need << " twips, the cell " << c.width << " less margins "
                    << c.margins;
            }
        }
        // Every field of the table is in a table of the template: a renamed field is not skipped.
        for (const auto& [key, fields] : widest.byTemplate) {
            if (key != templ && key.rfind(std::string(templ) + "/", 0) != 0) continue;
            for (const auto& [field, text] : fields)
                EXPECT_TRUE(measured.count(key + " " + field)) << field << " is in no table cell of " << key;
        }
    }
}

// Every table lies within the text of its page: the width it states is the sum of its columns and
// no wider than the page less its side margins.
TEST(WordTableWidths, EveryTableFitsTheTextOfItsPage) {
    for (const char* templ : kTemplates) {
        SCOPED_TRACE(templ);
        const std::map<std::string, std::string> parts = Assemble(templ);
        ASSERT_TRUE(parts.count("word/document.xml"));
        pugi::xml_document doc;
        doc.load_string(parts.at("word/document.xml").c_str());
        pugi::xml_node sect = doc.child("w:document").child("w:body").child("w:sectPr");
        const long text = sect.child("w:pgSz").attribute("w:w").as_int() -
                          sect.child("w:pgMar").attribute("w:left").as_int() -
                          sect.child("w:pgMar").attribute("w:right").as_int();
        ASSERT_GT(text, 0);
        std::vector<pugi::xml_node> tables;
        doc.find_node([&](pugi::xml_node n) {
            if (Named(n, "w:tbl")) tables.push_back(n);
            return false;
        });
        for (pugi::xml_node tbl : tables) {
            long columns = 0;
            for (pugi::xml_node col : tbl.child("w:tblGrid").children("w:gridCol"))
                columns += col.attribute("w:w").as_int();
            const long stated = tbl.child("w:tblPr").child("w:tblW").attribute("w:w").as_int();
            EXPECT_EQ(stated, columns)
                << BlockOf(tbl) << ": the table states " << stated << " twips, its columns " << columns;
            EXPECT_LE(columns, text) << BlockOf(tbl) << ": " << columns
                                     << " twips of columns on a text width of " << text;
        }
    }
}

// A heading breaks only between its words: each word of a cell's fixed text fits the cell.
TEST(WordTableWidths, EveryWordOfAHeadingFitsItsCell) {
    ASSERT_NE(QGuiApplication::instance(), nullptr);
    const Metrics metrics;
    ASSERT_TRUE(metrics.Valid());
    for (const char* templ : kTemplates) {
        SCOPED_TRACE(templ);
        const std::map<std::string, std::string> parts = Assemble(templ);
        ASSERT_TRUE(parts.count("word/document.xml"));
        for (const Cell& c : Cells(parts))
            for (const std::string& word : c.words) {
                const double need = metrics.Width(word, c.points, c.gothic);
                EXPECT_LE(need, c.width - c.margins)
                    << c.block << ": \"" << word << "\" at " << c.points << " pt needs " << need
                    << " twips, the cell " << c.width << " less margins " << c.margins;
            }
    }
}

// A text of the same width as the widest one, told apart by its digits (the report fonts set
// every digit on the same advance): the n-th number field of a document.
std::string Numbered(const std::string& widest, int n) {
    std::string text = widest;
    for (auto it = text.rbegin(); it != text.rend() && n > 0; ++it)
        if (*it >= '0' && *it <= '9') {
            *it = static_cast<char>('0' + n % 10);
            n /= 10;
        }
    return text;
}

// What Writer shows: every block with a measured field, each field at its widest, converted to PDF
// by LibreOffice; each value stands whole in the text. Skipped where LibreOffice is not installed.
TEST(WordTableWidths, EveryWidestValueStandsWholeInWriter) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP()
            << "LibreOffice (soffice) or pdftotext is not installed: the check in Writer is skipped.";
    const Widest widest = ReadWidest();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* templ : kTemplates) {
        SCOPED_TRACE(templ);
        const std::string sources = std::string(QUOR_FORMS_DIR) + "/word/";
        std::string bytes, error;
        ASSERT_TRUE(AssembleDocxTemplate(sources + templ, sources + "styles.xml", bytes, &error)) << error;
        CDocxWriter writer;
        ASSERT_TRUE(writer.OpenTemplateBytes(bytes));
        std::map<std::string, std::vector<const Cell*>> blocks;
        const std::vector<Cell> cells = Cells(Assemble(templ));
        for (const Cell& c : cells)
            blocks[c.block].push_back(&c);
        std::vector<std::string> expected;
        int n = 0;
        for (const auto& [block, inBlock] : blocks) {
            bool any = false;
            for (const Cell* c : inBlock)
                for (size_t k = 0; k < c->fields.size(); ++k) {
                    const std::string& field = c->fields[k];
                    const Widest::Found found = widest.Find(templ, block, field);
                    if (found.text == nullptr) continue;
                    const std::string text = Numbered(*found.text, ++n);
                    const std::wstring name = Utf8ToWide(field), value = Utf8ToWide(text);
                    if (c->rowFields.count(field))
                        writer.SetTableText(name, 0, value);
                    else
                        writer.SetText(name, value);
                    expected.push_back(text);
                    any = true;
                }
            if (any) writer.OutputBlock(Utf8ToWide(block));
        }
        ASSERT_TRUE(writer.GetErrors().empty()) << WideToUtf8(writer.GetErrors().front());
        std::string docx;
        ASSERT_TRUE(writer.SaveToBytes(docx));
        // Blocks of different tables stand apart here, as in a report, where a paragraph or a
        // table of the same columns follows a table: Writer joins tables that touch.
        std::vector<CZipEntry> entries;
        ASSERT_TRUE(ReadZip(docx, entries));
        for (CZipEntry& e : entries) {
            if (e.name != "word/document.xml") continue;
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_string(e.data.c_str()));
            pugi::xml_node body = doc.child("w:document").child("w:body");
            for (pugi::xml_node n = body.first_child(); n; n = n.next_sibling())
                if (Named(n, "w:tbl") && Named(n.next_sibling(), "w:tbl")) body.insert_child_after("w:p", n);
            std::ostringstream out;
            doc.save(out, "", pugi::format_raw);
            e.data = out.str();
        }
        ASSERT_TRUE(WriteZip(entries, docx));
        const QString path = dir.filePath(QString::fromLatin1(templ) + QStringLiteral(".docx"));
        ASSERT_TRUE(WriteFileAtomic(path.toStdString(), docx));
        const QString pdf = tool_run::ConvertToPdf(soffice, path);
        ASSERT_FALSE(pdf.isEmpty());
        const QByteArray keep = qgetenv("QUOR_GRAB_DIR");
        if (!keep.isEmpty())
            QFile::copy(pdf, QString::fromUtf8(keep) + QLatin1Char('/') + QFileInfo(pdf).fileName());
        const QString text = tool_run::RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, 60);
        // The same text may stand in more cells (a field repeated in a block): count them.
        std::map<std::string, int> counts;
        for (const std::string& e : expected)
            ++counts[e];
        for (const auto& [value, count] : counts) {
            // The text tool puts a space where Japanese and Latin letters meet; a line break
            // inside the value is what the check catches.
            const QString v = QString::fromStdString(value);
            QString pattern;
            for (qsizetype i = 0; i < v.size(); ++i) {
                if (i > 0 && (v[i - 1].unicode() > 127) != (v[i].unicode() > 127))
                    pattern += QStringLiteral(" ?");
                pattern += QRegularExpression::escape(v.mid(i, 1));
            }
            const QRegularExpression whole(QStringLiteral("(?<![0-9.])") + pattern +
                                           QStringLiteral("(?![0-9])"));
            int found = 0;
            for (auto it = whole.globalMatch(text); it.hasNext(); it.next())
                ++found;
            EXPECT_GE(found, count) << "\"" << value << "\" stands whole " << found << " times of " << count;
        }
    }
}

}  // namespace wordtablewidthstest
