#pragma once
// The sample bodies of the body stage, built on the sample ground: the fixtures of the body,
// seepage, slice and search tests.
#include <memory>
#include <string>
#include <vector>

#include "core/embankment/CPrmDam.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmGrid.h"
#include "core/model/CPrmGround.h"
#include "core/model/CSpBlock.h"

struct DamSample {
    CPrmDam dam;
    CPrmGround ground;
    CPrmGrid grid;
    CDanmenTikei terrain;
    int result = -1;  // result code of the last build

    // Rebuilds the section after the test changed the body or the ground.
    int Rebuild() { return result = dam.CreateDanmen(&ground, &grid, &terrain); }

    std::vector<std::wstring> BlockKeys() const {
        std::vector<std::wstring> keys;
        for (int i = 0; i < terrain.m_blocks.GetSize(); ++i)
            keys.push_back(terrain.m_blocks.GetAt(i)->m_prop.m_id);
        return keys;
    }
    const CSpBlock* Block(const std::wstring& key) const {
        for (int i = 0; i < terrain.m_blocks.GetSize(); ++i)
            if (terrain.m_blocks.GetAt(i)->m_prop.m_id == key) return terrain.m_blocks.GetAt(i);
        return nullptr;
    }
    const CDPoly& Line(int index) const { return dam.m_Line[index]; }
};

// The sample body of a type (CPrmDam::CreateSample) with the given switches and stage counts.
inline std::unique_ptr<DamSample> MakeDamSample(int type, int upLayer = 0, int downLayer = 0,
                                                int blocksOn = 1, int upStages = 2, int downStages = 2) {
    auto s = std::make_unique<DamSample>();
    s->dam.m_Block.bOn = blocksOn;
    s->dam.m_Body.nUpStage = upStages;
    s->dam.m_Body.nDownStage = downStages;
    s->dam.CreateSample(type, upLayer, downLayer, &s->terrain);
    CPrmDam::SetSampleGround(&s->ground);
    CPrmDam::SetSampleGrid(&s->grid);
    s->Rebuild();
    return s;
}
