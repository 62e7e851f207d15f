#include "VizoEditOutlineChanges.h"

#include <unordered_set>

VIZO_EDIT_OUTLINE_CHANGES::~VIZO_EDIT_OUTLINE_CHANGES()
{
    // A node can stand in a list twice (removed again after a re-insert):
    // each is freed once.
    std::unordered_set<CObject*> freed;
    auto free = [&freed](CObject* p) {
        if (p != nullptr && freed.insert(p).second)
            delete p;
    };
    if (m_bDeleteInserted)
        for (POSITION pos = m_lstInserted.GetHeadPosition(); pos != nullptr;)
            free(m_lstInserted.GetNext(pos));
    if (m_bDeleteRemoved)
        for (POSITION pos = m_lstRemoved.GetHeadPosition(); pos != nullptr;) {
            CObject* p = m_lstRemoved.GetNext(pos);
            if (m_lstKept.Find(p) == nullptr)
                free(p);
        }
    m_lstKept.RemoveAll();
}
