#pragma once
// Values of the common terrain XML: numbers written as printf's "%.Nlf", "%d" and "%06x" would
// write them and read as sscanf's "%lf", "%d" and "%x" would read them (leading white space
// skipped, the number at the start of the text taken), never through the process locale.
#include <cstdint>
#include <string>
#include <vector>

class CXmlNode;

namespace TerrainXml {

// "%.Nlf" of any value, the undefined one included.
std::wstring Fixed(double value, int decimals);
// "%.Nlf", or an empty text for the undefined value.
std::wstring FixedOrEmpty(double value, int decimals);
// "%06x".
std::wstring Hex6(uint32_t value);
std::wstring Join(const std::vector<std::wstring>& items);

// False (value untouched) when the text does not begin with a number; a number that does not fit
// (an infinite real, an integer beyond int, more than 32 bits of colour) does not read either.
bool ScanReal(const std::wstring& text, double& value);
bool ScanInt(const std::wstring& text, int& value);
bool ScanHex(const std::wstring& text, uint32_t& value);

// The text of the first element with the tag under the node (the node itself first, depth first);
// empty when there is none.
std::wstring FindText(CXmlNode* node, const std::wstring& tag);
// A non-empty text that reads as a number sets the field; anything else leaves it.
void ReadReal(CXmlNode* node, const std::wstring& tag, double& field);
void ReadInt(CXmlNode* node, const std::wstring& tag, int& field);
void ReadHex(CXmlNode* node, const std::wstring& tag, uint32_t& field);
// The comma-separated items of the element's text; none when the element is missing or empty.
std::vector<std::wstring> FindItems(CXmlNode* node, const std::wstring& tag);
// Item i (0-based) sets the field when it exists and reads as a number.
void ItemReal(const std::vector<std::wstring>& items, size_t i, double& field);
// An item that reads as an integer sets the flag: true for 1, false for any other integer.
void ItemFlag(const std::vector<std::wstring>& items, size_t i, bool& flag);

}  // namespace TerrainXml
