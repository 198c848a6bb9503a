#pragma once
// Reads the line figures of a DXF file through dxflib: the LINE, LWPOLYLINE and POLYLINE entities
// of model space, each with its layer name and its points in order. Everything else in the file
// (tables, blocks, texts, hatches, arcs) is skipped before dxflib sees it, so that only the few
// entities read here ever reach the library; counts and numbers are checked on the way.
#include <string>
#include <utility>
#include <vector>

struct DxfShape {
    std::string layer;                              // as written in the file
    std::vector<std::pair<double, double>> points;  // x, y in drawing units
};

// Most points of one figure that the reader hands on.
inline constexpr size_t kDxfMaxShapePoints = 10000;
// Largest file read.
inline constexpr size_t kDxfMaxFileBytes = 256u * 1024u * 1024u;

// The figures of the file's bytes in file order. False with a Japanese message when the bytes are
// no text DXF or hold a figure that cannot be used (a number that is not one, too many points).
bool ReadDxfShapes(const std::string& bytes, std::vector<DxfShape>& shapes, std::wstring& message);
// The same from a file.
bool ReadDxfFile(const std::wstring& path, std::vector<DxfShape>& shapes, std::wstring& message);
