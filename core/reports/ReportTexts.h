#pragma once
// Texts that more than one chapter of the reports prints for a setting of the case.

// "( 強震帯地域 )" and so on for quake zone 0 to 2; null for any other.
const wchar_t* QuakeZoneText(int zone);
// "均一型" ... "ベントナイトシート工法" for body type 0 to 4; null for any other.
const wchar_t* BodyTypeText(int type);
