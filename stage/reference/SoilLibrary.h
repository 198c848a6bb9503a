#pragma once
// The user's library of often used soil constants, kept between documents in GeoPropRef.xml in
// the settings folder: the system's own XML dialect, root SOIL_PROPERTY, one FEATURE per soil
// with NAME, REMARK, GAMMA, GAMMASAT, STREN_PHI, STREN_C and QUAKE_KH in that order. The file is
// outside input: a damaged or foreign file gives a message and an empty library.
#include <string>
#include <vector>

#include "core/model/CStratumProp.h"

class CXmlNode;

class CSoilLibrary {
public:
    // The soils the list offers.
    static constexpr int MAX_SOILS = 30;

    // The library's file in the settings folder.
    static std::wstring DefaultPath();

    // The soils of the list, at most MAX_SOILS. Name, remark, γt, γsat, φ', C' and Kh are used.
    std::vector<CStratumProp> m_soils;
    // Soils of a file that held more than MAX_SOILS: not offered, but written back after the list
    // so that saving loses nothing.
    std::vector<CStratumProp> m_beyond;

    // From the file's bytes. Empty bytes or a library without soils give an empty library;
    // bytes that are not this dialect, or a file of another kind, give false with a message and
    // an empty library. A number outside its field's input range is left undefined and named in
    // the message, the rest of the library read (true).
    bool FromBytes(const std::string& bytes, std::wstring* message = nullptr);
    // From the file. A missing file is an empty library (true, no message).
    bool Read(const std::wstring& path, std::wstring* message = nullptr);
    // The file's bytes; false with a message when a text cannot be written (no CP932 form).
    bool ToBytes(std::string& bytes, std::wstring* message = nullptr) const;
    // Replaces the file through a temporary file and a rename, creating the folder when needed;
    // false with a message when it cannot be written, the old file then untouched.
    bool Write(const std::wstring& path, std::wstring* message = nullptr) const;

private:
    void BuildTree(CXmlNode& root) const;
};
