// The sampler scene: every primitive, the gradient kinds 0 to 18, the
// composite shapes, aligned and rotated text, clips and layers, drawn through
// any graphics manager. The golden test renders it headless through each back
// end; toolkit_graphics_demo paints it in a real window.
#pragma once

class CVizoGraphicsManager;

namespace vizo_sampler {

// The scene's own size at (0, 0).
constexpr int kSamplerWidth = 640;
constexpr int kSamplerHeight = 380;

// Draws the scene with its top-left corner at (x, y). The manager's pass must be open.
void DrawSampler(CVizoGraphicsManager& gm, double x = 0, double y = 0);

} // namespace vizo_sampler
