// The image strips the grid draws its header buttons and state icons from.
#pragma once

#include "VizoToolBarImages.h"

#include <map>
#include <memory>

// A column's own state icons: a strip, its order and side.
class CVizoGridDataStateIconSet {
public:
    CVizoToolBarImages m_Images;
    BOOL m_bReverse = FALSE; // the last image stands for the lowest value
    int m_nAlign = 0;        // 1: at the right of the cell, else the left

    // The image for a value 0..100 among nCount images; -1 without images.
    static int CalcIndex(int nCount, int nValue, BOOL bReverse);
};

class CVizoGridImages {
public:
    CVizoToolBarImages m_HeaderButtons;
    BOOL m_bHeaderButtonsLoaded = FALSE;
    BOOL m_bHeaderButtonsTried = FALSE;
    CVizoToolBarImages m_StateIcons;
    BOOL m_bStateIconsTried = FALSE;
    std::map<int, std::unique_ptr<CVizoGridDataStateIconSet>> m_mapColumnStateIcons;
};
