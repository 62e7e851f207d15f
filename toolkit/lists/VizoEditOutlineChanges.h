// The record of one outline change: the nodes it removed, inserted and
// kept. Its destruction frees what the flags say it owns.
#pragma once

#include "Collections.h"

struct VIZO_EDIT_OUTLINE_CHANGES {
    VIZO_EDIT_OUTLINE_CHANGES() = default;
    VIZO_EDIT_OUTLINE_CHANGES(const VIZO_EDIT_OUTLINE_CHANGES&) = delete;
    VIZO_EDIT_OUTLINE_CHANGES& operator=(const VIZO_EDIT_OUTLINE_CHANGES&) = delete;
    ~VIZO_EDIT_OUTLINE_CHANGES();

    CObList m_lstRemoved{10};
    CObList m_lstInserted{10};
    CObList m_lstKept{10};
    BOOL m_bDeleteRemoved = FALSE;
    BOOL m_bDeleteInserted = FALSE;
};
