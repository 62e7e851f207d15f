// How lines look: caps, join, miter limit and dashes.
#pragma once

#include "VizoGraphicsResource.h"

#include <vector>

class CVizoStrokeStyle : public CVizoGraphicsResource {
    DECLARE_DYNAMIC(CVizoStrokeStyle)
public:
    enum { CapFlat = 0, CapSquare = 1, CapRound = 2, CapTriangle = 3 };
    enum { JoinMiter = 0, JoinBevel = 1, JoinRound = 2, JoinMiterOrBevel = 3 };
    enum { DashSolid = 0, DashDash = 1, DashDot = 2, DashDashDot = 3, DashDashDotDot = 4, DashCustom = 5 };

    CVizoStrokeStyle(int startCap = CapFlat, int endCap = CapFlat, int dashCap = CapFlat, int lineJoin = JoinMiter,
                     float miterLimit = 10.0f, int dashStyle = DashSolid, float dashOffset = 0.0f);
    CVizoStrokeStyle(const CVizoStrokeStyle& other) : CVizoGraphicsResource() { CopyFrom(other); }
    CVizoStrokeStyle& operator=(const CVizoStrokeStyle& other) { CopyFrom(other); return *this; }
    ~CVizoStrokeStyle() override;

    BOOL Destroy(BOOL bDetach = TRUE) override;

    void CopyFrom(const CVizoStrokeStyle& other);
    // The seven scalar fields; the custom dashes are not compared.
    BOOL IsEqual(const CVizoStrokeStyle& other) const;
    // Flat caps, miter join, miter limit 10, solid, offset 0.
    BOOL IsDefault() const;

    void SetStartCap(int cap);
    void SetEndCap(int cap);
    void SetDashCap(int cap);
    void SetLineJoin(int join);
    void SetDashOffset(float offset);
    void SetDashStyle(int style, float offset = 0.0f);
    // Custom dash and gap lengths; sets the custom dash style.
    void SetDashes(const std::vector<float>& dashes);
    // Dots with flat caps vanish on thin lines: use square caps there.
    void AdjustDotCap(double lineWidth);

    int GetStartCap() const { return m_nStartCap; }
    int GetEndCap() const { return m_nEndCap; }
    int GetDashCap() const { return m_nDashCap; }
    int GetLineJoin() const { return m_nLineJoin; }
    float GetMiterLimit() const { return m_fMiterLimit; }
    int GetDashStyle() const { return m_nDashStyle; }
    float GetDashOffset() const { return m_fDashOffset; }
    const std::vector<float>& GetDashes() const { return m_dashes; }

protected:
    BOOL DestroyNative(CVizoGraphicsManager& owner) override;

private:
    int m_nStartCap = CapFlat;
    int m_nEndCap = CapFlat;
    int m_nDashCap = CapFlat;
    int m_nLineJoin = JoinMiter;
    float m_fMiterLimit = 10.0f;
    int m_nDashStyle = DashSolid;
    float m_fDashOffset = 0.0f;
    std::vector<float> m_dashes;
};
