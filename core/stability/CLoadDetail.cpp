/*
 * Adds another load's Qh, Qv, QN and QT into this one, skipping each undefined component; a null
 * load changes nothing.
 */
#include "core/stability/CLoadDetail.h"

void CLoadDetail::AddData(const CLoadDetail* other) {
    if (other == nullptr) return;
    if (IsValidValue(other->m_dQh)) m_dQh += other->m_dQh;
    if (IsValidValue(other->m_dQv)) m_dQv += other->m_dQv;
    if (IsValidValue(other->m_dQN)) m_dQN += other->m_dQN;
    if (IsValidValue(other->m_dQT)) m_dQT += other->m_dQT;
}
