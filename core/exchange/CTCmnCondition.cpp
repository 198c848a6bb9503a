/*
 * Reads the calculation condition from under a COND element and writes it back as children of one,
 * the flags as 0 or 1 and the reals with three decimals.
 */
#include "core/exchange/CTCmnCondition.h"

#include "core/exchange/TerrainXmlValues.h"
#include "core/model/CXmlNode.h"

using namespace TerrainXml;

// Assigning a default-constructed object resets the flags to 0 and every real to UNDEF_VALUE.
void CTCmnCondition::Init() {
    *this = CTCmnCondition();
}

void CTCmnCondition::ReadXML(CXmlNode* cond) {
    if (cond == nullptr) return;
    ReadInt(cond, L"QUAKEFLAG", quake);
    // FSP holds two items in order, fsp then fspQ.
    const auto items = FindItems(cond, L"FSP");
    ItemReal(items, 0, fsp);
    ItemReal(items, 1, fspQ);
    ReadReal(cond, L"KH", kh);
    ReadInt(cond, L"RRMETHOD", rrMethod);
}

void CTCmnCondition::WriteXML(CXmlNode* cond) const {
    if (cond == nullptr) return;
    // Each flag is written as "1" for any nonzero value; FSP is always written, with an empty item
    // for an undefined value, while KH is left out when undefined.
    cond->AddNodeData(L"QUAKEFLAG", std::wstring(quake != 0 ? L"1" : L"0"));
    cond->AddNodeData(L"FSP", Join({FixedOrEmpty(fsp, 3), FixedOrEmpty(fspQ, 3)}));
    if (kh != UNDEF_VALUE) cond->AddNodeData(L"KH", Fixed(kh, 3));
    cond->AddNodeData(L"RRMETHOD", std::wstring(rrMethod != 0 ? L"1" : L"0"));
}
