// The sorter window's result grid: one row per provider group with its
// icon, count, share of the session and an export link; and the two group
// exports (one group to a chosen file, every group to a new folder).
#pragma once

#include "VizoGridCtrlEx.h"

#include <functional>
#include <string>
#include <vector>

class CImageList;
class CVizoGridRow;

class CVizoGridCtrlSorter : public CVizoGridCtrlEx {
    DECLARE_DYNAMIC(CVizoGridCtrlSorter)
public:
    CVizoGridCtrlSorter() = default;
    ~CVizoGridCtrlSorter() override = default;

    // The sorter's grid tells its owner nothing.
    void OnItemChanged(CVizoGridItem*, int, int) override {}

    // Image list, window, columns and the 28 rows; false (and nothing more)
    // when the image list or the window cannot be made.
    BOOL SetUp(CWnd* pParent, CImageList& images);
    // Empties the session (results, finished-group list, counters, group
    // members) and rebuilds the rows.
    void Reset();
    // Rewrites the rows of the groups finished since the last call.
    void Refresh();

    // Writes group index's addresses to a file the user picks.
    void ExportGroup(int index);
    // Writes every group to its own file in a new dated folder under one the
    // user picks.
    void ExportAll(CWnd* pOwner);

    // Share of part in total, in percent: 0 while total is 0, never outside
    // 0..100.
    static float Percent(int part, int total);
    // "%.2f%%" of Percent.
    static CString FormatPercent(int part, int total);
    // What an export file holds: the mark EF BB BF, then each address and CR LF.
    static bool WriteAddressFile(const std::wstring& path, const std::vector<std::string>& addresses,
                                 int* pError = nullptr);

    // The file and folder choices and the opener, when set, replace the
    // desktop's dialogs and default action (tests answer them).
    std::function<bool(CString& strPath)> m_fnChooseGroupFile;
    std::function<bool(CString& strFolder)> m_fnChooseExportFolder;
    std::function<void(const CString& strTarget)> m_fnOpenWithShell;

private:
    bool ChooseGroupFile(CString& strPath);
    bool ChooseExportFolder(CWnd* pOwner, CString& strFolder);
    void OpenWithShell(const CString& strTarget);
    void AddGroupRow(int index, const std::string& name, int id);
};
