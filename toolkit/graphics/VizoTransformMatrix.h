// One transform: m11, m12, m21, m22, dx, dy (an empty list is the identity),
// an optional rotation centre, and marks the back ends read.
#pragma once

#include <cfloat>
#include <vector>

class CVizoTransformMatrix {
public:
    bool IsEmpty() const { return m_values.empty(); }
    const std::vector<double>& GetValues() const { return m_values; }
    void SetValues(const std::vector<double>& values);
    void Clear();

    void SetRotate(double angleDegrees, double centerX = -DBL_MAX, double centerY = -DBL_MAX);
    void SetScale(double sx, double sy);
    void SetSkewX(double angleDegrees);
    void SetSkewY(double angleDegrees);
    void SetTranslate(double dx, double dy);
    void SetMatrix(double m11, double m12, double m21, double m22, double dx, double dy);

    bool HasCenter() const { return m_dCenterX != -DBL_MAX && m_dCenterY != -DBL_MAX; }
    double GetCenterX() const { return m_dCenterX; }
    double GetCenterY() const { return m_dCenterY; }
    int GetRotationMark() const { return m_nRotationMark; }
    void SetRotationMark(int mark) { m_nRotationMark = mark; }
    // Set by translations of at most one unit, which the back ends snap differently.
    bool IsFineOffset() const { return m_bFineOffset != 0; }

    bool operator==(const CVizoTransformMatrix& o) const {
        return m_values == o.m_values && m_dCenterX == o.m_dCenterX && m_dCenterY == o.m_dCenterY &&
               m_nRotationMark == o.m_nRotationMark && m_bFineOffset == o.m_bFineOffset;
    }

private:
    std::vector<double> m_values;
    double m_dCenterX = -DBL_MAX;
    double m_dCenterY = -DBL_MAX;
    int m_nRotationMark = 0;
    int m_bFineOffset = 0;
};
