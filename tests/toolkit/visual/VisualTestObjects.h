// A plain filled rectangle object that logs what reaches it, for the
// container and host tests.
#pragma once

#include "VizoBaseVisualObject.h"
#include "VizoGraphicsManager.h"

#include <string>
#include <vector>

// Each override counts or logs the call in a public member, and those with base behaviour worth
// keeping pass it on. A test drives the container, then reads draws, log, scrolled and
// lookChanges; minSize works the other way and is what the object answers.
class CTestVisual : public CVizoBaseVisualObject {
public:
    explicit CTestVisual(const CVizoRect& rect = CVizoRect(), COLORREF color = RGB(220, 30, 30), bool* pDeleted = nullptr)
        : m_brFill(CVizoColor(color, 1.0)), m_pDeleted(pDeleted)
    {
        m_rect = rect;
    }
    ~CTestVisual() override
    {
        // The flag belongs to the test and must outlive the object; null means nobody is watching.
        if (m_pDeleted)
            *m_pDeleted = true;
    }

    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect&, DWORD dwFlags) override
    {
        draws.push_back(dwFlags);
        // The flags are logged even when bit 0 is clear and nothing is painted.
        if (dwFlags & 1) {
            CVizoRect r = m_rect;
            // Only the copy is normalized, so m_rect stays as it was set.
            r.Normalize();
            // The container has already moved the rectangle by the scroll offset.
            pGM->FillRectangle(r, m_brFill);
        }
    }
    void Redraw() override
    {
        log.push_back("Redraw");
        CVizoBaseVisualObject::Redraw();
    }
    void RedrawRect(const CVizoRect& rect) override
    {
        log.push_back("RedrawRect");
        CVizoBaseVisualObject::RedrawRect(rect);
    }
    void OnAfterSetRect(const CVizoRect&) override { log.push_back("OnAfterSetRect"); }
    void GetMinSize(CVizoSize& size) override { size = minSize; }
    void OnScroll(CVizoVisualScrollBar*, double delta) override { scrolled += delta; }
    void OnChangeVisualManager() override { ++lookChanges; }
    void SetEnabled(int nEnabled) override
    {
        CVizoBaseVisualObject::SetEnabled(nEnabled);
        // Logged after the base call, so entries the base call causes come first.
        log.push_back(nEnabled ? "enabled" : "disabled");
    }

    std::vector<DWORD> draws;
    std::vector<std::string> log;
    CVizoSize minSize;
    double scrolled = 0;
    int lookChanges = 0;
    CVizoBrush m_brFill;
    bool* m_pDeleted;
};
