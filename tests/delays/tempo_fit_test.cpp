// The least-squares fit of event times: its slope and the slope's error.
#include "delays/tempo_fit.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace bpm {
namespace {

TEST(FitEventTimes, SlopeAndStandardErrorOfTheTimes) {
  const struct {
    const char* name;
    std::vector<double> times;
    double slope;
    double standard_error;
  } cases[] = {
      {"two events: their interval, no error", {3.0, 3.5}, 0.5, 0.0},
      {"steady events: no error", {0, 0.5, 1.0, 1.5, 2.0}, 0.5, 0.0},
      // Residuals 1/6, -1/3, 1/6: sqrt(1/6 / (3 - 2) / 2).
      {"three events off a line", {0, 1, 3}, 1.5, 0.28867513459481287},
      // Every event moves the slope, not the first and last alone: the span
      // from end to end gives 480.625.
      {"jitter inside the run",
       {7, 482, 955, 1447, 1915, 2409, 2880, 3371, 3852},
       480.98333333333335,
       0.8158239902508281},
      // Clock readings of a machine up for a day: the intervals keep their
      // digits.
      {"large times", {86400.0, 86400.5, 86401.0, 86401.5}, 0.5, 0.0},
      {"events at one moment", {2.0, 2.0, 2.0}, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<EventFit> fit = fit_event_times(c.times);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->seconds_per_event, c.slope, 1e-12 * c.times.back());
    EXPECT_NEAR(fit->slope_standard_error, c.standard_error, 1e-9 * c.times.back());
    EXPECT_EQ(fit->events, c.times.size());
  }
}

TEST(FitEventTimes, NeedsTwoTimes) {
  EXPECT_FALSE(fit_event_times({}));
  const double one[] = {1.0};
  EXPECT_FALSE(fit_event_times(one));
}

}  // namespace
}  // namespace bpm
