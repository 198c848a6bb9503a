/*
 * Maps quake-zone and body-type indices to fixed display texts and gives null outside each table's
 * range.
 */
#include "core/reports/ReportTexts.h"

const wchar_t* QuakeZoneText(int zone) {
    static const wchar_t* const kZones[3] = {L"( 強震帯地域 )", L"( 中震帯地域 )", L"( 弱震帯地域 )"};
    return zone >= 0 && zone < 3 ? kZones[zone] : nullptr;
}

const wchar_t* BodyTypeText(int type) {
    static const wchar_t* const kNames[5] = {L"均一型", L"傾斜遮水ゾーン型", L"中心遮水ゾーン型",
                                             L"表面遮水壁型", L"ベントナイトシート工法"};
    return type >= 0 && type < 5 ? kNames[type] : nullptr;
}
