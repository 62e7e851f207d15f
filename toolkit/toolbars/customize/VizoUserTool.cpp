#include "VizoUserTool.h"

IMPLEMENT_SERIAL(CVizoUserTool, CObject, VERSIONABLE_SCHEMA | 1)

void CVizoUserTool::CopyFrom(const CVizoUserTool& src)
{
    m_strLabel = src.m_strLabel;
    m_strArguments = src.m_strArguments;
    m_strInitialDirectory = src.m_strInitialDirectory;
    m_uiCmdId = src.m_uiCmdId;
    m_strCommand = src.m_strCommand;
}
