#pragma once

namespace torsanel {

// Chooses how coarse the picture may be while it moves, from the frames drawn so far, so that a moving
// frame fits a time budget. The answer is a tolerance in pixels: how far a simplified mesh may stray
// from the full one on the screen; 0 draws full detail. A model whose full-detail frames already fit
// the budget is never simplified.
class MotionDetail {
  public:
    explicit MotionDetail(double budgetSeconds = kDefaultBudget) : budget_(budgetSeconds) {}

    // A frame took seconds; tolerance is what it was drawn with (0 for full detail).
    void FrameDrawn(double seconds, float tolerance);
    // The tolerance for the next moving frame.
    float MovingTolerance() const;

    void SetBudget(double seconds) { budget_ = seconds; }
    double Budget() const { return budget_; }

    static constexpr double kDefaultBudget = 0.05;
    // Where a simplified picture starts, and how far it may go.
    static constexpr float kStartTolerance = 1.0f;
    static constexpr float kMinTolerance = 0.5f;
    static constexpr float kMaxTolerance = 8.0f;

  private:
    double budget_;
    // The last full-detail frame's time; negative before the first.
    double fullFrame_ = -1.0;
    float tolerance_ = kStartTolerance;
};

} // namespace torsanel
